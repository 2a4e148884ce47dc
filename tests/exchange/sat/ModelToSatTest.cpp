// Models, 3DM files and breps through the exported SAT interface: objects, units, colours,
// instances, logs and failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "SatBrepSupport.h"
#include "SmallFilesystem.h"
#include "TestLocale.h"
#include "WyrACIS.h"
#include "opennurbs_extensions.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_polylinecurve.h"

using sat_test::Lines;

namespace {

ON_UUID NewId() {
  ON_UUID id;
  ON_CreateUuid(id);
  return id;
}

std::string DataFile(const std::string& name) { return std::string(WYR_TEST_DATA_DIR) + "/" + name; }

int KindCount(const std::string& path, const std::string& kind) {
  // The quotes in the pattern keep "edge" from matching "coedge"; a kind that is absent from the
  // summary counts as 0.
  const ExternalToolRun check = sat_test::CheckSatStructure(path);
  EXPECT_TRUE(check.ran) << check.output;
  std::smatch match;
  return std::regex_search(check.output, match, std::regex("\"" + kind + "\": (\\d+)")) ? std::stoi(match[1]) : 0;
}

// Adds an object owned by the model; colour from the object when a colour is given.
ONX_Model_Object& AddObject(ONX_Model& model, ON_Object* object, const ON_Color* color = nullptr) {
  // The returned reference points into the object table, which may move when it grows. Finish with
  // it, or copy what is needed, before adding the next object.
  ONX_Model_Object& record = model.m_object_table.AppendNew();
  record.m_object = object;
  // The model deletes the object, so it must come from new and the caller must not delete it.
  record.m_bDeleteObject = true;
  record.m_attributes.m_uuid = NewId();
  // Without a colour the attributes keep their default colour source, and the caller may still
  // change it through the returned record.
  if (color) {
    record.m_attributes.SetColorSource(ON::color_from_object);
    record.m_attributes.m_color = *color;
  }
  return record;
}

// The curve is allocated for AddObject, which hands it to the model.
ON_Curve* Line(double x0, double x1) { return new ON_LineCurve(ON_3dPoint(x0, 0, 0), ON_3dPoint(x1, 0, 0)); }

struct Result {
  int ok;
  std::string sat;
  std::string log;
};

// Both files are read back whatever the outcome, so failed conversions can be checked too. The
// names are fixed: a second call with the same directory replaces the first result.
Result Convert(ScratchDirectory& dir, const ONX_Model& model, int colorMode = 2) {
  Result r;
  r.ok = WyrACIS::ConvertModelToSAT(model, dir.Path("out.sat").c_str(), colorMode, dir.Path("log.txt").c_str());
  r.sat = dir.Read("out.sat");
  r.log = dir.Read("log.txt");
  return r;
}

// A coordinate as SAT records write it.
std::string SatNumber(double value) {
  // Eight decimals and an exponent, so 999 becomes 9.99000000e+02. The longest double in this form
  // takes 16 characters and fits the buffer. snprintf follows the current locale, so this must not
  // be used while a comma locale is active.
  char text[32];
  std::snprintf(text, sizeof text, "%.8e", value);
  return text;
}

}  // namespace

TEST(ModelToSatTest, UnsupportedObjectIsLeftOut) {
  ONX_Model model;
  AddObject(model, new ON_PlaneSurface(ON_Plane::World_xy));
  model.Polish();
  ScratchDirectory dir;
  const Result r = Convert(dir, model);
  // One object that cannot be converted does not fail the whole conversion: the call returns 1 and
  // the log tells what was left out.
  EXPECT_EQ(r.ok, 1);
  const std::vector<std::string> lines = Lines(r.sat);
  // Three header lines and the end marker, with no record between them. Unlike the mesh writer's
  // lines, these header lines end with a space.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "400 0 0 0 ");
  EXPECT_EQ(lines[2], "1.00000000e+00 1.00000000e-06 1.00000000e-08 ");
  EXPECT_EQ(lines[3], "End-of-ACIS-data ");
  EXPECT_EQ(r.log,
            "BEGIN: process object\n"
            "ERROR: Unsupported type of OpenNURBS object\n"
            "END: object process failed\n");
}

