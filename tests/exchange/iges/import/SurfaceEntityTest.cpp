// Surface, plane and structure entities: bounded planes, ruled, revolved and extruded surfaces,
// parametric spline and B-spline surfaces, the analytic surfaces, subfigures and the entities kept as placeholders.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "IgesTestFile.h"
#include "IgesTestSupport.h"
#include "WyrONGroup.h"
#include "opennurbs_brep.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbssurface.h"
#include "opennurbs_planesurface.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_polycurve.h"
#include "opennurbs_revsurface.h"
#include "opennurbs_sumsurface.h"

using iges_test::Contains;
using iges_test::Conversion;
using iges_test::Import;

namespace {

constexpr double kPi = 3.141592653589793;

std::string P(int pointer) { return std::to_string(pointer); }

// A closed square boundary of four lines in the plane z = height, as a composite curve.
int AddSquare(IgesTestFile& file, double height) {
  const std::string z = std::to_string(height);
  const int a = file.Add(110, "0.,0.," + z + ",2.,0.," + z + ";");
  const int b = file.Add(110, "2.,0.," + z + ",2.,2.," + z + ";");
  const int c = file.Add(110, "2.,2.," + z + ",0.,2.," + z + ";");
  const int d = file.Add(110, "0.,2.," + z + ",0.,0.," + z + ";");
  return file.Add(102, "4," + P(a) + "," + P(b) + "," + P(c) + "," + P(d) + ";");
}

TEST(IgesSurfaceEntities, BoundedPlanes) {
  IgesTestFile file;
  const int square = AddSquare(file, 1.0);
  IgesDirectory bounded;
  bounded.form = 1;
  // D disagrees with the symbol position: the face lies in the plane through (X, Y, Z).
  const int plane = file.Add(108, "0.,0.,1.,5.," + P(square) + ",1.,1.,1.,1.;", bounded);
  const int unbounded = file.Add(108, "0.,0.,1.,0.," + P(square) + ",0.,0.,0.,1.;");
  const int noBoundary = file.Add(108, "0.,0.,1.,0.,0,0.,0.,0.,1.;", bounded);
  Conversion run(file.Text());
  const auto* brep = run.As<ON_Brep>(plane);
  ASSERT_NE(nullptr, brep) << run.Log();
  ON_String why;
  ON_TextLog whyLog(why);
  EXPECT_TRUE(brep->IsValid(&whyLog)) << why.Array();
  ASSERT_EQ(1, brep->m_F.Count());
  ON_BoundingBox box;
  brep->GetBBox(&box.m_min.x, &box.m_max.x);
  EXPECT_LT(box.m_min.DistanceTo(ON_3dPoint(0, 0, 1)), 1e-9);
  EXPECT_LT(box.m_max.DistanceTo(ON_3dPoint(2, 2, 1)), 1e-9);
  EXPECT_EQ(4, brep->m_E.Count());
  EXPECT_TRUE(run.IsUsed(square));
  EXPECT_EQ(nullptr, run.Object(unbounded));
  EXPECT_EQ(nullptr, run.Object(noBoundary));
  EXPECT_EQ("ERROR: Entity::108 only bounded planes could be processed\n"
            "ERROR: Entity::108 only bounded planes could be processed\n",
            run.Log());
}

TEST(IgesSurfaceEntities, RuledSurfaces) {
  IgesTestFile file;
  const int bottom = file.Add(110, "0.,0.,0.,4.,0.,0.;");
  const int top = file.Add(110, "0.,0.,2.,4.,0.,2.;");
  const int point = file.Add(116, "0.,0.,5.,0;");
  const int ruled = file.Add(118, P(bottom) + "," + P(top) + ",0,0;");
  const int reversed = file.Add(118, P(bottom) + "," + P(top) + ",1,0;");
  const int withPoint = file.Add(118, P(bottom) + "," + P(point) + ",0,0;");
  Conversion run(file.Text());
  const auto* surface = run.As<ON_NurbsSurface>(ruled);
  ASSERT_NE(nullptr, surface) << run.Log();
  EXPECT_EQ(ON_Interval(0, 1), surface->Domain(0));
  EXPECT_EQ(ON_Interval(0, 1), surface->Domain(1));
  EXPECT_LT(surface->PointAt(0.5, 0.5).DistanceTo(ON_3dPoint(2, 0, 1)), 1e-12);
  EXPECT_LT(surface->PointAt(1.0, 1.0).DistanceTo(ON_3dPoint(4, 0, 2)), 1e-12);
  EXPECT_TRUE(run.IsUsed(bottom) && run.IsUsed(top));
  EXPECT_EQ(nullptr, run.Object(reversed));
  EXPECT_EQ(nullptr, run.Object(withPoint));
  EXPECT_EQ("ERROR: Now Entity::118(dirFlag != 0) does not support\nERROR: Now Entity::118 does not supports points\n",
            run.Log());
}

TEST(IgesSurfaceEntities, SurfacesOfRevolution) {
  IgesTestFile file;
  const int axis = file.Add(110, "0.,0.,0.,0.,0.,1.;");
  const int generatrix = file.Add(110, "1.,0.,0.,1.,0.,3.;");
  // SA = 0, TA = pi: still the full turn.
  const int half = file.Add(120, P(axis) + "," + P(generatrix) + ",0.,3.141592653589793;");
  const int splineAxis = file.Add(126, "1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,0.,0.,1.,0.,1.,0.,0.,1.;");
  const int refused = file.Add(120, P(splineAxis) + "," + P(generatrix) + ",0.,1.;");
  Conversion run(file.Text());
  const auto* surface = run.As<ON_RevSurface>(half);
  ASSERT_NE(nullptr, surface) << run.Log();
  // u along the generatrix (its domain [0, 1]), v around the axis.
  EXPECT_EQ(ON_Interval(0, 1), surface->Domain(0));
  EXPECT_NEAR(2 * kPi, surface->Domain(1).Length(), 1e-12);
  EXPECT_LT(surface->PointAt(1.0, kPi).DistanceTo(ON_3dPoint(-1, 0, 3)), 1e-12);
  EXPECT_LT(surface->PointAt(0.5, 1.5 * kPi).DistanceTo(ON_3dPoint(0, -1, 1.5)), 1e-12);
  EXPECT_EQ(nullptr, run.Object(refused));
  EXPECT_EQ("ERROR: Axis-entity of entity::120 is not ON_LineCurve object\n", run.Log());
}

TEST(IgesSurfaceEntities, TabulatedCylinders) {
  IgesTestFile file;
  const int directrix = file.Add(100, "0.,0.,0.,1.,0.,0.,1.;");
  const int extruded = file.Add(122, P(directrix) + ",1.,0.,5.;");
  const int flat = file.Add(122, P(directrix) + ",1.,0.,0.;");  // the terminate point is the start
  Conversion run(file.Text());
  const auto* surface = run.As<ON_SumSurface>(extruded);
  ASSERT_NE(nullptr, surface) << run.Log();
  EXPECT_EQ(ON_Interval(0, 1), surface->Domain(0));
  EXPECT_EQ(ON_Interval(0, 1), surface->Domain(1));
  EXPECT_LT(surface->PointAt(1.0, 1.0).DistanceTo(ON_3dPoint(0, 1, 5)), 1e-12);
  EXPECT_TRUE(run.IsUsed(directrix));
  EXPECT_EQ(nullptr, run.Object(flat));
  EXPECT_EQ("ERROR: Length of extrusion entity::122 is less then tolerance\n", run.Log());
}

TEST(IgesSurfaceEntities, BSplineSurfaces) {
  // K1 = 2, K2 = 1, M1 = 2, M2 = 1: a 3 x 2 net, 4 and 2 kernel knots. Points (i, j, i + j).
  std::string net = "2,1,2,1,0,0,1,0,0,0.,0.,0.,1.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,";
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) net += std::to_string(i) + ".," + std::to_string(j) + "., " + std::to_string(i + j) + ".,";
  IgesTestFile file;
  const int surfaceEntity = file.Add(128, net + "0.,1.,0.,1.;");
  const int shortNet = file.Add(128, "2,1,2,1,0,0,1,0,0,0.,0.,0.,1.,1.,1.,0.,0.,1.,1.;");
  Conversion run(file.Text());
  const auto* surface = run.As<ON_NurbsSurface>(surfaceEntity);
  ASSERT_NE(nullptr, surface) << run.Log();
  EXPECT_EQ(3, surface->CVCount(0));
  EXPECT_EQ(2, surface->CVCount(1));
  EXPECT_EQ(4, surface->KnotCount(0));
  EXPECT_EQ(2, surface->KnotCount(1));
  EXPECT_EQ(3, surface->Order(0));
  EXPECT_EQ(ON_3dPoint(2, 1, 3), surface->PointAt(1.0, 1.0));
  EXPECT_EQ(ON_3dPoint(2, 0, 2), surface->PointAt(1.0, 0.0));
  EXPECT_EQ(nullptr, run.Object(shortNet));
  EXPECT_EQ("ERROR: Can not make nurbs-surface by OpenNURBS\n", run.Log());
}

