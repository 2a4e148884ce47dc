// Curve and point entities: arcs, composite curves, conics, copious data, lines, parametric
// splines, points, B-spline curves and offset curves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "IgesTestFile.h"
#include "IgesTestSupport.h"
#include "WyrONGroup.h"
#include "opennurbs_arccurve.h"
#include "opennurbs_linecurve.h"
#include "opennurbs_nurbscurve.h"
#include "opennurbs_pointgeometry.h"
#include "opennurbs_polycurve.h"
#include "opennurbs_polylinecurve.h"

using iges_test::Contains;
using iges_test::Conversion;
using iges_test::Import;

namespace {

constexpr double kPi = 3.141592653589793;

// A file whose Global section gives the resolution (the tolerance of the conversions).
IgesTestFile WithTolerance(double tolerance) {
  IgesTestFile file;
  char global[256];
  std::snprintf(global, sizeof global,
                "1H,,1H;,4HTEST,8Htest.igs,6HTester,3H1.0,32,38,6,308,15,4HTEST,1.0,2,2HMM,1,0.1,"
                "13H20240101.1200,%g,100.0,6HAuthor,3HOrg,11,0;",
                tolerance);
  file.SetGlobal(global);
  return file;
}

TEST(IgesCurveEntities, CircularArcs) {
  struct Case {
    const char* name;
    double tolerance;
    const char* parameters;  // ZT, centre, start, end
    double sweep;            // 0: refused
    ON_3dPoint start;
  };
  const Case cases[] = {
      {"quarter", 1e-6, "0.,0.,0.,1.,0.,0.,1.;", kPi / 2, ON_3dPoint(1, 0, 0)},
      {"full circle", 1e-6, "2.,1.,1.,3.,1.,3.,1.;", 2 * kPi, ON_3dPoint(3, 1, 2)},
      {"three quarters", 1e-6, "0.,0.,0.,1.,0.,0.,-1.;", 1.5 * kPi, ON_3dPoint(1, 0, 0)},
      {"quarter from below", 1e-6, "0.,0.,0.,0.,-1.,1.,0.;", 0.5 * kPi, ON_3dPoint(0, -1, 0)},
      // a start just below the x axis within the tolerance counts as angle 0: to (1, 0) is a full turn
      {"start below the axis, within tolerance", 1e-6, "0.,0.,0.,1.,-1.E-7,1.,0.;", 2 * kPi - 1e-7, ON_3dPoint(1, -1e-7, 0)},
      {"start below the axis, beyond tolerance", 1e-9, "0.,0.,0.,1.,-1.E-7,1.,0.;", 1e-7, ON_3dPoint(1, -1e-7, 0)},
      // an end point off the circle moves neither the start angle nor the radius's use
      {"end off the circle", 1e-6, "0.,0.,0.,1.,0.,0.,1.0000001;", kPi / 2, ON_3dPoint(1.0000001, 0, 0)},
      // full circles whose end was written a rounding off the start, above or below the x axis
      {"full circle, end a rounding above", 1e-5, "0.,0.,0.,93.22185623713303,0.,93.22185623713304,2.0E-22;",
       2 * kPi, ON_3dPoint(93.22185623713303, 0, 0)},
      {"full circle, end a rounding below", 1e-5, "0.,0.,0.,8.,0.,8.,-1.959E-15;", 2 * kPi, ON_3dPoint(8, 0, 0)},
      {"full circle, end a rounding below the start", 1e-5, "0.,0.,0.,0.,4000.,4.9E-13,4000.;", 2 * kPi,
       ON_3dPoint(0, 4000, 0)},
      // an end point a little further on is a short arc, not a full circle
      {"short arc", 1e-5, "0.,0.,0.,100.,0.,100.,1.E-4;", 1e-6, ON_3dPoint(100, 0, 0)},
      {"on the centre", 1e-6, "0.,1.,1.,1.,1.,1.,1.;", 0.0, ON_3dPoint()},
  };
  for (const Case& c : cases) {
    IgesTestFile file = WithTolerance(c.tolerance);
    const int arc = file.Add(100, c.parameters);
    Conversion run(file.Text());
    const auto* curve = run.As<ON_ArcCurve>(arc);
    if (c.sweep == 0.0) {
      EXPECT_EQ(nullptr, curve) << c.name;
      EXPECT_EQ("ERROR: Bad parameters of Entity::100. R==0.0\n", run.Log()) << c.name;
      continue;
    }
    ASSERT_NE(nullptr, curve) << c.name << run.Log();
    EXPECT_NEAR(0.0, curve->Domain()[0], 1e-15) << c.name;
    EXPECT_NEAR(c.sweep, curve->Domain()[1], 1e-9) << c.name;
    EXPECT_LT(curve->PointAtStart().DistanceTo(c.start), 1e-9) << c.name;
    EXPECT_NEAR(c.sweep, curve->m_arc.AngleRadians(), 1e-9) << c.name;
  }
}

std::string Pointers(std::initializer_list<int> pointers) {
  std::string text = std::to_string(pointers.size());
  for (int p : pointers) text += "," + std::to_string(p);
  return text + ";";
}

TEST(IgesCurveEntities, CompositeCurvesAreSortedAndJoined) {
  IgesTestFile file = WithTolerance(0.01);
  // Three lines given end to start and backwards: (2,0)-(3,0), (1,0)-(2,0), (1,0)-(0,0).
  const int a = file.Add(110, "2.,0.,0.,3.,0.,0.;");
  const int b = file.Add(110, "1.,0.,0.,2.,0.,0.;");
  const int c = file.Add(110, "1.,0.,0.,0.,0.,0.;");
  const int point = file.Add(116, "9.,9.,9.,0;");
  const int composite = file.Add(102, Pointers({a, b, point, c}));
  Conversion run(file.Text());
  const auto* curve = run.As<ON_PolyCurve>(composite);
  ASSERT_NE(nullptr, curve) << run.Log();
  EXPECT_EQ(3, curve->Count());
  EXPECT_FALSE(curve->HasGap());
  const double length = curve->PointAtEnd().DistanceTo(curve->PointAtStart());
  EXPECT_NEAR(3.0, length, 1e-12);
  EXPECT_TRUE(run.IsUsed(a) && run.IsUsed(b) && run.IsUsed(c));
  EXPECT_FALSE(run.IsUsed(point));  // left out: stays a model object of its own
  // The reversed member was given one unit from its neighbour's start.
  EXPECT_EQ("WARNING: Entity::102. Distance more then tolerance. It could be the problem for processing in future\n",
            run.Log());
}

TEST(IgesCurveEntities, CompositeCurvesInTheModel) {
  IgesTestFile file = WithTolerance(0.01);
  const int arc = file.Add(100, "0.,0.,0.,1.,0.,0.,1.;");
  const int gapLine = file.Add(110, "0.,2.,0.,-1.,2.,0.;");  // one unit from the arc's end
  const int point = file.Add(116, "5.,5.,5.,0;");
  file.Add(102, Pointers({arc, gapLine, point}));
  const int onlyPoints = file.Add(116, "7.,7.,7.,0;");
  file.Add(102, Pointers({onlyPoints}));
  Import run(file.Text());
  ASSERT_EQ(1, run.result);
  EXPECT_TRUE(Contains(run.Log(), "WARNING: Entity::102. Distance more then tolerance. It could be the problem for "
                                  "processing in future\n"));
  EXPECT_TRUE(Contains(run.Log(), "ERROR: Curve-compose has not sub-curves\n"));
  // The arc and the line reach the model only inside the poly-curve; the two points on their own.
  ASSERT_EQ(3, run.ObjectCount()) << run.Log();
  EXPECT_NE(nullptr, ON_Point::Cast(run.Object(0)));
  EXPECT_NE(nullptr, ON_PolyCurve::Cast(run.Object(1)));
  EXPECT_NE(nullptr, ON_Point::Cast(run.Object(2)));
  EXPECT_EQ(2, ON_PolyCurve::Cast(run.Object(1))->Count());
}

TEST(IgesCurveEntities, ConicArcs) {
  struct Case {
    const char* name;
    const char* parameters;  // A B C D E F ZT X1 Y1 X2 Y2
    const char* log;
  };
  const Case cases[] = {
      {"ellipse", "1.,0.,4.,0.,0.,-4.,3.,2.,0.,0.,1.;", ""},
      {"degenerate", "1.,0.,4.,0.,0.,0.,0.,0.,0.,0.,0.;", "ERROR: Entity::104(unknown form)\n"},
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    const int conic = file.Add(104, c.parameters);
    Conversion run(file.Text());
    EXPECT_EQ(c.log, run.Log()) << c.name;
    const auto* curve = run.As<ON_NurbsCurve>(conic);
    EXPECT_EQ(*c.log == '\0', curve != nullptr) << c.name;
    if (!curve) continue;
    // Semi-axes 2 and 1 in the plane z = 3, from (2, 0) a quarter turn to (0, 1).
    EXPECT_LT(curve->PointAtStart().DistanceTo(ON_3dPoint(2, 0, 3)), 1e-12);
    EXPECT_LT(curve->PointAtEnd().DistanceTo(ON_3dPoint(0, 1, 3)), 1e-12);
    const ON_3dPoint middle = curve->PointAt(curve->Domain().Mid());
    EXPECT_NEAR(1.0, middle.x * middle.x / 4 + middle.y * middle.y, 1e-12);
    EXPECT_NEAR(0.0, curve->Domain()[0], 1e-15);
    EXPECT_NEAR(kPi / 2, curve->Domain()[1], 1e-12);
  }
}

// Arcs of a hyperbola (one branch) and of a parabola are exact rational quadratic curves from the
// start to the end point; a hyperbola arc whose ends lie on its two branches cannot be made.
TEST(IgesCurveEntities, HyperbolaAndParabolaArcs) {
  struct Case {
    const char* name;
    double coefficients[6];  // A B C D E F
    double z;
    ON_2dPoint start, end;
    const char* log;
  };
  const double root2 = std::sqrt(2.0);
  const Case cases[] = {
      {"hyperbola", {1, 0, -1, 0, 0, -1}, 2.0, {root2, -1}, {root2, 1}, ""},
      {"hyperbola of a sharpened pencil's tip", {3.470493089E-003, 0, -1.E-002, 0, 0, -1}, 0.0,
       {19.600799055, -5.773502692}, {19.600799055, 5.773502692}, ""},
      {"hyperbola turned and moved", {0, 1, 0, -2, -1, 1}, 1.0, {3, 2.5}, {1.5, 4}, ""},
      {"parabola", {0, 0, 1, -1, 0, 0}, 0.0, {4, -2}, {1, 1}, ""},
      {"hyperbola from branch to branch", {1, 0, -1, 0, 0, -1}, 0.0, {root2, 1}, {-root2, 1},
       "WARNING: Entity::104(form 2) hyperbola does not supported\n"},
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    char parameters[512];
    const double* k = c.coefficients;
    std::snprintf(parameters, sizeof parameters, "%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g;",
                  k[0], k[1], k[2], k[3], k[4], k[5], c.z, c.start.x, c.start.y, c.end.x, c.end.y);
    const int conic = file.Add(104, parameters);
    Conversion run(file.Text());
    EXPECT_EQ(c.log, run.Log()) << c.name;
    const auto* curve = run.As<ON_NurbsCurve>(conic);
    EXPECT_EQ(*c.log == '\0', curve != nullptr) << c.name;
    if (!curve) continue;
    EXPECT_LT(curve->PointAtStart().DistanceTo(ON_3dPoint(c.start.x, c.start.y, c.z)), 1e-9) << c.name;
    EXPECT_LT(curve->PointAtEnd().DistanceTo(ON_3dPoint(c.end.x, c.end.y, c.z)), 1e-9) << c.name;
    for (int i = 1; i < 10; ++i) {
      const ON_3dPoint p = curve->PointAt(curve->Domain().ParameterAt(0.1 * i));
      const double f = k[0] * p.x * p.x + k[1] * p.x * p.y + k[2] * p.y * p.y + k[3] * p.x + k[4] * p.y + k[5];
      const ON_2dVector gradient(2 * k[0] * p.x + k[1] * p.y + k[3], k[1] * p.x + 2 * k[2] * p.y + k[4]);
      EXPECT_LT(std::fabs(f) / gradient.Length(), 1e-9) << c.name << " at " << i;  // the distance to the conic
      EXPECT_NEAR(c.z, p.z, 1e-12) << c.name;
    }
  }
}

TEST(IgesCurveEntities, ConicArcEndingARoundingFromItsStartIsAWholeEllipse) {
  IgesTestFile file;
  const int conic = file.Add(104, "1.,0.,4.,0.,0.,-4.,0.,2.,0.,2.,-1.E-16;");
  Conversion run(file.Text());
  const auto* curve = run.As<ON_NurbsCurve>(conic);
  ASSERT_NE(nullptr, curve) << run.Log();
  EXPECT_NEAR(2 * kPi, curve->Domain().Length(), 1e-12);
  EXPECT_LT(curve->PointAtStart().DistanceTo(ON_3dPoint(2, 0, 0)), 1e-12);
  EXPECT_LT(curve->PointAt(curve->Domain().ParameterAt(0.25)).DistanceTo(ON_3dPoint(0, 1, 0)), 1e-12);
}

// Copious data with n points (i, i*i, 0) of the form, as pairs, triples or sextuples.
std::string CopiousPoints(int form, int n, bool closeOnFirst = false) {
  const bool pairs = !(form == 12 || form == 13 || form == 2 || form == 3);
  std::string text = std::string(form == 13 ? "3," : pairs ? "1," : "2,") + std::to_string(n) + ",";
  if (pairs) text += "0.,";
  for (int i = 0; i < n; ++i) {
    const int k = closeOnFirst && i == n - 1 ? 0 : i;
    text += std::to_string(k) + ".," + std::to_string(k * k) + ".,";
    if (!pairs) text += "0.,";
    if (form == 13) text += "0.,0.,1.,";
  }
  text.back() = ';';
  return text;
}

TEST(IgesCurveEntities, CopiousDataByForm) {
  struct Case {
    int form;
    int points;
    bool closeOnFirst;
    const char* result;  // "polyline N", "group NAME members", or the log line
  };
  const Case cases[] = {
      {11, 3, false, "polyline 3"},
      {12, 2, false, "polyline 2"},
      {13, 4, false, "polyline 4"},
      {11, 1, false, "ERROR: Entity::106(E106_LinearPathEntity) points number less then 2\n"},
      {20, 4, false, "group Center Line 2"},
      {20, 5, false, "ERROR: Entity::106(E106_CenterlineEntity) points number is odd or less then 2\n"},
      {31, 6, false, "group Section 3"},
      {38, 0, false, "group Section 0"},
      {33, 3, false, "ERROR: Entity::106(E106_SectionEntity) points number is odd\n"},
      {40, 5, false, "group Witness Line 3"},
      {40, 4, false, "ERROR: Entity::106(E106_WitnessLineEntity) bad points number\n"},
      {63, 4, false, "polyline 5"},  // closed by a copy of the first point
      {63, 5, true, "polyline 5"},   // already closed
      {63, 2, false, "ERROR: Entity::106(E106_SimpleClosedPlanarCurveEntity) points number < 3\n"},
      {1, 3, false, "WARNING: Entity::106 unsupported form\n"},
  };
  for (const Case& c : cases) {
    IgesTestFile file;
    IgesDirectory directory;
    directory.form = c.form;
    const int data = file.Add(106, CopiousPoints(c.form, c.points, c.closeOnFirst), directory);
    Conversion run(file.Text());
    std::string result = run.Log();
    if (const auto* polyline = run.As<ON_PolylineCurve>(data)) {
      result = "polyline " + std::to_string(polyline->PointCount());
      EXPECT_EQ(ON_3dPoint(1, 1, 0), polyline->m_pline[1]) << c.form;
    } else if (const auto* group = run.As<WyrONGroup>(data)) {
      result = std::string("group ") + group->Name() + " " + std::to_string(group->ObjectCount());
      if (c.form == 40) {
        EXPECT_NE(nullptr, ON_Point::Cast(group->Object(0)));
        const auto* line = ON_LineCurve::Cast(group->Object(1));
        ASSERT_NE(nullptr, line);
        EXPECT_EQ(ON_3dPoint(1, 1, 0), line->m_line.from);
        EXPECT_EQ(ON_3dPoint(2, 4, 0), line->m_line.to);
      } else if (group->ObjectCount() > 0) {
        const auto* line = ON_LineCurve::Cast(group->Object(1));
        ASSERT_NE(nullptr, line) << c.form;
        EXPECT_EQ(ON_3dPoint(2, 4, 0), line->m_line.from);
        EXPECT_EQ(ON_3dPoint(3, 9, 0), line->m_line.to);
      }
    }
    EXPECT_EQ(c.result, result) << c.form << " with " << c.points;
  }
}

// A linear path that repeats a point: the repeat starts no segment, so the polyline stays valid.
TEST(IgesCurveEntities, CopiousDataRepeatingAPoint) {
  IgesTestFile file;
  IgesDirectory directory;
  directory.form = 11;
  const int data = file.Add(106, "1,5,0.,0.,0.,1.,0.,1.,0.,1.,1.,0.,1.;", directory);
  Conversion run(file.Text());
  const auto* polyline = run.As<ON_PolylineCurve>(data);
  ASSERT_NE(nullptr, polyline) << run.Log();
  EXPECT_TRUE(polyline->IsValid());
  ASSERT_EQ(4, polyline->PointCount());
  EXPECT_EQ(ON_3dPoint(1, 1, 0), polyline->m_pline[2]);
}

TEST(IgesCurveEntities, LinesPointsAndDirections) {
  IgesTestFile file;
  const int line = file.Add(110, "1.,2.,3.,11.,2.,3.;");
  const int point = file.Add(116, "1.5,2.5,3.5,0;");
  const int direction = file.Add(123, "0.,0.,1.;");
  Conversion run(file.Text());
  const auto* curve = run.As<ON_LineCurve>(line);
  ASSERT_NE(nullptr, curve);
  EXPECT_EQ(ON_Interval(0.0, 1.0), curve->Domain());  // whatever its length
  EXPECT_EQ(ON_3dPoint(6, 2, 3), curve->PointAt(0.5));
  ASSERT_NE(nullptr, run.As<ON_Point>(point));
  EXPECT_EQ(ON_3dPoint(1.5, 2.5, 3.5), run.As<ON_Point>(point)->point);
  ASSERT_NE(nullptr, run.As<ON_Point>(direction));
  EXPECT_EQ(ON_3dPoint(0, 0, 1), run.As<ON_Point>(direction)->point);
}

// Parametric splines (112): each segment's polynomials in s = t - T(i), exactly, with the degree
// the coefficients need; break points that do not increase give no curve.
TEST(IgesCurveEntities, ParametricSplineCurves) {
  IgesTestFile file;
  // (t, t^2, t^3) over the break points 0, 1, 3; the second segment in s = t - 1.
  const int cubic = file.Add(112, "3,2,3,2,0.,1.,3.,"
                                  "0.,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,"
                                  "1.,1.,0.,0.,1.,2.,1.,0.,1.,3.,3.,1.,"
                                  "3.,1.,0.,0.,9.,6.,2.,0.,27.,27.,18.,6.;");
  // A planar line from (1, 3) to (3, 2) over [2, 4]: no higher powers, so degree 1.
  const int line = file.Add(112, "3,0,2,1,2.,4.,1.,1.,0.,0.,3.,-0.5,0.,0.,0.,0.,0.,0.,3.,1.,0.,0.,2.,-0.5,0.,0.,0.,0.,"
                                 "0.,0.;");
  const int backwards = file.Add(112, "3,0,3,1,1.,1.,0.,1.,0.,0.,0.,1.,0.,0.,0.,1.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,0.,"
                                      "0.,0.,0.,0.;");
  Conversion run(file.Text());
  const auto* spline = run.As<ON_NurbsCurve>(cubic);
  ASSERT_NE(nullptr, spline) << run.Log();
  EXPECT_EQ(3, spline->Degree());
  EXPECT_EQ(ON_Interval(0.0, 3.0), spline->Domain());
  for (double t : {0.0, 0.3, 1.0, 1.7, 2.5, 3.0})
    EXPECT_LT(spline->PointAt(t).DistanceTo(ON_3dPoint(t, t * t, t * t * t)), 1e-12) << t;
  const auto* straight = run.As<ON_NurbsCurve>(line);
  ASSERT_NE(nullptr, straight) << run.Log();
  EXPECT_EQ(1, straight->Degree());
  EXPECT_EQ(ON_Interval(2.0, 4.0), straight->Domain());
  EXPECT_LT(straight->PointAt(3.0).DistanceTo(ON_3dPoint(2, 2.5, 0)), 1e-12);
  EXPECT_LT(straight->PointAtEnd().DistanceTo(ON_3dPoint(3, 2, 0)), 1e-12);
  EXPECT_EQ(nullptr, run.Object(backwards));
  EXPECT_EQ("ERROR: Can not make nurbs-curve by OpenNURBS\n", run.Log());
}

TEST(IgesCurveEntities, BSplineCurves) {
  IgesTestFile file;
  // Cubic, polynomial, 4 points, 8 IGES knots, domain [0, 2].
  const int cubic = file.Add(126, "3,3,0,0,1,0,0.,0.,0.,0.,2.,2.,2.,2.,1.,1.,1.,1.,0.,0.,0.,1.,2.,0.,2.,2.,0.,3.,0.,0.,"
                                  "0.,2.,0.,0.,1.;");
  // A rational quarter circle of radius 2 (weights 1, 1/sqrt 2, 1).
  const int quarter = file.Add(126, "2,2,1,0,0,0,0.,0.,0.,1.,1.,1.,1.,0.7071067811865476,1.,2.,0.,0.,2.,2.,0.,0.,2.,0.,"
                                    "0.,1.,0.,0.,1.;");
  // Too few knots for its degree and points: refused, not read past the list.
  const int broken = file.Add(126, "3,3,0,0,1,0,0.,0.,1.;");
  Conversion run(file.Text());
  const auto* curve = run.As<ON_NurbsCurve>(cubic);
  ASSERT_NE(nullptr, curve) << run.Log();
  EXPECT_EQ(4, curve->Order());
  EXPECT_EQ(4, curve->CVCount());
  EXPECT_EQ(6, curve->KnotCount());
  EXPECT_FALSE(curve->IsRational());
  EXPECT_EQ(ON_Interval(0.0, 2.0), curve->Domain());
  EXPECT_EQ(ON_3dPoint(3, 0, 0), curve->PointAtEnd());
  const auto* arc = run.As<ON_NurbsCurve>(quarter);
  ASSERT_NE(nullptr, arc);
  EXPECT_TRUE(arc->IsRational());
  for (double t : {0.1, 0.5, 0.9}) EXPECT_NEAR(2.0, ON_3dVector(arc->PointAt(t)).Length(), 1e-12) << t;
  EXPECT_EQ(nullptr, run.Object(broken));
  EXPECT_EQ("ERROR: Can not make nurbs-curve by OpenNURBS\n", run.Log());
}

// Knots out of order (a corrupted file) give no curve; the kernel could not use one built on them.
TEST(IgesCurveEntities, BSplineCurvesWithKnotsOutOfOrderAreRefused) {
  // Degree 1, three points (0, 0), (1, 0), (2, 0); the knots differ.
  const char* const knots[] = {
      "0.,0.,2.,1.,2.,",       // the last knot used is below the one before
      "0.,0.,1.,,2.,",         // an empty field, read as 0, between rising knots
      "0.,0.,1.,1.E999,2.,",  // a knot too large to be a number
  };
  IgesTestFile file;
  std::vector<int> entities;
  for (const char* k : knots)
    entities.push_back(file.Add(126, std::string("2,1,0,0,1,0,") + k + "1.,1.,1.,0.,0.,0.,1.,0.,0.,2.,0.,0.,0.,2.;"));
  const int good = file.Add(126, "2,1,0,0,1,0,0.,0.,1.,2.,2.,1.,1.,1.,0.,0.,0.,1.,0.,0.,2.,0.,0.,0.,2.;");
  Conversion run(file.Text());
  ASSERT_NE(nullptr, run.As<ON_NurbsCurve>(good)) << run.Log();
  std::string log;
  for (size_t i = 0; i < entities.size(); ++i) {
    EXPECT_EQ(nullptr, run.Object(entities[i])) << knots[i];
    log += "ERROR: Can not make nurbs-curve by OpenNURBS\n";
  }
  EXPECT_EQ(log, run.Log());
}

TEST(IgesCurveEntities, BSplineCurvesInUseAndInPieces) {
  IgesTestFile file;
  // A cubic from x = -5 to x = 15 over [0, 1] of which [0.25, 0.75] is in use: the part from
  // x = 0 to x = 10, with its parameters.
  const int part = file.Add(126, "3,3,0,0,1,0,0.,0.,0.,0.,1.,1.,1.,1.,1.,1.,1.,1.,-5.,0.,0.,1.6666666666666667,0.,0.,"
                                 "8.3333333333333333,0.,0.,15.,0.,0.,0.25,0.75,0.,0.,1.;");
  // A half circle of radius 2 given as two rational quarters, the knot 1 three times at degree 2;
  // the second quarter's weights are three times the first's.
  const int halfCircle = file.Add(126, "5,2,0,0,0,0,0.,0.,0.,1.,1.,1.,2.,2.,2.,1.,0.7071067811865476,1.,3.,"
                                       "2.1213203435596424,3.,2.,0.,0.,2.,2.,0.,0.,2.,0.,0.,2.,0.,-2.,2.,0.,-2.,0.,0.,"
                                       "0.,2.,0.,0.,1.;");
  Conversion run(file.Text());
  const auto* cut = run.As<ON_NurbsCurve>(part);
  ASSERT_NE(nullptr, cut) << run.Log();
  EXPECT_EQ(ON_Interval(0.25, 0.75), cut->Domain());
  EXPECT_LT(cut->PointAtStart().DistanceTo(ON_3dPoint(0, 0, 0)), 1e-12);
  EXPECT_LT(cut->PointAt(0.5).DistanceTo(ON_3dPoint(5, 0, 0)), 1e-12);
  EXPECT_LT(cut->PointAtEnd().DistanceTo(ON_3dPoint(10, 0, 0)), 1e-12);
  const auto* joined = run.As<ON_NurbsCurve>(halfCircle);
  ASSERT_NE(nullptr, joined) << run.Log();
  EXPECT_TRUE(joined->IsValid());
  EXPECT_EQ(5, joined->CVCount());
  EXPECT_EQ(ON_Interval(0.0, 2.0), joined->Domain());
  EXPECT_LT(joined->PointAt(1.0).DistanceTo(ON_3dPoint(0, 2, 0)), 1e-12);
  for (double t = 0.05; t < 2.0; t += 0.1) EXPECT_NEAR(2.0, ON_3dVector(joined->PointAt(t)).Length(), 1e-12) << t;
}

// Pieces a writer left further apart than the file's resolution (0.001) are joined too, where
// they would otherwise make a curve the kernel rejects: at the middle of the gap.
TEST(IgesCurveEntities, BSplinePiecesApartJoinHalfway) {
  IgesTestFile file;
  // Two lines, the knot 1 twice at degree 1, the second starting 0.004 off the first's end.
  const int apart = file.Add(126, "3,1,1,0,1,0,0.,0.,1.,1.,2.,2.,1.,1.,1.,1.,0.,0.,0.,5.,0.,0.,5.,0.004,0.,"
                                  "10.,0.004,0.,0.,2.,0.,0.,1.;");
  Conversion run(file.Text());
  const auto* joined = run.As<ON_NurbsCurve>(apart);
  ASSERT_NE(nullptr, joined) << run.Log();
  EXPECT_TRUE(joined->IsValid());
  EXPECT_EQ(3, joined->CVCount());
  EXPECT_EQ(ON_Interval(0.0, 2.0), joined->Domain());
  EXPECT_LT(joined->PointAtStart().DistanceTo(ON_3dPoint(0, 0, 0)), 1e-12);
  EXPECT_LT(joined->PointAt(1.0).DistanceTo(ON_3dPoint(5, 0.002, 0)), 1e-12);
  EXPECT_LT(joined->PointAtEnd().DistanceTo(ON_3dPoint(10, 0.004, 0)), 1e-12);
}

TEST(IgesCurveEntities, OffsetCurvesLieInTheirPlane) {
  IgesTestFile file;
  const int line = file.Add(110, "0.,0.,0.,4.,0.,0.;");
  // F = 1, D1 = 2 in the plane with normal (0, 0, 1): the line moves to its left, by 2 along y.
  const int uniform = file.Add(130, std::to_string(line) + ",1,0,0,0,2.,0.,0.,0.,0.,0.,1.,0.,1.;");
  // A quarter circle of radius 3 offset by 1 in its own plane: the concentric arc of radius 2.
  const int arc = file.Add(100, "0.,0.,0.,3.,0.,0.,3.;");
  const int arcOffset = file.Add(130, std::to_string(arc) + ",1,0,0,0,1.,0.,0.,0.,0.,0.,1.,0.,1.5707963267948966;");
  // F = 2 on a half circle: from 0 at t = 0 to pi at t = pi, towards the centre.
  const int half = file.Add(100, "0.,0.,0.,1.,0.,-1.,0.;");
  const int varying = file.Add(130, std::to_string(half) + ",2,0,0,2,0.,0.,4.,4.,0.,0.,1.,0.,4.;");
  const int unknownBase = file.Add(130, "99,1,0,0,0,2.,0.,0.,0.,0.,0.,1.,0.,1.;");
  Conversion run(file.Text());
  const auto* copy = run.As<ON_LineCurve>(uniform);
  ASSERT_NE(nullptr, copy) << run.Log();
  EXPECT_EQ(ON_3dPoint(0, 2, 0), copy->PointAtStart());
  EXPECT_EQ(ON_3dPoint(4, 2, 0), copy->PointAtEnd());
  // The base line takes the domain [TT1, TT2], keeps its place and is not consumed.
  EXPECT_EQ(ON_Interval(0.0, 1.0), run.As<ON_LineCurve>(line)->Domain());
  EXPECT_EQ(ON_3dPoint(4, 0, 0), run.As<ON_LineCurve>(line)->PointAtEnd());
  EXPECT_FALSE(run.IsUsed(line));
  const auto* smaller = run.As<ON_ArcCurve>(arcOffset);
  ASSERT_NE(nullptr, smaller) << run.Log();
  EXPECT_NEAR(2.0, smaller->m_arc.Radius(), 1e-12);
  EXPECT_LT(smaller->PointAtEnd().DistanceTo(ON_3dPoint(0, 2, 0)), 1e-12);
  const auto* offset = run.As<ON_NurbsCurve>(varying);
  ASSERT_NE(nullptr, offset) << run.Log();
  EXPECT_LT(offset->PointAtStart().DistanceTo(ON_3dPoint(1, 0, 0)), 1e-9);
  EXPECT_LT(offset->PointAtEnd().DistanceTo(ON_3dPoint(-1 + kPi, 0, 0)), 1e-9);
  EXPECT_EQ(nullptr, run.Object(unknownBase));
  EXPECT_TRUE(Contains(run.Log(), "ERROR: No one well-known curve type not detected\n")) << run.Log();
}

}  // namespace