TEST(ModelToSatTest, MillimetresPerUnitInTheHeader) {
  struct Case {
    ON::unit_system units;
    double customScale;
    const char* number;
    bool warned;
  } cases[] = {
      // Every unit system with its length in millimetres.
      {ON::microns, 1, "1.00000000e-03", false},       {ON::millimeters, 1, "1.00000000e+00", false},
      {ON::centimeters, 1, "1.00000000e+01", false},   {ON::meters, 1, "1.00000000e+03", false},
      {ON::kilometers, 1, "1.00000000e+06", false},    {ON::microinches, 1, "2.54000000e-05", false},
      {ON::mils, 1, "2.54000000e-02", false},          {ON::inches, 1, "2.54000000e+01", false},
      {ON::feet, 1, "3.04800000e+02", false},          {ON::miles, 1, "1.60934400e+06", false},
      {ON::custom_unit_system, 0.5, "5.00000000e+02", false},  // metres per unit
      {ON::angstroms, 1, "1.00000000e-07", false},     {ON::nanometers, 1, "1.00000000e-06", false},
      {ON::decimeters, 1, "1.00000000e+02", false},    {ON::dekameters, 1, "1.00000000e+04", false},
      {ON::hectometers, 1, "1.00000000e+05", false},   {ON::megameters, 1, "1.00000000e+09", false},
      {ON::gigameters, 1, "1.00000000e+12", false},    {ON::yards, 1, "9.14400000e+02", false},
      {ON::printer_point, 1, "3.52778000e-01", false}, {ON::printer_pica, 1, "4.23333333e+00", false},
      {ON::nautical_mile, 1, "1.85200000e+06", false}, {ON::astronomical, 1, "1.49597870e+14", false},
      {ON::lightyears, 1, "9.46073047e+18", false},    {ON::parsecs, 1, "3.08567758e+19", false},
      {ON::no_unit_system, 1, "1.00000000e+03", true},
  };
  // The first number of the third header line is the length of one model unit in millimetres: 25.4
  // for inches, and 0.5 m x 1000 = 500 for the custom unit. A model without units is written as if
  // in metres, and only that case may warn.
  for (const Case& c : cases) {
    ONX_Model model;
    model.m_settings.m_ModelUnitsAndTolerances.m_unit_system.m_unit_system = c.units;
    model.m_settings.m_ModelUnitsAndTolerances.m_unit_system.m_custom_unit_scale = c.customScale;
    AddObject(model, Line(0, 1));
    model.Polish();
    ScratchDirectory dir;
    const Result r = Convert(dir, model);
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(Lines(r.sat)[2], std::string(c.number) + " 1.00000000e-06 1.00000000e-08 ") << c.units;
    // Compares presence with expectation, so a warning that should not be there fails as well.
    EXPECT_EQ(r.log.find("WARNING: can not determine units in processed model\n") != std::string::npos, c.warned);
  }
}

TEST(ModelToSatTest, ColourModeChoosesTheAttribute) {
  const ON_Color red(255, 0, 0);
  struct Case {
    int colorMode;
    const char* record;
  } cases[] = {
      {1, "color-adesk-attrib $-1 $-1 $-1 $3 1 #"},
      {0, "rgb_color-st-attrib $-1 $-1 $-1 $3 1.00000000 0.00000000 0.00000000 #"},
      {2, "rgb_color-st-attrib $-1 $-1 $-1 $3 1.00000000 0.00000000 0.00000000 #"},
  };
  // Mode 1 writes a colour index, in which pure red is 1; modes 0 and 2 both write the red, green
  // and blue parts as fractions.
  for (const Case& c : cases) {
    ONX_Model model;
    AddObject(model, Line(0, 1), &red);
    model.Polish();
    ScratchDirectory dir;
    const Result r = Convert(dir, model, c.colorMode);
    ASSERT_EQ(r.ok, 1);
    // body 0, wire 1, coedge 2, edge 3, vertices 4 and 5, straight 6, points 7 and 8, attribute 9
    const std::vector<std::string> lines = Lines(r.sat);
    // Three header lines, ten records and the end marker. Record n is therefore lines[n + 3]: the
    // edge, record 3, is lines[6] and the attribute, record 9, is lines[12].
    ASSERT_EQ(lines.size(), 14u);
    // Edge and attribute point at each other: the edge starts with $9, and the attribute names $3
    // as its owner.
    EXPECT_EQ(lines[6], "edge $9 $4 $5 $2 $6 forward #");
    EXPECT_EQ(lines[12], c.record);
  }
}