// Knots out of order in either direction give no surface.
TEST(IgesSurfaceEntities, BSplineSurfacesWithKnotsOutOfOrderAreRefused) {
  // K1 = 2, K2 = 1, M1 = 2, M2 = 1: a 3 x 2 net; the knots of the first direction, then the second.
  const char* const knots[] = {"0.,0.,0.,1.,1.,1.,0.,0.,1.,1.,", "0.,0.,1.,0.,1.,1.,0.,0.,1.,1.,",
                               "0.,0.,0.,1.,1.,1.,0.,1.,0.,1.,"};
  std::string rest = "1.,1.,1.,1.,1.,1.,";
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) rest += std::to_string(i) + ".," + std::to_string(j) + ".,0.,";
  rest += "0.,1.,0.,1.;";
  IgesTestFile file;
  int entities[3];
  for (int i = 0; i < 3; ++i) entities[i] = file.Add(128, std::string("2,1,2,1,0,0,1,0,0,") + knots[i] + rest);
  Conversion run(file.Text());
  ASSERT_NE(nullptr, run.As<ON_NurbsSurface>(entities[0])) << run.Log();
  EXPECT_EQ(nullptr, run.Object(entities[1])) << "first direction";
  EXPECT_EQ(nullptr, run.Object(entities[2])) << "second direction";
  EXPECT_EQ("ERROR: Can not make nurbs-surface by OpenNURBS\nERROR: Can not make nurbs-surface by OpenNURBS\n",
            run.Log());
}

