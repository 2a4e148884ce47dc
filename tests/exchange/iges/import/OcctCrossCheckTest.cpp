// The import against Open CASCADE: files Open CASCADE writes are read into models that hold its
// geometry, and our fixtures read by Open CASCADE give the faces, with the areas, that our import
// gives. Linked with the shared library: the import is reached through its exported class.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "BrepFaceArea.h"
#include "OcctCheck.h"
#include "Rhino3dmCheck.h"
#include "ScratchDirectory.h"
#include "WyrIGES.h"
#include "opennurbs_extensions.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_textlog.h"

using occt_check::Count;
using occt_check::ExpectModelHolds;
using occt_check::ModelGeometry;
using occt_check::ParseDump;
using occt_check::RunOcct;

namespace {

struct ImportedFile {
  explicit ImportedFile(const std::string& path) : textLog(log) {
    result = WyrIGES::ConvertIGESToModel(CString(path.c_str()), model, &textLog);
  }
  ONX_Model model;
  ON_String log;
  ON_TextLog textLog;
  int result = 0;
};

TEST(IgesOpenCascade, ReadsWhatOpenCascadeWritesInBothModes) {
  for (const char* mode : {"faces", "brep"}) {
    ScratchDirectory scratch;
    const std::string path = scratch.Path(std::string(mode) + ".igs");
    const auto written = ParseDump(RunOcct({"write", mode, path}));
    ASSERT_FALSE(written.empty()) << mode;
    ImportedFile imported(path);
    ASSERT_EQ(1, imported.result) << mode << "\n" << imported.log.Array();
    EXPECT_EQ(ON::millimeters, imported.model.m_settings.m_ModelUnitsAndTolerances.m_unit_system.m_unit_system);
    const ModelGeometry geometry(imported.model);
    // Every face's surface (the flat faces of the faces mode lie on unbounded planes), the free
    // curves and the vertex.
    EXPECT_EQ(5, Count(written, "EDGE")) << mode;
    EXPECT_EQ(1, Count(written, "VERTEX")) << mode;
    ExpectModelHolds(geometry, written, 1e-5, mode);
  }
}

std::string Fixture(const char* name) { return std::string(WYR_TEST_DATA_DIR) + "/iges/" + name; }

// The areas of the faces Open CASCADE makes of the file, largest first: by BRepGProp, or by its fine
// mesh (BRepGProp integrates wrongly over surfaces whose pieces run at very different speeds).
std::vector<double> OcctFaceAreas(const std::string& path, bool meshed = false) {
  std::istringstream in(RunOcct({"area", path}));
  std::vector<double> areas;
  std::string word;
  while (in >> word) {
    if (word != "FACEAREA") continue;
    double area = 0.0, meshArea = 0.0;
    in >> area >> meshArea;
    areas.push_back(meshed ? meshArea : area);
  }
  std::sort(areas.rbegin(), areas.rend());
  return areas;
}

// The areas of the faces of the model's breps, largest first.
std::vector<double> FaceAreas(const ONX_Model& model) {
  std::vector<double> areas;
  for (int i = 0; i < model.m_object_table.Count(); ++i)
    if (const auto* brep = ON_Brep::Cast(model.m_object_table[i].m_object))
      for (int f = 0; f < brep->m_F.Count(); ++f) areas.push_back(brep_area::FaceArea(brep->m_F[f]));
  std::sort(areas.rbegin(), areas.rend());
  return areas;
}

// Faces cut from files of other systems: parameter curves that miss each other by a writer's
// rounding, an edge whose image of a parameter curve has a closed first piece, a sphere whose
// parameter curves give the angles in degrees.
const char* const kCutFaces[] = {"sw06_base_144_uvgap.igs", "sw10_impeller_144_uvgap.igs",
                                 "sw06_motor_144_closed_segment.igs", "occ67_sphere196_msbo.igs"};

// The fixtures of the faults real files showed (trimmed surfaces on unbounded planes, spline ranges
// inside the knots, surfaces given in pieces, a face in no shell, loose boundaries, trimmed offset
// surfaces, curves on surfaces given in parameter space, solids on spheres bounded at the seam, faces
// bounded in model space only round closed surfaces and across their seams) and files Open CASCADE wrote.
const char* const kAreaFixtures[] = {
    "unbounded_plane_caps.igs", "spline_ranges.igs",    "lone_face.igs",      "loose_boundaries.igs",
    "offset_surfaces.igs",      "parameter_curves.igs", "box_solid.igs",      "cylinder_solid.igs",
    "cone_solid.igs",           "cylinder_trimmed.igs", "cone_trimmed.igs",   kCutFaces[0],
    kCutFaces[1],               kCutFaces[2],           kCutFaces[3],         "seam_solids.igs",
    "seam_crossings.igs",       "torus_seams.igs"};

TEST(IgesOpenCascade, EveryFaceWithOpenCascadesArea) {
  for (const char* name : kAreaFixtures) {
    ImportedFile imported(Fixture(name));
    ASSERT_EQ(1, imported.result) << name << "\n" << imported.log.Array();
    const std::vector<double> theirs = OcctFaceAreas(Fixture(name));
    const std::vector<double> ours = FaceAreas(imported.model);
    ASSERT_FALSE(theirs.empty()) << name;
    ASSERT_EQ(theirs.size(), ours.size()) << name << "\n" << imported.log.Array();
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(theirs[i], ours[i], 1e-5 * theirs[i]) << name << " face " << i;
  }
}

// Faces trimmed along and across the seams of closed surfaces: a B-spline band closed round, its
// loop running along the seam on both sides; half a cone of revolution whose profile stops just off
// the axis, trimmed in model space only by a line running into that nearly collapsed end and back
// down the seam; half of a thin band of a cylinder of revolution in a solid whose edges have no
// parameter curves, one of them along the seam. The cone's data is off by its 0.03 at the apex, so
// its area agrees to 0.1 %.
// Cut from real files: the wall of a revolved B-spline vase between its top and bottom circles and
// its bottom disk inside one circle, both bounded in model space only; an eighth of a sphere
// bounded in model space only by arcs meeting at a pole (in inches: Open CASCADE's area is in
// square millimetres); a lune of a sphere from pole to pole given as an inner boundary with its
// pole piece left out, alone or round two holes given as the outer boundary and an inner one.
TEST(IgesOpenCascade, FacesTrimmedAtSeamsWithOpenCascadesArea) {
  const struct {
    const char* name;
    double relative;
  } cases[] = {{"bspline_band.igs", 1e-5},         {"rev_near_apex.igs", 1e-3},
               {"revolved_strip_solid.igs", 1e-5}, {"sw18_vase_wall_143.igs", 1e-5},
               {"sw18_vase_bottom_143.igs", 1e-5}, {"turbocad_sphere_octant_144.igs", 1e-5},
               {"sw06_sphere_lune_only_144.igs", 1e-5}, {"sw06_sphere_cuts_144.igs", 1e-5}};
  for (const auto& c : cases) {
    ImportedFile imported(Fixture(c.name));
    ASSERT_EQ(1, imported.result) << c.name << "\n" << imported.log.Array();
    const std::vector<double> theirs = OcctFaceAreas(Fixture(c.name));
    const std::vector<double> ours = FaceAreas(imported.model);
    ASSERT_EQ(1u, theirs.size()) << c.name;
    ASSERT_EQ(theirs.size(), ours.size()) << c.name << "\n" << imported.log.Array();
    const double mm = ON::UnitScale(imported.model.m_settings.m_ModelUnitsAndTolerances.m_unit_system.m_unit_system,
                                    ON::millimeters);
    EXPECT_NEAR(theirs[0], ours[0] * mm * mm, c.relative * theirs[0]) << c.name;
  }
}

// Faces bounded in model space only by one circle round a surface of revolution with a collapsed
// side: a cone up to its apex, caps of a sphere on the side the circle has on its left, and a cap on
// the other side round a hole across the seam. Open CASCADE makes faces of no area of these; their
// areas are known in closed form (tests/data/iges/make_closed_surfaces.py).
TEST(IgesOpenCascade, FacesRoundPolesWithTheirAreas) {
  ImportedFile imported(Fixture("pole_caps.igs"));
  ASSERT_EQ(1, imported.result) << imported.log.Array();
  const std::vector<double> expected = {320.0 * ON_PI, 290.0 * ON_PI, 80.0 * ON_PI, 3.0 * ON_PI * std::sqrt(45.0)};
  const std::vector<double> ours = FaceAreas(imported.model);
  ASSERT_EQ(expected.size(), ours.size()) << imported.log.Array();
  for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(expected[i], ours[i], 1e-5 * expected[i]) << "face " << i;
}

// Faces trimmed in model space only on surfaces whose parameters run unevenly along the trimming
// curves: a tabulated cylinder whose directrix runs at very different speeds piece by piece, cut by
// a straight line across the pieces (its parameter curve is no straight segment). Open CASCADE's
// area by its mesh.
TEST(IgesOpenCascade, FacesOnUnevenParametersWithOpenCascadesMeshArea) {
  for (const char* name : {"uneven_directrix.igs"}) {
    ImportedFile imported(Fixture(name));
    ASSERT_EQ(1, imported.result) << name << "\n" << imported.log.Array();
    const std::vector<double> theirs = OcctFaceAreas(Fixture(name), true);
    const std::vector<double> ours = FaceAreas(imported.model);
    ASSERT_EQ(1u, theirs.size()) << name;
    ASSERT_EQ(theirs.size(), ours.size()) << name << "\n" << imported.log.Array();
    EXPECT_NEAR(theirs[0], ours[0], 1e-5 * theirs[0]) << name;
  }
}

// Parametric spline surfaces (114), which Open CASCADE reads too: each is, exactly and at its lowest
// degrees, the B-spline surface (128) that follows it in the file; Open CASCADE's faces of the file
// lie on our surfaces and have their areas.
TEST(IgesOpenCascade, ParametricSplineSurfacesAsOpenCascadeReadsThem) {
  const std::string path = Fixture("spline_surfaces.igs");
  ImportedFile imported(path);
  ASSERT_EQ(1, imported.result) << imported.log.Array();
  std::vector<const ON_NurbsSurface*> surfaces;
  for (int i = 0; i < imported.model.m_object_table.Count(); ++i)
    if (const auto* surface = ON_NurbsSurface::Cast(imported.model.m_object_table[i].m_object)) surfaces.push_back(surface);
  ASSERT_EQ(4u, surfaces.size()) << imported.log.Array();
  const int degrees[2][2] = {{3, 3}, {2, 1}};
  for (size_t k = 0; k < 2; ++k) {
    const ON_NurbsSurface& spline = *surfaces[2 * k];
    const ON_NurbsSurface& twin = *surfaces[2 * k + 1];
    EXPECT_EQ(degrees[k][0], spline.Degree(0)) << k;
    EXPECT_EQ(degrees[k][1], spline.Degree(1)) << k;
    ASSERT_EQ(twin.Domain(0), spline.Domain(0)) << k;
    ASSERT_EQ(twin.Domain(1), spline.Domain(1)) << k;
    for (int a = 0; a <= 10; ++a)
      for (int b = 0; b <= 10; ++b) {
        const double u = spline.Domain(0).ParameterAt(a / 10.0), v = spline.Domain(1).ParameterAt(b / 10.0);
        EXPECT_LT(spline.PointAt(u, v).DistanceTo(twin.PointAt(u, v)), 1e-9) << k << " at " << u << ", " << v;
      }
  }
  std::vector<double> ours;
  for (const ON_NurbsSurface* surface : surfaces) ours.push_back(brep_area::SurfaceArea(*surface));
  std::sort(ours.rbegin(), ours.rend());
  const std::vector<double> theirs = OcctFaceAreas(path);
  ASSERT_EQ(theirs.size(), ours.size());
  for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(theirs[i], ours[i], 1e-6 * theirs[i]) << "face " << i;
  ExpectModelHolds(ModelGeometry(imported.model), ParseDump(RunOcct({"read", path})), 1e-6, "spline_surfaces.igs");
}

// The 3DM file written from each fixture of the faults holds valid breps for our kernel and for
// rhino3dm, and nothing else breaks its writing. On closed surfaces a seam is one edge with a seam
// trim on each side, and edges are as far from their trims as their tolerances say.
TEST(IgesOpenCascade, FixturesOfTheFaultsWriteValidBreps) {
  ScratchDirectory scratch;
  for (const char* name : {"unbounded_plane_caps.igs", "spline_ranges.igs", "lone_face.igs", "loose_boundaries.igs",
                           "offset_surfaces.igs", "parameter_curves.igs", "bspline_band.igs", "rev_near_apex.igs",
                           "cylinder_trimmed.igs", "cone_trimmed.igs", "uneven_directrix.igs", kCutFaces[0],
                           kCutFaces[1], kCutFaces[2], kCutFaces[3], "revolved_strip_solid.igs", "seam_solids.igs",
                           "sw18_vase_wall_143.igs", "sw18_vase_bottom_143.igs", "turbocad_sphere_octant_144.igs",
                           "sw06_sphere_lune_only_144.igs", "sw06_sphere_cuts_144.igs", "seam_crossings.igs",
                           "pole_caps.igs", "torus_seams.igs"}) {
    const std::string target = scratch.Path(std::string(name) + ".3dm");
    ASSERT_EQ(1, WyrIGES::ConvertIGESTo3DM(CString(Fixture(name).c_str()), CString(target.c_str())))
        << name << ": " << WyrIGES::GetError().GetString();
    ONX_Model model;
    ASSERT_TRUE(model.Read(target.c_str())) << name;
    int breps = 0;
    for (int i = 0; i < model.m_object_table.Count(); ++i) {
      const auto* brep = ON_Brep::Cast(model.m_object_table[i].m_object);
      if (!brep) continue;
      ++breps;
      EXPECT_TRUE(brep->IsValid()) << name << " object " << i;
    }
    const Rhino3dmCheckResult check =
        RunRhino3dmCheck(std::string(WYR_TOOLS_DIR) + "/rhino3dm/scripts/file_breps.js", {target});
    ASSERT_TRUE(check.ran) << check.output;
    const QJsonObject found = QJsonDocument::fromJson(QByteArray::fromStdString(check.output)).object();
    const QJsonArray rhinoBreps = found["breps"].toArray();
    EXPECT_EQ(model.m_object_table.Count(), found["objects"].toInt()) << name << ": " << check.output;
    ASSERT_EQ(breps, rhinoBreps.size()) << name << ": " << check.output;
    for (const QJsonValue& brep : rhinoBreps) EXPECT_TRUE(brep.toObject()["valid"].toBool()) << name << ": " << check.output;
  }
}

// Faces cut from files of other systems, each showing a fault of ours that Open CASCADE does not
// have: full circles whose end lies a rounding from their start (NX); parameter curves running
// elsewhere on the surface where the file prefers its model-space curves (one boundary of a
// cylinder); a sphere bounded by a meridian running through the pole in one model-space piece
// while its parameter curves stop at the pole (SolidWorks, in inches); a sphere of revolution whose
// profile starts a rounding off its axis (CATIA V5); a patch whose preferred model-space boundary
// gives only two of its sides, where its parameter curves close round its domain (Parasolid);
// composite boundaries whose parameter-space and model-space pieces hold slivers below the file's
// resolution at different places, one of them started at another piece (ANSA); a plane bounded by
// one spline whose ends lie 1e-7 apart, well within the file's resolution (CFX-Build); a band of a
// cylinder given as a B-spline surface whose parameter range is listed u0, v0, u1, v1, bounded by
// its two circles (Inventor); trimmed surfaces bounded by their surface's whole domain, with no
// boundary curves (Open CASCADE, a B-spline patch and a sphere); trimmed surfaces on a torus and a
// cone of revolution whose parameter-space and model-space boundaries are composites of unlike
// pieces, and on a sphere whose profile arc's angle is measured from the arc's axis, its
// model-space boundary running to both poles (Open CASCADE); a B-spline patch of uniform,
// unclamped knots whose parameter range starts at its knot domain's start and ends inside it, as a
// solid and as a trimmed surface (Open CASCADE); a quarter of a torus of revolution bounded by two
// circles in model space only, one on the seam of the torus's profile (Inventor). Each gives Open
// CASCADE's face with its area (in millimetres), valid for our kernel and for rhino3dm.
TEST(IgesOpenCascade, FacesCutFromOtherSystemsFilesWithOpenCascadesAreaAndValid) {
  ScratchDirectory scratch;
  // Open CASCADE's integration falls 0.05 % short of the area of the wavy patch (its whole domain).
  const struct {
    const char* name;
    double relativeTolerance;
  } cases[] = {{"nx5_144_full_circles.igs", 1e-4},
               {"pref2_144_parameter_curves_elsewhere.igs", 1e-4},
               {"sw08_sphere_144_through_pole.igs", 1e-4},
               {"catia5_sphere_144_near_pole.igs", 1e-4},
               {"parasolid_144_model_boundary_open.igs", 1e-3},
               {"ansa9_144_slivers_apart.igs", 1e-4},
               {"ansa9_144_slivers_side_by_side.igs", 1e-4},
               {"cfx5_144_spline_loop_ends_apart.igs", 1e-4},
               {"inventor13_510_range_crosswise.igs", 1e-4},
               {"occt76_144_whole_bspline.igs", 1e-4},
               {"occt76_144_whole_sphere.igs", 1e-4},
               {"occt76_torus_144_unlike_pieces.igs", 1e-4},
               {"occt76_rev_144_unlike_pieces.igs", 1e-4},
               {"occt76_sphere_144_pole_pieces.igs", 1e-4},
               {"occt76_514_uniform_knots_range.igs", 1e-4},
               {"occt76_144_uniform_knots_range.igs", 1e-4},
               {"inventor5_143_torus_quarter.igs", 1e-4}};

  for (const auto& c : cases) {
    const char* name = c.name;
    ImportedFile imported(Fixture(name));
    ASSERT_EQ(1, imported.result) << name << "\n" << imported.log.Array();
    const double toMillimetres = ON::UnitScale(
        imported.model.m_settings.m_ModelUnitsAndTolerances.m_unit_system.m_unit_system, ON::millimeters);
    const std::vector<double> theirs = OcctFaceAreas(Fixture(name));
    const std::vector<double> ours = FaceAreas(imported.model);
    ASSERT_EQ(1u, theirs.size()) << name;
    ASSERT_EQ(theirs.size(), ours.size()) << name << "\n" << imported.log.Array();
    EXPECT_NEAR(theirs[0], ours[0] * toMillimetres * toMillimetres, c.relativeTolerance * theirs[0]) << name;

    const std::string target = scratch.Path(std::string(name) + ".3dm");
    ASSERT_EQ(1, WyrIGES::ConvertIGESTo3DM(CString(Fixture(name).c_str()), CString(target.c_str()))) << name;
    for (int i = 0; i < imported.model.m_object_table.Count(); ++i) {
      const auto* brep = ON_Brep::Cast(imported.model.m_object_table[i].m_object);
      EXPECT_TRUE(!brep || brep->IsValid()) << name;
    }
    const Rhino3dmCheckResult check =
        RunRhino3dmCheck(std::string(WYR_TOOLS_DIR) + "/rhino3dm/scripts/file_breps.js", {target});
    ASSERT_TRUE(check.ran) << check.output;
    const QJsonArray rhinoBreps =
        QJsonDocument::fromJson(QByteArray::fromStdString(check.output)).object()["breps"].toArray();
    ASSERT_EQ(1, rhinoBreps.size()) << name << ": " << check.output;
    EXPECT_TRUE(rhinoBreps[0].toObject()["valid"].toBool()) << name << ": " << check.output;
  }
}

// What Open CASCADE writes in both modes (solids of 186, 514, 510 on its analytic surfaces, whose
// parameter curves give angles in degrees; trimmed surfaces of 144 on surfaces of revolution, whose
// profile arcs' parameter curves run from the arcs' own axes) gives faces that are valid, with its
// areas.
TEST(IgesOpenCascade, WhatOpenCascadeWritesGivesValidFacesWithItsAreas) {
  for (const char* mode : {"faces", "brep"}) {
    ScratchDirectory scratch;
    const std::string path = scratch.Path(std::string(mode) + ".igs");
    ASSERT_FALSE(ParseDump(RunOcct({"write", mode, path})).empty()) << mode;
    ImportedFile imported(path);
    ASSERT_EQ(1, imported.result) << mode << "\n" << imported.log.Array();
    for (int i = 0; i < imported.model.m_object_table.Count(); ++i) {
      const auto* brep = ON_Brep::Cast(imported.model.m_object_table[i].m_object);
      EXPECT_TRUE(brep == nullptr || brep->IsValid()) << mode << " object " << i;
    }
    const std::vector<double> theirs = OcctFaceAreas(path);
    const std::vector<double> ours = FaceAreas(imported.model);
    ASSERT_EQ(theirs.size(), ours.size()) << mode << "\n" << imported.log.Array();
    for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(theirs[i], ours[i], 1e-5 * theirs[i]) << mode << " face " << i;
  }
}

}  // namespace