// Where an object's colour comes from: its layer, itself, or the diffuse colour of the material of
// its layer or of its own; each way that finds nothing warns (except a material from the parent)
// and the object is written without a colour.
TEST(ModelToSatTest, ColourSourcesResolveThroughLayersAndMaterials) {
  // Four colours with four different indices (green 3, red 1, blue 5, yellow 2), so the number
  // written tells which source was used.
  const ON_Color green(0, 255, 0), red(255, 0, 0), blue(0, 0, 255), yellow(255, 255, 0);
  struct Case {
    const char* name;
    int colorSource, materialSource;
    int layerIndex, layerMaterial, objectMaterial;
    int index;  // the colour index written, 0 for no colour attribute
    const char* warning;
  } cases[] = {
      {"layer", ON::color_from_layer, ON::material_from_layer, 0, 0, 1, 3, nullptr},
      {"object", ON::color_from_object, ON::material_from_layer, 0, 0, 1, 1, nullptr},
      {"layer's material", ON::color_from_material, ON::material_from_layer, 0, 0, 1, 5, nullptr},
      {"object's material", ON::color_from_material, ON::material_from_object, 0, 0, 1, 2, nullptr},
      {"layer without a material", ON::color_from_material, ON::material_from_layer, 0, -1, 1, 0,
       "WARNING: Can not get layer's material\n"},
      {"object's material not in the table", ON::color_from_material, ON::material_from_object, 0, 0, 7, 0,
       "WARNING: Can not get object's material\n"},
      {"material from the parent", ON::color_from_material, ON::material_from_parent, 0, 0, 1, 0, nullptr},
      {"unknown material source", ON::color_from_material, 9, 0, 0, 1, 0,
       "WARNING: undefined source of material\n"},
      {"colour from the parent", ON::color_from_parent, ON::material_from_layer, 0, 0, 1, 0,
       "WARNING: undefined source of color\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ONX_Model model;
    // The first material must be finished before the second is appended, because the table may
    // move when it grows. Index 0 is the blue one, which the layer uses, and 1 the yellow one,
    // which the object uses.
    ON_Material& first = model.m_material_table.AppendNew();
    first.SetDiffuse(blue);
    ON_Material& second = model.m_material_table.AppendNew();
    second.SetDiffuse(yellow);
    ON_Layer& layer = model.m_layer_table.AppendNew();
    layer.SetLayerName(L"Green");
    layer.SetColor(green);
    // -1 means that the layer has no material.
    layer.SetRenderMaterialIndex(c.layerMaterial);
    // The object gets red in every case, so a lookup that wrongly falls back to the object's own
    // colour shows up as index 1.
    ONX_Model_Object& record = AddObject(model, Line(0, 1), &red);
    // Replaces the colour source that AddObject set along with the red.
    record.m_attributes.SetColorSource(static_cast<ON::object_color_source>(c.colorSource));
    // The field is set directly through a cast because one case needs 9, which is none of the
    // named sources.
    record.m_attributes.m_material_source = static_cast<unsigned char>(c.materialSource);
    record.m_attributes.m_layer_index = c.layerIndex;
    record.m_attributes.m_material_index = c.objectMaterial;
    model.Polish();

    ScratchDirectory dir;
    const Result r = Convert(dir, model, 1);
    ASSERT_EQ(r.ok, 1) << r.log;
    const std::vector<std::string> lines = Lines(r.sat);
    // The attribute is the only difference in length: 14 lines with it, 13 without.
    if (c.index) {
      ASSERT_EQ(lines.size(), 14u);
      EXPECT_EQ(lines[12], "color-adesk-attrib $-1 $-1 $-1 $3 " + std::to_string(c.index) + " #");
    } else {
      EXPECT_EQ(lines.size(), 13u);
      EXPECT_EQ(r.sat.find("color-adesk-attrib"), std::string::npos);
    }
    // The colour is looked up before the object's own lines begin.
    EXPECT_EQ(r.log, std::string(c.warning ? c.warning : "") +
                         "BEGIN: process object\nEND: object process successfull\n");
  }
}

TEST(ModelToSatTest, FreePolylineIsAWire) {
  ONX_Model model;
  ON_3dPointArray points;
  points.Append(ON_3dPoint(0, 0, 0));
  points.Append(ON_3dPoint(3, 0, 0));
  points.Append(ON_3dPoint(3, 4, 0));
  AddObject(model, new ON_PolylineCurve(points));
  model.Polish();
  ScratchDirectory dir;
  // Three points make two segments. Each becomes a straight edge of its own with one coedge, and
  // the middle point is a single vertex used by both edges, hence 3 vertices and not 4.
  const Result r = Convert(dir, model);
  ASSERT_EQ(r.ok, 1);
  const std::string path = dir.Path("out.sat");
  const struct {
    const char* kind;
    int count;
  } expected[] = {{"body", 1}, {"wire", 1}, {"coedge", 2}, {"edge", 2}, {"vertex", 3}, {"straight-curve", 2}, {"point", 3}};
  for (const auto& e : expected) EXPECT_EQ(KindCount(path, e.kind), e.count) << e.kind;
  EXPECT_EQ(r.log, "BEGIN: process object\nEND: object process successfull\n");
}

TEST(ModelToSatTest, InstanceMembersArePlacedAndColoured) {
  const ON_Color green(0, 255, 0), blue(0, 0, 255);
  struct Case {
    ON::object_color_source memberSource;
    int index;  // ACI index written
    bool warned;
  } cases[] = {{ON::color_from_layer, 3, false}, {ON::color_from_parent, 5, true}};
  // With the colour from its layer the member is green, index 3. With the colour from its parent
  // it gets the blue of the reference, index 5, and the log still carries the warning about an
  // undefined source.
  for (const Case& c : cases) {
    ONX_Model model;
    ON_Layer& layer = model.m_layer_table.AppendNew();
    layer.SetLayerName(L"Green");
    layer.SetColor(green);
    ONX_Model_Object& member = AddObject(model, Line(0, 1));
    // Marks the line as part of a definition, so it is written only where a reference places it.
    member.m_attributes.SetMode(ON::idef_object);
    member.m_attributes.SetColorSource(c.memberSource);
    member.m_attributes.m_layer_index = 0;
    // Copied now because the AddObject call for the reference may move the table and leave member
    // dangling.
    const ON_UUID memberId = member.m_attributes.m_uuid;
    ON_InstanceDefinition& definition = model.m_idef_table.AppendNew();
    definition.SetUuid(NewId());
    definition.SetName(L"Block");
    definition.m_object_uuid.Append(memberId);
    definition.SetBoundingBox(ON_BoundingBox(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
    auto* reference = new ON_InstanceRef;
    reference->m_instance_definition_uuid = definition.Uuid();
    // Moves the line from x 0 to 1 to x 10 to 11, the two points looked for below.
    reference->m_xform.Translation(10, 0, 0);
    AddObject(model, reference, &blue);
    model.Polish();

    ScratchDirectory dir;
    const Result r = Convert(dir, model, 1);
    ASSERT_EQ(r.ok, 1);
    EXPECT_NE(r.sat.find("color-adesk-attrib $-1 $-1 $-1 $3 " + std::to_string(c.index) + " #"), std::string::npos)
        << r.sat;
    EXPECT_NE(r.sat.find("point $-1 1.00000000e+01 0.00000000e+00 0.00000000e+00 #"), std::string::npos);
    EXPECT_NE(r.sat.find("point $-1 1.10000000e+01 0.00000000e+00 0.00000000e+00 #"), std::string::npos);
    EXPECT_EQ(r.log.find("WARNING: undefined source of color\n") != std::string::npos, c.warned) << r.log;
    // Only the reference made a body; the member itself is not an object of its own.
    EXPECT_EQ(Lines(r.sat)[0], "400 0 1 0 ");
    // The model is as it was.
    const auto* line = ON_LineCurve::Cast(model.m_object_table[0].m_object);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_line.from, ON_3dPoint(0, 0, 0));
  }
}

namespace {

// A model whose one object is a reference to the first of a chain of block definitions, each
// holding a reference to the next, moved 1 along x; the last one holds a line from x 0 to 1.
void AddNestedBlocks(ONX_Model& model, int definitions) {
  // The chain is built from the inside out: the line goes into the innermost definition, and a
  // reference to each finished definition becomes the member of the next. Each of the references
  // moves the line by 1, so n definitions put it at x n to n + 1.
  ONX_Model_Object& line = AddObject(model, Line(0, 1));
  line.m_attributes.SetMode(ON::idef_object);
  ON_UUID inner = line.m_attributes.m_uuid;
  for (int level = definitions - 1; level >= 0; --level) {
    ON_InstanceDefinition& definition = model.m_idef_table.AppendNew();
    definition.SetUuid(NewId());
    definition.SetName(ON_wString(L"Block") + ON_wString(std::to_string(level).c_str()));
    // The box grows with the chain: with three definitions the innermost one (level 2) spans 0 to
    // 1, level 1 spans 0 to 2 and level 0 spans 0 to 3.
    definition.SetBoundingBox(ON_BoundingBox(ON_3dPoint(0, 0, 0), ON_3dPoint(definitions - level, 0, 0)));
    definition.m_object_uuid.Append(inner);
    auto* reference = new ON_InstanceRef;
    reference->m_instance_definition_uuid = definition.Uuid();
    reference->m_xform.Translation(1, 0, 0);
    ONX_Model_Object& record = AddObject(model, reference);
    // Only the reference to level 0 stays a free object of the model; the others exist only inside
    // a definition.
    if (level > 0) record.m_attributes.SetMode(ON::idef_object);
    // The id, not the record, is carried to the next round, since the table may move when it
    // grows.
    inner = record.m_attributes.m_uuid;
  }
  model.Polish();
}

}  // namespace

TEST(ModelToSatTest, BlocksNestedUpToTheModelsLimitArePlacedThroughEveryLevel) {
  // A chain of 999 definitions is the deepest the model's check follows; with one more it cannot
  // be told from a circular chain, and the model is refused as invalid.
  for (const int definitions : {999, 1000}) {
    SCOPED_TRACE(definitions);
    ONX_Model model;
    AddNestedBlocks(model, definitions);
    ScratchDirectory dir;
    const Result r = Convert(dir, model);
    // The refusal comes before any object is processed: the log holds nothing but this one line.
    if (definitions == 1000) {
      EXPECT_EQ(r.ok, 0);
      EXPECT_EQ(r.log, "ERROR: invalid model\n");
      continue;
    }
    ASSERT_EQ(r.ok, 1) << r.log.substr(0, 300);
    // All 999 moves have to add up: the line's ends are expected at 999 and 1000.
    const std::string start = "point $-1 " + SatNumber(definitions) + " 0.00000000e+00 0.00000000e+00 #";
    const std::string end = "point $-1 " + SatNumber(definitions + 1) + " 0.00000000e+00 0.00000000e+00 #";
    EXPECT_NE(r.sat.find(start), std::string::npos);
    EXPECT_NE(r.sat.find(end), std::string::npos);
  }
}

TEST(ModelToSatTest, FailedObjectIsLeftOutAndTheRestWritten) {
  ONX_Model model;
  ON_Brep* brep = new ON_Brep(sat_test::PlanarFace());
  ON_PlaneSurface second(ON_Plane(ON_3dPoint(0, 0, 5), ON_3dVector(0, 0, 1)));
  // NewFace copies the surface, so the local one may go out of scope.
  brep->NewFace(second);
  // The index points outside the brep's surface list, which breaks this face only.
  brep->m_F[1].m_si = 9;  // the second face fails
  AddObject(model, brep);
  AddObject(model, Line(0, 1));
  model.Polish();
  ScratchDirectory dir;
  const Result r = Convert(dir, model);
  EXPECT_EQ(r.ok, 1);
  // Only the line is counted. A failed object must take back everything it has already added, so
  // no face of the brep may remain, not even one converted before the error.
  EXPECT_EQ(Lines(r.sat)[0], "400 0 1 0 ");
  EXPECT_EQ(KindCount(dir.Path("out.sat"), "wire"), 1);
  EXPECT_EQ(KindCount(dir.Path("out.sat"), "face"), 0);
  // The order matters: the invalid topology is only a warning, then the error names the exact
  // index, and the object is closed as failed.
  EXPECT_NE(r.log.find("WARNING: source object has not valid topology\n"
                       "ERROR: invalid brep.m_F[1].m_si\n"
                       "END: object process failed\n"),
            std::string::npos)
      << r.log;
}

TEST(ModelToSatTest, BrepsAndMeshesAsSolids) {
  {
    ScratchDirectory dir;
    const ON_Brep box = *sat_test::Box();
    ASSERT_EQ(WyrACIS::ConvertBrepToSAT(box, dir.Path("b.sat").c_str(), 1, dir.Path("b.log").c_str()), 1);
    for (const char* kind : {"body", "lump", "shell"}) EXPECT_EQ(KindCount(dir.Path("b.sat"), kind), 1) << kind;
    EXPECT_EQ(KindCount(dir.Path("b.sat"), "face"), 6);
  }
  {
    ONX_Model model;
    AddObject(model, new ON_Mesh(sat_test::UnitCube()));
    model.Polish();
    ScratchDirectory dir;
    const Result r = Convert(dir, model);
    ASSERT_EQ(r.ok, 1);
    // The 6 x 4 = 24 sides of the cube's faces must be joined in pairs: without that there would
    // be 24 edges instead of 12.
    EXPECT_EQ(KindCount(dir.Path("out.sat"), "face"), 6);
    EXPECT_EQ(KindCount(dir.Path("out.sat"), "edge"), 12);
  }
}

// count triangles around the edge from (0,0,0) to (1,0,0), all running along it the same way.
ON_Mesh Fan(int count) {
  // Vertices 0 and 1 are the common edge, and triangle i adds vertex i + 2 on the unit circle in
  // the plane x = 0. With a count of 4, i = 1 stands at 90 degrees and gives (0, 0, 1). Every
  // triangle runs from 0 to 1, so no two agree as they are.
  ON_Mesh mesh;
  mesh.m_V.Append(ON_3fPoint(0, 0, 0));
  mesh.m_V.Append(ON_3fPoint(1, 0, 0));
  for (int i = 0; i < count; ++i) {
    const double angle = 2.0 * ON_PI * i / count;
    mesh.m_V.Append(ON_3fPoint(0.0f, static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))));
    ON_MeshFace& face = mesh.m_F.AppendNew();
    face.vi[0] = 0;
    face.vi[1] = 1;
    // Equal third and fourth corners make the face a triangle.
    face.vi[2] = face.vi[3] = i + 2;
  }
  return mesh;
}