// The 48 coefficients of a parametric spline surface's patch (114): x, y and z, each 16 values given
// as {index, value} with index 4 q + p for the coefficient of s^p t^q, the rest 0.
std::string SplinePatch(std::initializer_list<std::initializer_list<std::pair<int, double>>> coordinates) {
  std::string text;
  for (const auto& coordinate : coordinates) {
    double values[16] = {};
    for (const auto& term : coordinate) values[term.first] = term.second;
    for (double value : values) text += std::to_string(value) + ",";
  }
  return text;
}

// Parametric spline surfaces (114): each patch's polynomials in s = u - U(i), t = v - V(j), exactly,
// at the lowest degrees that hold them.
TEST(IgesSurfaceEntities, ParametricSplineSurfaces) {
  // (u, v, u^2 v) over the break points u 0, 1, 3 and v 0, 2; the second patch in s = u - 1:
  // x = 1 + s, z = (1 + s)^2 t = t + 2 s t + s^2 t.
  const std::string unused = SplinePatch({{}, {}, {}});
  IgesTestFile file;
  const int surfaceEntity =
      file.Add(114, "3,1,2,1,0.,1.,3.,0.,2.," + SplinePatch({{{1, 1.0}}, {{4, 1.0}}, {{6, 1.0}}}) + unused +
                        SplinePatch({{{0, 1.0}, {1, 1.0}}, {{4, 1.0}}, {{4, 1.0}, {5, 2.0}, {6, 1.0}}}) + unused +
                        unused + unused + "0.;");
  // Break points that do not increase, and a record that ends before its patches: refused.
  const int backwards = file.Add(114, "3,1,1,1,1.,0.,0.,1.," + SplinePatch({{{1, 1.0}}, {{4, 1.0}}, {}}) + "0.;");
  const int shortRecord = file.Add(114, "3,1,2,2,0.,1.,2.,0.,1.,2.," + SplinePatch({{{1, 1.0}}, {{4, 1.0}}, {}}) + "0.;");
  Conversion run(file.Text());
  const auto* surface = run.As<ON_NurbsSurface>(surfaceEntity);
  ASSERT_NE(nullptr, surface) << run.Log();
  EXPECT_EQ(2, surface->Degree(0));
  EXPECT_EQ(1, surface->Degree(1));
  EXPECT_EQ(ON_Interval(0.0, 3.0), surface->Domain(0));
  EXPECT_EQ(ON_Interval(0.0, 2.0), surface->Domain(1));
  for (double u : {0.0, 0.4, 1.0, 2.2, 3.0})
    for (double v : {0.0, 0.7, 2.0})
      EXPECT_LT(surface->PointAt(u, v).DistanceTo(ON_3dPoint(u, v, u * u * v)), 1e-12) << u << ", " << v;
  EXPECT_EQ(nullptr, run.Object(backwards));
  EXPECT_EQ(nullptr, run.Object(shortRecord));
  EXPECT_EQ("ERROR: Can not make nurbs-surface by OpenNURBS\nERROR: Can not make nurbs-surface by OpenNURBS\n", run.Log());
}

// An analytic surface entity with its frame: location (L), axis (A) and reference direction (R)
// as given; returns the directory pointer of the surface.
struct Frame {
  const char* location;
  const char* axis;
  const char* refDir;  // null: none
};

int AddAnalytic(IgesTestFile& file, int type, int form, const Frame& frame, const std::string& values) {
  const int location = file.Add(116, std::string(frame.location) + ",0;");
  const int axis = file.Add(123, std::string(frame.axis) + ";");
  const int refDir = frame.refDir ? file.Add(123, std::string(frame.refDir) + ";") : 0;
  IgesDirectory directory;
  directory.form = form;
  std::string parameters;
  switch (type) {
    case 190: parameters = P(location) + "," + P(axis); break;
    case 196: parameters = P(location) + "," + values + (form ? "," + P(axis) : ""); break;
    default: parameters = P(location) + "," + P(axis) + "," + values; break;
  }
  if (form) parameters += "," + P(refDir);
  return file.Add(type, parameters + ";", directory);
}

TEST(IgesSurfaceEntities, AnalyticSurfaces) {
  struct Sample {
    double u, v;
    ON_3dPoint point;
  };
  struct Case {
    const char* name;
    int type;
    int form;
    Frame frame;
    const char* values;
    Sample samples[2];
  };
  const double r = std::sqrt(0.5);
  const Case cases[] = {
      {"cylinder", 192, 1, {"0.,0.,0.", "0.,0.,1.", "1.,0.,0."}, "5.",
       {{0, 0, ON_3dPoint(5, 0, 0)}, {0, 1, ON_3dPoint(5, 0, 1)}}},
      {"cylinder turned", 192, 1, {"1.,2.,3.", "0.,0.,2.", "0.,1.,0."}, "1.",
       {{0, 0, ON_3dPoint(1, 3, 3)}, {kPi / 2, 0.5, ON_3dPoint(0, 2, 4)}}},
      {"cone of 45 degrees", 194, 1, {"0.,0.,0.", "0.,0.,1.", "1.,0.,0."}, "2.,45.",
       {{0, 0, ON_3dPoint(2, 0, 0)}, {0, 1, ON_3dPoint(2 + r, 0, r)}}},
      {"sphere", 196, 1, {"1.,1.,1.", "0.,0.,1.", "1.,0.,0."}, "2.",
       {{0, kPi / 2, ON_3dPoint(1, 1, 3)}, {kPi / 2, 0, ON_3dPoint(1, 3, 1)}}},
      {"torus", 198, 1, {"0.,0.,0.", "0.,0.,1.", "1.,0.,0."}, "5.,1.",
       // transposed: u around the tube, v around the axis (which points along -A)
       {{0, 0, ON_3dPoint(6, 0, 0)}, {kPi / 2, kPi / 2, ON_3dPoint(0, -5, 1)}}},
      {"plane with reference direction", 190, 1, {"0.,0.,2.", "0.,0.,1.", "0.,1.,0."}, "",
       {{0, 0, ON_3dPoint(0, 0, 2)}, {1, 0, ON_3dPoint(0, 1, 2)}}},
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    const int surfaceEntity = AddAnalytic(file, c.type, c.form, c.frame, c.values);
    Conversion run(file.Text());
    const auto* surface = ON_Surface::Cast(run.Object(surfaceEntity));
    ASSERT_NE(nullptr, surface) << c.name << "\n" << run.Log();
    for (const Sample& s : c.samples)
      EXPECT_LT(surface->PointAt(s.u, s.v).DistanceTo(s.point), 1e-12) << c.name << " at " << s.u << ", " << s.v;
    // The frame's points are consumed.
    EXPECT_TRUE(run.IsUsed(1) && run.IsUsed(3)) << c.name;
  }
  // The torus is transposed and revolves about -A.
  IgesTestFile file;
  const int torus = AddAnalytic(file, 198, 0, {"0.,0.,0.", "0.,0.,1.", nullptr}, "5.,1.");
  Conversion run(file.Text());
  const auto* surface = run.As<ON_RevSurface>(torus);
  ASSERT_NE(nullptr, surface) << run.Log();
  EXPECT_TRUE(surface->m_bTransposed);
  EXPECT_EQ(ON_3dVector(0, 0, -1), surface->m_axis.Direction());
}