TEST(ModelToSatTest, MeshesWhoseFacesDisagreeStillGiveBodies) {
  using sat_test::MakeMesh;
  struct Case {
    const char* name;
    ON_Mesh mesh;
    int bodies;
    int faces;
    const char* warning;
  };
  // Two neighbours agree when they run along their shared edge in opposite directions. In the
  // first case both run from 1 to 2, so one is turned. An edge can join only two faces of a body,
  // so four faces on one edge need two bodies. For 600 faces the sum is 256 x 2 + 88 = 600 faces
  // in 256 + 88 = 344 bodies.
  const Case cases[] = {
      // The second triangle runs along the shared edge the same way as the first.
      {"face turned", MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2}, {1, 2, 3}}), 1, 2,
       "WARNING: 1 mesh faces turned to agree with their neighbours\n"},
      // Vertex 3 lies on vertex 0: the second triangle has no area, and its edge to vertex 4 no
      // other face.
      {"face without area", MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {5, 5, 5}}, {{0, 1, 2}, {3, 4, 0}}), 1, 1,
       "WARNING: 1 mesh faces without area left out\n"},
      // Four triangles on the edge from vertex 0 to vertex 1.
      {"four faces on an edge",
       MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}},
                {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}, {1, 0, 5}}),
       2, 4, "WARNING: mesh split into 2 bodies where its faces cannot agree\n"},
      // 256 bodies of two faces each are grown; each of the other 88 faces is a body of its own.
      {"600 faces on an edge", Fan(600), 256 + 88, 600,
       "WARNING: mesh split into 344 bodies where its faces cannot agree\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ONX_Model model;
    // The model deletes its object, so it gets a copy and the case keeps its own mesh.
    AddObject(model, new ON_Mesh(c.mesh));
    model.Polish();
    ScratchDirectory dir;
    const Result r = Convert(dir, model);
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(KindCount(dir.Path("out.sat"), "body"), c.bodies) << r.log;
    EXPECT_EQ(KindCount(dir.Path("out.sat"), "face"), c.faces);
    EXPECT_NE(r.log.find(c.warning), std::string::npos) << r.log;
    // Besides its own warning, each case must close with this line, neither as a plain success nor
    // as a failure.
    EXPECT_NE(r.log.find("END: object process finished with non-critical errors\n"), std::string::npos) << r.log;
  }
}