TEST(IgesSurfaceEntities, AnalyticSurfaceFailures) {
  struct Case {
    const char* name;
    int type;
    int form;
    Frame frame;
    const char* values;
    const char* log;
  };
  const Case cases[] = {
      {"sphere of form 0 has no axis", 196, 0, {"0.,0.,0.", "0.,0.,1.", nullptr}, "1.",
       "ERROR: Can not get axis-entity of entity::196\n"},
      {"zero axis", 192, 0, {"0.,0.,0.", "0.,0.,0.", nullptr}, "1.", "ERROR: Axis-entity of entity::192 has zero length\n"},
      {"reference direction along the axis", 194, 1, {"0.,0.,0.", "0.,0.,1.", "0.,0.,3."}, "1.,30.",
       "ERROR: RefDir-entity of entity::194 has zero length\n"},
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    const int surfaceEntity = AddAnalytic(file, c.type, c.form, c.frame, c.values);
    Conversion run(file.Text());
    EXPECT_EQ(nullptr, run.Object(surfaceEntity)) << c.name;
    EXPECT_EQ(c.log, run.Log()) << c.name;
  }
  // A location that is not a point.
  IgesTestFile file;
  const int line = file.Add(110, "0.,0.,0.,1.,0.,0.;");
  const int axis = file.Add(123, "0.,0.,1.;");
  file.Add(192, P(line) + "," + P(axis) + ",1.;");
  Conversion run(file.Text());
  EXPECT_EQ("ERROR: Location-entity of entity::192 is not ON_Point\n", run.Log());
  EXPECT_TRUE(run.IsUsed(line));  // consumed before its class was tested
}

TEST(IgesSurfaceEntities, SubfiguresBecomeModelGroups) {
  IgesTestFile file;
  IgesDirectory red;
  red.color = 2;
  red.level = 3;
  const int line = file.Add(110, "0.,0.,0.,1.,0.,0.;", red);
  const int point = file.Add(116, "5.,0.,0.,0;");
  IgesDirectory blue;
  blue.color = 4;
  blue.level = 9;
  const int definition = file.Add(308, "0,5HBOLTS,2," + P(line) + "," + P(point) + ";", blue);
  file.Add(408, P(definition) + ",0.,10.,0.,1.;");  // placed 10 higher in y
  file.Add(408, P(definition) + ",0.,0.,0.,2.;");   // scale: refused, copy unmoved
  file.Add(308, "0,4HNONE,1,0;");                     // a child pointer of 0
  file.Add(314, "10.,20.,30.;");
  file.Add(124, "1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;");
  Import run(file.Text());
  ASSERT_EQ(1, run.result);
  EXPECT_EQ("ERROR: Now we do not know what exactly we have to do with scale of entity::408. So we do not do "
            "nothing.\nERROR: Can not get child-entity of entity::308\n",
            run.Log());
  // The definition is consumed by the instances: two model groups of two objects, nothing else.
  ASSERT_EQ(2, run.model.m_group_table.Count());
  ASSERT_EQ(4, run.ObjectCount());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(run.Attributes(i).IsInGroup(i / 2)) << i;
  const auto* movedLine = ON_LineCurve::Cast(run.Object(0));
  ASSERT_NE(nullptr, movedLine);
  EXPECT_EQ(ON_3dPoint(0, 10, 0), movedLine->PointAtStart());
  EXPECT_EQ(ON_3dPoint(5, 0, 0), ON_Point::Cast(run.Object(3))->point);
  // The instances hold copies: they carry the instance's attributes (no colour, level 0) and the
  // definition's name.
  EXPECT_NE(ON::color_from_object, run.Attributes(0).ColorSource());
  EXPECT_EQ(ON_wString(L"BOLTS"), run.Attributes(0).m_name);
  EXPECT_EQ(ON_wString(L"BOLTS"), run.Attributes(3).m_name);
  ASSERT_EQ(1, run.model.m_layer_table.Count());
  EXPECT_EQ(ON_wString(L"0"), run.model.m_layer_table[0].LayerName());
}

// A subfigure with a child that cannot be converted or found keeps its other children: they are
// taken (marked used) as the definition goes, so a definition given up would lose them from the
// model.
TEST(IgesSurfaceEntities, SubfigureLeavesOutChildrenThatCannotBeConverted) {
  IgesTestFile file;
  const int line = file.Add(110, "0.,0.,0.,1.,0.,0.;");
  const int arc = file.Add(100, "0.,0.,0.,0.,0.,0.,0.;");  // of no radius
  const int point = file.Add(116, "5.,0.,0.,0;");
  const int definition = file.Add(308, "0,5HBOLTS,4," + P(line) + "," + P(arc) + ",0," + P(point) + ";");
  file.Add(408, P(definition) + ",0.,10.,0.,1.;");
  Import run(file.Text());
  ASSERT_EQ(1, run.result);
  EXPECT_NE(std::string::npos, run.Log().find("ERROR: Child-entity of entity::308 does not recognize for processing\n"))
      << run.Log();
  EXPECT_NE(std::string::npos, run.Log().find("ERROR: Can not get child-entity of entity::308\n")) << run.Log();
  ASSERT_EQ(1, run.model.m_group_table.Count()) << run.Log();
  ASSERT_EQ(2, run.ObjectCount()) << run.Log();
  const auto* movedLine = ON_LineCurve::Cast(run.Object(0));
  ASSERT_NE(nullptr, movedLine);
  EXPECT_EQ(ON_3dPoint(0, 10, 0), movedLine->PointAtStart());
  ASSERT_NE(nullptr, ON_Point::Cast(run.Object(1)));
  EXPECT_EQ(ON_3dPoint(5, 10, 0), ON_Point::Cast(run.Object(1))->point);
}