TEST(ModelToSatTest, FilesFromOtherWriters) {
  const char* files[] = {"3dm/v2_my_brep.3dm", "3dm/v3_my_brep.3dm", "3dm/v2_my_curves.3dm",
                         "3dm/v3_my_mesh.3dm", "3dm/v2_my_trimmed_surface.3dm", "3dm/v4_MechPartB.3dm"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    ScratchDirectory dir;
    ASSERT_EQ(WyrACIS::Convert3DMToSAT(DataFile(file).c_str(), dir.Path("f.sat").c_str(), 2, dir.Path("f.log").c_str()), 1)
        << WyrACIS::GetError();
    // Only the presence of a body is required, since the contents differ from file to file; the
    // log is printed if there is none.
    EXPECT_GT(KindCount(dir.Path("f.sat"), "body"), 0) << dir.Read("f.log");
  }
}

TEST(ModelToSatTest, FailuresOfTheWholeConversion) {
  ScratchDirectory dir;
  ScratchDirectory devices;  // a full device of our own, never the machine's
  const std::string full = special_files::FullDeviceIn(devices.Path());
  // This file can be opened but not read as a model, which separates "can not read file" from the
  // "can not open file" of the missing one.
  dir.Write("text.3dm", "not a model\n");
  ONX_Model model;
  AddObject(model, Line(0, 1));
  model.Polish();
  struct Case {
    const char* name;
    // The calls hold references to dir, model and full and run only in the loop below, so those
    // must outlive the table.
    std::function<int()> call;
    const char* error;
    const char* log;
    bool satMade;
  } cases[] = {
      {"missing 3DM", [&] { return WyrACIS::Convert3DMToSAT(dir.Path("none.3dm").c_str(), dir.Path("a.sat").c_str(), 2, dir.Path("a.log").c_str()); },
       "Unable to convert 3DM to SAT", "ERROR: can not open file\n", false},
      {"not a 3DM", [&] { return WyrACIS::Convert3DMToSAT(dir.Path("text.3dm").c_str(), dir.Path("b.sat").c_str(), 2, dir.Path("b.log").c_str()); },
       "Unable to convert 3DM to SAT", "ERROR: can not read file\n", false},
      {"unwritable SAT", [&] { return WyrACIS::ConvertModelToSAT(model, dir.Path("no/c.sat").c_str(), 2, dir.Path("c.log").c_str()); },
       "Unable to convert 3DM to SAT", "BEGIN: process object\n", false},
      {"full device", [&] { return WyrACIS::ConvertModelToSAT(model, full.c_str(), 2, dir.Path("d.log").c_str()); },
       "Unable to convert 3DM to SAT", "BEGIN: process object\n", false},
  };
  // The log names a to d follow the order of the cases. A case that is added or moved must keep
  // its letter in step.
  char letter = 'a';
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared first, so that the message checked below comes from this call.
    WyrACIS::SetError("%s", "");
    EXPECT_EQ(c.call(), 0);
    // The message is the same for every cause; only the log tells them apart. In the last two
    // cases it already holds a BEGIN line, because objects are processed before the missing output
    // file fails the conversion.
    EXPECT_EQ(WyrACIS::GetError(), c.error);
    const std::string name(1, letter++);
    EXPECT_NE(dir.Read(name + ".log").find(c.log), std::string::npos) << dir.Read(name + ".log");
    EXPECT_EQ(std::filesystem::exists(dir.Path(name + ".sat")), c.satMade);
  }
}