// Offset surfaces (140) keep their base's parameters: S(u, v) + D N(u, v), N along dS/du x dS/dv.
// Each case's base is the last entity it adds; measure gives what the offset keeps constant.
TEST(IgesSurfaceEntities, OffsetSurfaces) {
  struct Case {
    const char* name;
    int (*addBase)(IgesTestFile&);
    double distance;
    double (*measure)(const ON_3dPoint&);
    double expected;
  };
  // A cylinder of radius 10 about z, 20 long: its 120 normal points in towards the axis.
  auto cylinder = [](IgesTestFile& file) {
    const int axis = file.Add(110, "0.,0.,0.,0.,0.,1.;");
    const int generatrix = file.Add(110, "10.,0.,0.,10.,0.,20.;");
    return file.Add(120, P(axis) + "," + P(generatrix) + ",0.,6.283185307179586;");
  };
  // A zone of the sphere of radius 10 about the origin, the arc from 30 to 150 degrees in the plane
  // z = 0 revolved about x: its normal points out.
  auto zone = [](IgesTestFile& file) {
    const int axis = file.Add(110, "0.,0.,0.,1.,0.,0.;");
    const int arc = file.Add(100, "0.,0.,0.,8.660254037844387,5.,-8.660254037844387,5.;");
    return file.Add(120, P(axis) + "," + P(arc) + ",0.,6.283185307179586;");
  };
  auto sphere = [](IgesTestFile& file) {
    return AddAnalytic(file, 196, 1, {"0.,0.,0.", "0.,0.,1.", "1.,0.,0."}, "5.");
  };
  // The square [0, 4] x [0, 4] of the plane z = 1 as a B-spline patch (u along x, v along y).
  auto patch = [](IgesTestFile& file) {
    return file.Add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,"
                         "0.,0.,1.,4.,0.,1.,0.,4.,1.,4.,4.,1.,0.,1.,0.,1.;");
  };
  auto fromZAxis = [](const ON_3dPoint& p) { return std::hypot(p.x, p.y); };
  auto fromOrigin = [](const ON_3dPoint& p) { return ON_3dVector(p).Length(); };
  auto height = [](const ON_3dPoint& p) { return p.z; };
  const Case cases[] = {
      {"cylinder inwards", cylinder, 2.0, fromZAxis, 8.0},
      {"cylinder outwards", cylinder, -2.0, fromZAxis, 12.0},
      {"sphere zone outwards", zone, 2.0, fromOrigin, 12.0},
      {"sphere zone inwards", zone, -3.0, fromOrigin, 7.0},
      {"analytic sphere", sphere, 1.5, fromOrigin, 6.5},
      {"planar patch", patch, 3.0, height, 4.0},
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    const int base = c.addBase(file);
    const int offset = file.Add(140, "0.,0.,1.," + std::to_string(c.distance) + "," + P(base) + ";");
    Conversion run(file.Text());
    const auto* surface = ON_Surface::Cast(run.Object(offset));
    const auto* baseSurface = ON_Surface::Cast(run.Object(base));
    ASSERT_NE(nullptr, surface) << c.name << "\n" << run.Log();
    ASSERT_NE(nullptr, baseSurface) << c.name;
    EXPECT_EQ("", run.Log()) << c.name;
    EXPECT_TRUE(run.IsUsed(base)) << c.name;
    EXPECT_EQ(baseSurface->ClassId(), surface->ClassId()) << c.name;
    for (int dir = 0; dir < 2; ++dir) EXPECT_EQ(baseSurface->Domain(dir), surface->Domain(dir)) << c.name;
    for (double s : {0.0, 0.3, 0.7, 1.0}) {
      for (double t : {0.1, 0.5, 0.9}) {
        const double u = surface->Domain(0).ParameterAt(s);
        const double v = surface->Domain(1).ParameterAt(t);
        const ON_3dPoint point = surface->PointAt(u, v);
        EXPECT_NEAR(c.expected, c.measure(point), 1e-9) << c.name << " at " << s << ", " << t;
        // Along the base's normal from the base's point at the same parameters.
        const ON_3dVector step = point - baseSurface->PointAt(u, v);
        EXPECT_NEAR(std::fabs(c.distance), step.Length(), 1e-9) << c.name;
        EXPECT_NEAR(c.distance, step * baseSurface->NormalAt(u, v), 1e-9) << c.name;
      }
    }
  }
}