TEST(ModelToSatTest, CircularInstanceIsAnInvalidModel) {
  ONX_Model model;
  ON_InstanceDefinition& definition = model.m_idef_table.AppendNew();
  definition.SetUuid(NewId());
  definition.SetName(L"Loop");
  definition.SetBoundingBox(ON_BoundingBox(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1)));
  auto* inner = new ON_InstanceRef;
  // The definition's only member is a reference to the definition itself, so following it would
  // never end.
  inner->m_instance_definition_uuid = definition.Uuid();
  ONX_Model_Object& member = AddObject(model, inner);
  member.m_attributes.SetMode(ON::idef_object);
  definition.m_object_uuid.Append(member.m_attributes.m_uuid);
  auto* outer = new ON_InstanceRef;
  outer->m_instance_definition_uuid = model.m_idef_table[0].Uuid();
  // The free reference through which the conversion would enter the circle.
  AddObject(model, outer);
  model.Polish();
  ScratchDirectory dir;
  const Result r = Convert(dir, model);
  EXPECT_EQ(r.ok, 0);
  // The model is refused as a whole before any object is begun, so no BEGIN line appears and no
  // SAT text is written.
  EXPECT_EQ(r.log, "ERROR: invalid model\n");
  EXPECT_TRUE(r.sat.empty());
}

TEST(ModelToSatTest, LogGoesToStandardErrorWithoutAPathNeverToStandardOutput) {
  ONX_Model model;
  // A plane surface is unsupported, which guarantees an ERROR line to look for.
  AddObject(model, new ON_PlaneSurface(ON_Plane::World_xy));
  model.Polish();
  ScratchDirectory dir;
  // An empty path and a path in a folder that does not exist must behave alike: the log goes to
  // standard error and the conversion still succeeds.
  for (const std::string& log : {std::string(), dir.Path("no/such/folder.log")}) {
    SCOPED_TRACE(log);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(WyrACIS::ConvertModelToSAT(model, dir.Path("s.sat").c_str(), 2, log.c_str()), 1);
    // Both captures are read before the next loop round starts new ones.
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // a SAT file may be going there
    EXPECT_NE(errors.find("ERROR: Unsupported type of OpenNURBS object\n"), std::string::npos) << errors;
  }
}

TEST(ModelToSatTest, TheLogReplacesAnOldFileInsteadOfWritingIntoIt) {
  ONX_Model model;
  AddObject(model, Line(0, 1));
  model.Polish();
  ScratchDirectory dir;
  // Far longer than the new log, so remains of the old text would show if the file were
  // overwritten without being replaced.
  const std::string old(9000, 'o');
  dir.Write("log.txt", old);
  // A hard link gives the same file a second name. Writing into the old file would change the text
  // under both names, while putting a new file in its place leaves this one alone.
  ASSERT_EQ(::link(dir.Path("log.txt").c_str(), dir.Path("other-name.txt").c_str()), 0);
  const Result r = Convert(dir, model);
  ASSERT_EQ(r.ok, 1);
  EXPECT_EQ(r.log, "BEGIN: process object\nEND: object process successfull\n");
  EXPECT_EQ(dir.Read("other-name.txt"), old);  // another name of the old file keeps it
}