// Bases whose offset is not made exactly: a hyperbolic paraboloid (ruled between skew lines), a
// hyperboloid (a line skew to the axis revolved) and a sphere zone offset through its centre. The
// offset is refused and its base stays unused, so it is written on its own.
TEST(IgesSurfaceEntities, OffsetSurfacesRefused) {
  IgesTestFile file;
  const int bottom = file.Add(110, "0.,0.,0.,4.,0.,0.;");
  const int top = file.Add(110, "0.,4.,0.,4.,4.,4.;");
  const int ruled = file.Add(118, P(bottom) + "," + P(top) + ",0,0;");
  const int axis = file.Add(110, "0.,0.,0.,0.,0.,1.;");
  const int skew = file.Add(110, "5.,-5.,0.,5.,5.,10.;");
  const int hyperboloid = file.Add(120, P(axis) + "," + P(skew) + ",0.,6.283185307179586;");
  const int xAxis = file.Add(110, "0.,0.,0.,1.,0.,0.;");
  const int arc = file.Add(100, "0.,0.,0.,8.660254037844387,5.,-8.660254037844387,5.;");
  const int zone = file.Add(120, P(xAxis) + "," + P(arc) + ",0.,6.283185307179586;");
  const int offsets[] = {file.Add(140, "0.,0.,1.,1.," + P(ruled) + ";"),
                         file.Add(140, "0.,0.,1.,1.," + P(hyperboloid) + ";"),
                         file.Add(140, "0.,0.,1.,-12.," + P(zone) + ";")};
  Conversion run(file.Text());
  for (int offset : offsets) EXPECT_EQ(nullptr, run.Object(offset)) << offset;
  for (int base : {ruled, hyperboloid, zone}) {
    EXPECT_NE(nullptr, ON_Surface::Cast(run.Object(base))) << base;
    EXPECT_FALSE(run.IsUsed(base)) << base;
  }
  EXPECT_EQ("ERROR: Entity::140 does not implemented yet\nERROR: Entity::140 does not implemented yet\n"
            "ERROR: Entity::140 does not implemented yet\n",
            run.Log());
}

TEST(IgesSurfaceEntities, RefusedEntities) {
  IgesTestFile file;
  file.Add(140, "0.,0.,1.,2.,1;");
  file.Add(212, "1,3,1.,1.,1,0.,0.,0,0,0.,0.,0.,3HABC;");
  Import run(file.Text());
  EXPECT_EQ(1, run.result);
  EXPECT_EQ(0, run.ObjectCount());
  // The offset surface names itself as its base.
  EXPECT_EQ(
      "ERROR: Entity::140 refers to itself through the entities it uses\n"
      "ERROR: Surface-entity of entity::140 is not OpenNURBS\n"
      "ERROR: Entity::140 does not implemented yet\nERROR: Entity::212(Text block) does not supported\n",
      run.Log());
}

}  // namespace