TEST(ModelToSatTest, RepeatedConversionsDoNotAccumulateEntities) {
  ONX_Model model;
  AddObject(model, new ON_Mesh(sat_test::UnitCube()));
  model.Polish();
  ScratchDirectory dir;
  // The builder is one shared instance for all conversions, so entities a conversion leaves behind
  // would add up over the life of the program. The count is compared with its value at the start,
  // not with 0, because earlier tests use the same builder.
  const size_t before = WyrACISBuilder::Instance().Count();
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Convert(dir, model).ok, 1);
  EXPECT_EQ(WyrACISBuilder::Instance().Count(), before);
}

TEST(ModelToSatTest, NumbersUseADecimalPointInAnyLocale) {
  CommaLocale comma;
  ASSERT_TRUE(comma.Active());
  ONX_Model model;
  model.m_settings.m_ModelUnitsAndTolerances.m_unit_system.m_unit_system = ON::inches;
  AddObject(model, Line(0.5, 1.25));
  model.Polish();
  ScratchDirectory dir;
  const Result r = Convert(dir, model);
  ASSERT_EQ(r.ok, 1);
  EXPECT_EQ(Lines(r.sat)[2], "2.54000000e+01 1.00000000e-06 1.00000000e-08 ");
  // The line's parameter range starts at 0 and ends at its length: 1.25 - 0.5 = 0.75.
  EXPECT_NE(r.sat.find("F 0.00000000 F 0.75000000 #"), std::string::npos) << r.sat;
  // No comma may appear anywhere, so every number written is covered, not just the two checked
  // above.
  EXPECT_EQ(r.sat.find(','), std::string::npos);
}
