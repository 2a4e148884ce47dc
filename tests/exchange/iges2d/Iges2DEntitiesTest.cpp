// The entity readers of the 2-D IGES reader: the objects each entity type becomes.
#include <cmath>
#include <regex>
#include <set>

#include "Iges2DTestSupport.h"

using namespace iges2d_test;

namespace {

// Sine and cosine of 45 degrees: the middle of a quarter of the unit circle is (kHalfRoot2,
// kHalfRoot2).
const double kHalfRoot2 = std::sqrt(0.5);

// Converts a drawing whose one entity is of the given type, so every object in the result comes
// from that entity. The directory is the caller's, which keeps it in being while the result is
// examined.
Conversion ConvertOne(const ScratchDirectory& dir, int type, const std::string& parameters, int form = 0) {
  IgesDrawing d;
  d.Add(type, parameters, form);
  return Convert(dir, d);
}

// The points of a polyline curve.
std::vector<ON_3dPoint> PointsOf(const ON_PolylineCurve* polyline) {
  // A null polyline gives an empty list, so a caller that passes on a failed cast sees a wrong
  // point count and not a crash.
  std::vector<ON_3dPoint> points;
  for (int i = 0; polyline && i < polyline->PointCount(); ++i) points.push_back(polyline->m_pline[i]);
  return points;
}

}  // namespace

// Each case checks one rule for turning centre, start and end into an arc: it runs
// counterclockwise, takes its radius from the start point, and becomes a whole circle when start
// and end nearly meet. An arc that cannot be built is left out without failing the read.
TEST(Iges2DEntities, CircularArcs) {
  struct Case {
    const char* name;
    std::string parameters;  // ZT, X1, Y1 (centre), X2, Y2 (start), X3, Y3 (end)
    ON_3dPoint start, middle, end;
    double radius, angle;
  };
  // In the third case the centre is (1, 1) and the start (3, 1), so the radius is 2; the end (1,
  // 5) is 4 away and gives just the direction, and the arc stops at (1, 3). In the last case start
  // (5, 7) and end (5, 7.00005) are 0.00005 apart: the result is a full circle, and it begins at
  // (7, 5), not at the start point of the record.
  const Case cases[] = {
      {"quarter circle", "2.,0.,0.,1.,0.,0.,1.", {1, 0, 2}, {kHalfRoot2, kHalfRoot2, 2}, {0, 1, 2}, 1, ON_PI / 2},
      {"three quarters, counterclockwise", "0.,0.,0.,0.,1.,1.,0.", {0, 1, 0}, {-kHalfRoot2, -kHalfRoot2, 0},
       {1, 0, 0}, 1, 1.5 * ON_PI},
      {"end only in direction", "0.,1.,1.,3.,1.,1.,5.", {3, 1, 0}, {1 + std::sqrt(2.0), 1 + std::sqrt(2.0), 0},
       {1, 3, 0}, 2, ON_PI / 2},
      {"start and end together: a full circle from the +x side", "-1.,5.,5.,5.,7.,5.,7.00005", {7, 5, -1},
       {3, 5, -1}, {7, 5, -1}, 2, 2 * ON_PI},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const Conversion conversion = ConvertOne(dir, 100, c.parameters);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(1, conversion.ObjectCount());
    const ON_ArcCurve* arc = conversion.As<ON_ArcCurve>(0);
    ASSERT_NE(nullptr, arc);
    EXPECT_NEAR(c.radius, arc->m_arc.Radius(), 1e-12);
    EXPECT_NEAR(c.angle, arc->m_arc.AngleRadians(), 1e-9);
    // A normal along +z makes a positive angle counterclockwise as seen from above.
    EXPECT_NEAR(1.0, arc->m_arc.Normal().z, 1e-12);
    EXPECT_POINT_NEAR(c.start, arc->PointAtStart(), 1e-9);
    // The ends alone would not tell an arc from the one that goes the other way round; the middle
    // point does.
    EXPECT_POINT_NEAR(c.middle, arc->PointAt(arc->Domain().Mid()), 1e-9);
    EXPECT_POINT_NEAR(c.end, arc->PointAtEnd(), 1e-9);
  }
  // An arc of radius 0 cannot be built: nothing is written and reading goes on.
  ScratchDirectory dir;
  IgesDrawing d;
  // The centre and the start are both (1, 1), which makes the radius 0. The point entity after it
  // has to come through as the single object.
  d.Add(100, "0.,1.,1.,1.,1.,2.,2.");
  d.Add(116, "1.,2.,3.");
  const Conversion conversion = Convert(dir, d);
  EXPECT_EQ(1, conversion.result);
  ASSERT_EQ(1, conversion.ObjectCount());
  EXPECT_NE(nullptr, conversion.As<ON_Point>(0));
}

// The parameters are the coefficients of A x^2 + B xy + C y^2 + D x + E y + F = 0, then the height
// and the two ends. With A = 0.25, C = 1 and F = -1 the half axes are sqrt(1 / 0.25) = 2 and
// sqrt(1 / 1) = 1.
TEST(Iges2DEntities, EllipsesAreNurbsCurves) {
  struct Case {
    const char* name;
    std::string parameters;  // A, B, C, D, E, F, ZT, X1, Y1, X2, Y2
    int form;
    double rx, ry, z;
    ON_3dPoint start, end;
    bool closed;
  };
  // The first case has form 0, so the kind has to come from the coefficients: B^2 - 4AC = -4 is
  // negative, an ellipse. Its equal ends ask for the whole curve. The third case runs from (0, -1)
  // to (0, 1) through (2, 0), the point where the whole ellipse starts and ends, so the part has
  // to be cut across that join.
  const Case cases[] = {
      {"circle by the discriminant", "1.,0.,1.,0.,0.,-4.,0.,2.,0.,2.,0.", 0, 2, 2, 0, {2, 0, 0}, {2, 0, 0}, true},
      {"quarter ellipse", "0.25,0.,1.,0.,0.,-1.,3.,2.,0.,0.,1.", 1, 2, 1, 3, {2, 0, 3}, {0, 1, 3}, false},
      {"across the seam", "0.25,0.,1.,0.,0.,-1.,0.,0.,-1.,0.,1.", 1, 2, 1, 0, {0, -1, 0}, {0, 1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const Conversion conversion = ConvertOne(dir, 104, c.parameters, c.form);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(1, conversion.ObjectCount());
    const ON_NurbsCurve* curve = conversion.As<ON_NurbsCurve>(0);
    ASSERT_NE(nullptr, curve);
    EXPECT_EQ(c.closed, curve->IsClosed());
    EXPECT_POINT_NEAR(c.start, curve->PointAtStart(), 1e-9);
    EXPECT_POINT_NEAR(c.end, curve->PointAtEnd(), 1e-9);
    // Every point is on the ellipse, and the part runs counterclockwise (x' y - y' x > 0).
    const ON_Interval domain = curve->Domain();
    // Seventeen parameters from end to end, both ends included. The ellipse equation alone would
    // also hold for a curve that runs backwards, hence the test of the direction as well.
    for (int i = 0; i <= 16; ++i) {
      const double t = domain.ParameterAt(i / 16.0);
      const ON_3dPoint p = curve->PointAt(t);
      const ON_3dVector d = curve->TangentAt(t);
      EXPECT_NEAR(1.0, p.x * p.x / (c.rx * c.rx) + p.y * p.y / (c.ry * c.ry), 1e-9) << t;
      EXPECT_NEAR(c.z, p.z, 1e-12);
      EXPECT_GT(p.x * d.y - p.y * d.x, 0.0) << t;
    }
  }
}

// Conics that are not ellipses come out as 21 points joined by straight lines, so the test puts
// each point into the curve's own equation and does not look between the points.
TEST(Iges2DEntities, ParabolasAndHyperbolasArePolylinesOf21Points) {
  struct Case {
    const char* name;
    std::string parameters;
    int form;
    // x of the curve point at y
    double (*x)(double);
  };
  // Each curve is solved for x because one y has one x on the part drawn. The first record reads
  // y^2 - 4x = 0, so x = y^2 / 4; the second 2y^2 - 2x = 0, so x = y^2; the third x^2 - y^2 - 1 =
  // 0, so x = sqrt(1 + y^2) on the right branch. The lambdas capture nothing, which lets them
  // convert to the plain function pointer.
  const Case cases[] = {
      {"parabola by the discriminant", "0.,0.,1.,-4.,0.,0.,1.,1.,-2.,1.,2.", 0, [](double y) { return y * y / 4; }},
      {"parabola by its form", "0.,0.,2.,-2.,0.,0.,1.,0.,0.,4.,2.", 3, [](double y) { return y * y; }},
      {"hyperbola", "1.,0.,-1.,0.,0.,-1.,1.,1.,0.,1.4142135623730951,1.", 2,
       [](double y) { return std::sqrt(1 + y * y); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const Conversion conversion = ConvertOne(dir, 104, c.parameters, c.form);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(1, conversion.ObjectCount());
    const std::vector<ON_3dPoint> points = PointsOf(conversion.As<ON_PolylineCurve>(0));
    ASSERT_EQ(21u, points.size());
    for (const ON_3dPoint& p : points) {
      EXPECT_NEAR(c.x(p.y), p.x, 1e-9) << p.y;
      EXPECT_EQ(1.0, p.z);
    }
  }
}

TEST(Iges2DEntities, ConicsThatDoNotFitTheirKindWriteNothing) {
  struct Case {
    const char* name;
    std::string parameters;
    int form;
  };
  // Each row breaks one condition. With F = 4 the equation x^2 + y^2 + 4 = 0 has no real points,
  // and with F = 0 it holds at the origin alone; a hyperbola with F = 0 is a pair of lines; a
  // parabola with D = 0 leaves no x to solve for. The last row is a good circle of radius 2, so
  // its form 4 alone is the reason to leave it out.
  const Case cases[] = {
      {"ellipse with A 0", "0.,0.,1.,0.,0.,-1.,0.,1.,0.,1.,0.", 1},
      {"ellipse with the wrong sign of F", "1.,0.,1.,0.,0.,4.,0.,1.,0.,1.,0.", 1},
      {"ellipse of size 0", "1.,0.,1.,0.,0.,0.,0.,1.,0.,1.,0.", 1},
      {"hyperbola with F 0", "1.,0.,-1.,0.,0.,0.,0.,1.,0.,2.,1.", 2},
      {"parabola with D 0", "0.,0.,1.,0.,0.,0.,0.,0.,0.,1.,1.", 3},
      {"unknown form", "1.,0.,1.,0.,0.,-4.,0.,2.,0.,2.,0.", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    IgesDrawing d;
    d.Add(104, c.parameters, c.form);
    // The point shows that reading went on past the rejected conic: it has to be the one object in
    // the model.
    d.Add(116, "1.,2.,3.");
    const Conversion conversion = Convert(dir, d);
    EXPECT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(1, conversion.ObjectCount());
    EXPECT_NE(nullptr, conversion.As<ON_Point>(0));
  }
}

// The first parameter gives the kind of data (1 pairs with a common z, 2 triples, 3 sextuples),
// the second the number of points; the form decides whether they become points, lines or a
// polyline. The same pairs are used with forms 11 and 20 to show that the form makes the
// difference.
TEST(Iges2DEntities, CopiousDataByForm) {
  struct Case {
    const char* name;
    std::string parameters;
    int form;
    std::vector<ON_3dPoint> points;                           // point objects
    std::vector<std::pair<ON_3dPoint, ON_3dPoint>> lines;     // line objects
    std::vector<std::vector<ON_3dPoint>> polylines;          // polyline objects
  };
  // Form 20 joins points two by two, so of three points the last has no partner. Form 40 sets its
  // first point apart and pairs the rest: five points give one point object and two lines. In the
  // last row two triples are announced but four numbers given, so the second point is (4, 0, 0).
  const Case cases[] = {
      {"pairs, polyline", "1,3,5.,0.,0.,1.,0.,1.,1.", 11, {}, {}, {{{0, 0, 5}, {1, 0, 5}, {1, 1, 5}}}},
      {"pairs, lines: the third point is left over", "1,3,5.,0.,0.,1.,0.,1.,1.", 20, {}, {{{0, 0, 5}, {1, 0, 5}}}, {}},
      {"witness line: a point, then pairs",
       "1,5,0.,1.,1.,2.,2.,3.,3.,4.,4.,5.,5.",
       40,
       {{1, 1, 0}},
       {{{2, 2, 0}, {3, 3, 0}}, {{4, 4, 0}, {5, 5, 0}}},
       {}},
      {"triples, points", "2,2,1.,2.,3.,4.,5.,6.", 2, {{1, 2, 3}, {4, 5, 6}}, {}, {}},
      {"sextuples: the vectors are not used", "3,2,1.,2.,3.,9.,9.,9.,4.,5.,6.,9.,9.,9.", 13, {},
       {}, {{{1, 2, 3}, {4, 5, 6}}}},
      {"closed planar curve", "1,4,0.,0.,0.,1.,0.,1.,1.,0.,0.", 63, {}, {}, {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}}},
      {"unknown data kind", "4,2,1.,2.,3.,4.,5.,6.", 11, {}, {}, {}},
      {"no points", "1,0,5.", 11, {}, {}, {}},
      {"fewer values than points: the rest read 0", "2,2,1.,2.,3.,4.", 1, {{1, 2, 3}, {4, 0, 0}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const Conversion conversion = ConvertOne(dir, 106, c.parameters, c.form);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    const auto points = conversion.All<ON_Point>();
    const auto lines = conversion.All<ON_LineCurve>();
    const auto polylines = conversion.All<ON_PolylineCurve>();
    // Together with the three size checks this shows that no object of another class was written.
    EXPECT_EQ(static_cast<int>(points.size() + lines.size() + polylines.size()), conversion.ObjectCount());
    ASSERT_EQ(c.points.size(), points.size());
    // The tolerance is 0 because the coordinates are small whole numbers that have to come through
    // unchanged.
    for (size_t i = 0; i < points.size(); ++i) EXPECT_POINT_NEAR(c.points[i], points[i]->point, 0.0);
    ASSERT_EQ(c.lines.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_POINT_NEAR(c.lines[i].first, lines[i]->PointAtStart(), 0.0);
      EXPECT_POINT_NEAR(c.lines[i].second, lines[i]->PointAtEnd(), 0.0);
    }
    ASSERT_EQ(c.polylines.size(), polylines.size());
    for (size_t i = 0; i < polylines.size(); ++i) {
      const std::vector<ON_3dPoint> got = PointsOf(polylines[i]);
      ASSERT_EQ(c.polylines[i].size(), got.size());
      for (size_t k = 0; k < got.size(); ++k) EXPECT_POINT_NEAR(c.polylines[i][k], got[k], 0.0);
    }
  }
}

TEST(Iges2DEntities, ParametricSplineCurveIsAQuadraticCurveOnSamples) {
  // Two segments on [0, 1] and [1, 3]: x = t, y = t^2 on the first; x = 1 + s, y = 1 + 2 s, z = s^3
  // on the second (s = t - 1); the terminal point (3, 5, 8).
  const std::string segment1 = "0.,1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,0.";
  // The twelve numbers are four coefficients each for x, y and z, lowest power first: 1, 1, 0, 0
  // is x = 1 + s, and 0, 0, 0, 1 is z = s^3.
  const std::string segment2 = "1.,1.,0.,0.,1.,2.,0.,0.,0.,0.,0.,1.";
  // The first of each four numbers is the coordinate: 3, 5 and 8. The second segment reaches the
  // same point at s = 2, as 1 + 2, 1 + 2 * 2 and 2^3.
  const std::string terminal = "3.,1.,0.,0.,5.,2.,0.,0.,8.,12.,6.,0.";
  ScratchDirectory dir;
  const Conversion conversion =
      ConvertOne(dir, 112, "3,1,3,2,0.,1.,3.," + segment1 + "," + segment2 + "," + terminal);
  ASSERT_EQ(1, conversion.result) << conversion.error;
  ASSERT_EQ(1, conversion.ObjectCount());
  const ON_NurbsCurve* curve = conversion.As<ON_NurbsCurve>(0);
  ASSERT_NE(nullptr, curve);
  EXPECT_EQ(3, curve->Order());
  // Without weights GetCV gives the plain coordinates, which the comparisons below rely on.
  EXPECT_FALSE(curve->IsRational());
  // Two segments of nine samples and the end point: 2 * 9 + 1 = 19.
  ASSERT_EQ(19, curve->CVCount());
  ON_3dPoint cv;
  // Nine samples of each segment at tenths of its length, then the end.
  for (int k = 0; k <= 8; ++k) {
    // The first segment is 1 long and the second 3 - 1 = 2, so a tenth is 0.1 on one and 0.2 on
    // the other. The sample at nine tenths is left out, and the join at t = 1 appears once, as
    // control point 9. The samples are control points, so the curve itself need not pass through
    // the inner ones.
    const double t = 0.1 * k, s = 0.2 * k;
    curve->GetCV(k, cv);
    EXPECT_POINT_NEAR(ON_3dPoint(t, t * t, 0), cv, 1e-12);
    curve->GetCV(9 + k, cv);
    EXPECT_POINT_NEAR(ON_3dPoint(1 + s, 1 + 2 * s, s * s * s), cv, 1e-12);
  }
  curve->GetCV(18, cv);
  // Exact, because the end point is expected as given in the terminal values and not as a computed
  // sample.
  EXPECT_POINT_NEAR(ON_3dPoint(3, 5, 8), cv, 0.0);
  EXPECT_POINT_NEAR(ON_3dPoint(3, 5, 8), curve->PointAtEnd(), 1e-12);
}

// The record starts with the highest control point index 2 and the degree 2, so there are three
// points and order 3. It holds 2 + 2 + 2 = 6 knots, while OpenNURBS keeps order + count - 2 = 4,
// without the outermost one at each end.
TEST(Iges2DEntities, RationalBSplineCurves) {
  // A quarter circle: three control points, weights 1, sqrt(1/2), 1.
  const std::string quarter = "2,2,1,0,0,0,0.,0.,0.,1.,1.,1.,1.,0.70710678118654757,1.,"
                              "1.,0.,0.,1.,1.,0.,0.,1.,0.,0.,1.";
  ScratchDirectory dir;
  const Conversion conversion = ConvertOne(dir, 126, quarter);
  ASSERT_EQ(1, conversion.result) << conversion.error;
  ASSERT_EQ(1, conversion.ObjectCount());
  const ON_NurbsCurve* curve = conversion.As<ON_NurbsCurve>(0);
  ASSERT_NE(nullptr, curve);
  EXPECT_EQ(3, curve->Order());
  EXPECT_EQ(3, curve->CVCount());
  EXPECT_TRUE(curve->IsRational());
  EXPECT_EQ(ON_Interval(0, 1), curve->Domain());
  // The weights are what puts the curve on the circle: without them the point at 0.5 would be
  // (0.75, 0.75), at a distance of about 1.06.
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR(1.0, ON_3dVector(curve->PointAt(0.1 * i)).Length(), 1e-12) << i;
  EXPECT_POINT_NEAR(ON_3dPoint(kHalfRoot2, kHalfRoot2, 0), curve->PointAt(0.5), 1e-12);

  // Curves OpenNURBS cannot build write nothing, and reading goes on.
  struct Case {
    const char* name;
    std::string parameters;
  };
  // The first two numbers are the highest index and the degree: "1,2" means two points for order
  // 3, and "1,0" means order 1. In the last row the knots run 0, 1, 0, 1.
  const Case cases[] = {
      {"fewer control points than the order", "1,2,0,0,0,0,0.,0.,0.,1.,1.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1."},
      {"order 1", "1,0,0,0,0,0,0.,0.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1."},
      {"a weight of 0", "1,1,0,0,0,0,0.,0.,1.,1.,1.,0.,0.,0.,0.,1.,0.,0.,0.,1."},
      {"decreasing knots", "1,1,0,0,0,0,0.,1.,0.,1.,1.,1.,0.,0.,0.,1.,0.,0.,0.,1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory bad_dir;
    IgesDrawing d;
    d.Add(126, c.parameters);
    d.Add(116, "1.,2.,3.");
    const Conversion bad = Convert(bad_dir, d);
    EXPECT_EQ(1, bad.result) << bad.error;
    ASSERT_EQ(1, bad.ObjectCount());
    EXPECT_NE(nullptr, bad.As<ON_Point>(0));
  }
}

// A surface becomes a mesh or, with SetMeshSurfaces(0), a Brep. A surface that cannot be built
// ends the read with an error, unlike a curve, which is passed over.
TEST(Iges2DEntities, RationalBSplineSurfacesAreMeshedOrWrittenAsBreps) {
  // K1 = K2 = 3, cubic both ways: 16 control points (i, j, i * j) on a 4 x 4 grid.
  std::string parameters = "3,3,3,3,0,0,1,0,0,0.,0.,0.,0.,1.,1.,1.,1.,0.,0.,0.,0.,1.,1.,1.,1.";
  for (int i = 0; i < 16; ++i) parameters += ",1.";
  // The first index i has to run fastest, the order in which IGES lists the control points.
  // Swapping the loops would exchange the corners (3, 0, 0) and (0, 3, 0), which the vertex checks
  // below tell apart; the height i * j is the same either way.
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) parameters += "," + std::to_string(i) + "," + std::to_string(j) + "," + std::to_string(i * j);
  parameters += ",0.,1.,0.,1.";
  {
    ScratchDirectory dir;
    const Conversion conversion = ConvertOne(dir, 128, parameters);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(1, conversion.ObjectCount());
    const ON_Mesh* mesh = conversion.As<ON_Mesh>(0);
    ASSERT_NE(nullptr, mesh);
    // Twenty samples each way give 20 * 20 = 400 vertices and 19 * 19 = 361 quads.
    EXPECT_EQ(400, mesh->VertexCount());
    EXPECT_EQ(361, mesh->FaceCount());
    EXPECT_EQ(361, mesh->QuadCount());
    // Vertex i * 20 + j at the i-th u and j-th v sample: corners are the corner control points.
    EXPECT_POINT_NEAR(ON_3dPoint(0, 0, 0), ON_3dPoint(mesh->m_V[0]), 1e-6);
    // Vertex 19 is i = 0, j = 19, the far end in v, and 380 = 19 * 20 + 0 is the far end in u. The
    // tolerance is wider than elsewhere because mesh vertices are single precision.
    EXPECT_POINT_NEAR(ON_3dPoint(0, 3, 0), ON_3dPoint(mesh->m_V[19]), 1e-6);
    EXPECT_POINT_NEAR(ON_3dPoint(3, 0, 0), ON_3dPoint(mesh->m_V[380]), 1e-6);
    EXPECT_POINT_NEAR(ON_3dPoint(3, 3, 9), ON_3dPoint(mesh->m_V[399]), 1e-6);
    // Flipped quads: the first one runs 0, 20, 21, 1.
    const ON_MeshFace& f = mesh->m_F[0];
    // The corners go one step in u (20 vertices on) and then one step in v (1 on), so the face
    // normal follows du x dv, which is +z here.
    EXPECT_EQ((std::vector<int>{0, 20, 21, 1}), (std::vector<int>{f.vi[0], f.vi[1], f.vi[2], f.vi[3]}));
  }
  {
    ScratchDirectory dir;
    TestableIGES2D reader;
    // The setting has to be made before Convert is given the reader.
    reader.SetMeshSurfaces(0);
    IgesDrawing d;
    d.Add(128, parameters);
    const Conversion conversion = Convert(dir, d, &reader);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(1, conversion.ObjectCount());
    const ON_Brep* brep = conversion.As<ON_Brep>(0);
    ASSERT_NE(nullptr, brep);
    EXPECT_EQ(1, brep->m_F.Count());
  }
  // A surface that cannot be built fails the read with the surface's text.
  struct Case {
    const char* name;
    std::string parameters;
    const char* error;
  };
  std::string higher_order = parameters;
  // Overwrites exactly the leading "3,3,3,3", so that the degree in u becomes 5 while the rest of
  // the record stays as it was.
  higher_order.replace(0, 7, "3,3,5,3");  // order 6 on 4 control points
  const Case cases[] = {
      {"order above the control point count", higher_order, "Invalid Nurbs Surface"},
      {"negative count", "-3,3,1,1", "Incorrect number of control points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    IgesDrawing d;
    d.Add(116, "1.,2.,3.");
    d.Add(128, c.parameters);
    d.Add(116, "4.,5.,6.");
    const Conversion conversion = Convert(dir, d);
    EXPECT_EQ(0, conversion.result);
    EXPECT_EQ(c.error, conversion.error);
    // The point before the surface stays in the model and the one after it is not read, so one
    // object is left.
    EXPECT_EQ(1, conversion.ObjectCount());
  }
}

// Such surfaces are drawn as their curves and straight lines, not as surface objects. The curves
// come first, at 0 and 1, and the joining lines follow at 2 and 3.
TEST(Iges2DEntities, RuledSurfacesAndTabulatedCylinders) {
  struct Case {
    const char* name;
    int direction;
    std::vector<std::pair<ON_3dPoint, ON_3dPoint>> joining;
  };
  // Direction 0 joins start with start and end with end. Direction 1 joins the start of one curve
  // with the end of the other, so the lines run (0, 0) to (10, 5) and (10, 0) to (0, 5) and cross.
  const Case cases[] = {
      {"same direction", 0, {{{0, 0, 0}, {0, 5, 0}}, {{10, 0, 0}, {10, 5, 0}}}},
      {"opposite direction: crossing lines", 1, {{{0, 0, 0}, {10, 5, 0}}, {{10, 0, 0}, {0, 5, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesDrawing d;
    IgesEntity first, second;
    first.type = second.type = 110;
    first.parameters = "0.,0.,0.,10.,0.,0.";
    second.parameters = "0.,5.,0.,10.,5.,0.";
    // Digits 3 and 4 of the status, "01", mark the curves as dependent on another entity. The
    // object count of 4 shows that each is drawn once, through the surface.
    first.status = second.status = "00010000";
    first.color = second.color = 2;  // red curves
    // The curves are added before the surface because its parameters need the pointers that Add
    // returns.
    const int de1 = d.Add(first);
    const int de2 = d.Add(second);
    IgesEntity ruled;
    ruled.type = 118;
    ruled.parameters = std::to_string(de1) + "," + std::to_string(de2) + "," + std::to_string(c.direction) + ",0";
    ruled.color = 3;  // green surface
    ruled.level = 7;
    d.Add(ruled);
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, d);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    ASSERT_EQ(4, conversion.ObjectCount());
    for (int i = 2; i < 4; ++i) {
      const ON_LineCurve* line = conversion.As<ON_LineCurve>(i);
      ASSERT_NE(nullptr, line);
      EXPECT_POINT_NEAR(c.joining[i - 2].first, line->PointAtStart(), 0.0);
      EXPECT_POINT_NEAR(c.joining[i - 2].second, line->PointAtEnd(), 0.0);
      // The joining lines are the ruled surface's: its layer and colour.
      EXPECT_EQ("7", conversion.LayerName(i));
      EXPECT_EQ(0x00FF00u, conversion.Object(i).m_attributes.m_color.WindowsRGB());
    }
    // The curve keeps its own red although the surface that draws it is green.
    EXPECT_EQ(0x0000FFu, conversion.Object(0).m_attributes.m_color.WindowsRGB());
  }
  // Tabulated cylinder: the directrix and a line from its start to the terminate point.
  IgesDrawing d;
  IgesEntity directrix;
  directrix.type = 100;
  // Centre (0, 0), start (2, 0), end (0, 2): a quarter circle whose start is the foot of the
  // straight line checked below.
  directrix.parameters = "0.,0.,0.,2.,0.,0.,2.";
  directrix.status = "00010000";
  const int de = d.Add(directrix);
  d.Add(122, std::to_string(de) + ",2.,0.,5.");
  ScratchDirectory dir;
  const Conversion conversion = Convert(dir, d);
  ASSERT_EQ(1, conversion.result) << conversion.error;
  ASSERT_EQ(2, conversion.ObjectCount());
  EXPECT_NE(nullptr, conversion.As<ON_ArcCurve>(0));
  const ON_LineCurve* line = conversion.As<ON_LineCurve>(1);
  ASSERT_NE(nullptr, line);
  EXPECT_POINT_NEAR(ON_3dPoint(2, 0, 0), line->PointAtStart(), 0.0);
  EXPECT_POINT_NEAR(ON_3dPoint(2, 0, 5), line->PointAtEnd(), 0.0);
}

// Each string of a note becomes a text object of its own with its own height, origin and
// direction. The second string is given by its count, 8H, because its 8 characters include a comma
// and a semicolon, which would otherwise end the value or the record. Both $ and ~ come out as
// degree signs.
TEST(Iges2DEntities, GeneralNotesAreTexts) {
  // Two strings: NC, WT, HT, FC, SL, A, M, VH, XS, YS, ZS, TEXT.
  const std::string note = "2,"
                           "5,10.,2.5,1,0.,0.,0,0,1.,2.,0.,5HHELLO,"
                           "8,5.,1.5,1,0.,1.5707963267948966,0,0,4.,5.,6.,8H45$,A;B~";
  ScratchDirectory dir;
  const Conversion conversion = ConvertOne(dir, 212, note);
  ASSERT_EQ(1, conversion.result) << conversion.error;
  ASSERT_EQ(2, conversion.ObjectCount());
  struct Expected {
    const wchar_t* text;
    double height;
    ON_3dPoint origin;
    ON_3dVector x_axis;
  };
  // The second string is turned by 1.5707963267948966, a right angle, so its x axis points along
  // +y.
  const Expected expected[] = {{L"HELLO", 2.5, {1, 2, 0}, {1, 0, 0}},
                               {L"45\u00B0,A;B\u00B0", 1.5, {4, 5, 6}, {0, 1, 0}}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const ON_TextEntity2* text = conversion.As<ON_TextEntity2>(i);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ(expected[i].text, text->UserText());
    EXPECT_DOUBLE_EQ(expected[i].height, text->Height());
    EXPECT_POINT_NEAR(expected[i].origin, text->Plane().origin, 1e-12);
    EXPECT_LE((text->Plane().xaxis - expected[i].x_axis).Length(), 1e-12);
    EXPECT_NEAR(1.0, text->Plane().zaxis.z, 1e-12);
    EXPECT_EQ(0, text->Index());
  }
}

// The record has 2 segments, two arrowhead sizes, the height 3, the arrow point (1, 1) and then
// one end point for each segment, so there are 2 + 1 = 3 points. They are stored in 2D, and the
// height is carried by the origin of the plane.
TEST(Iges2DEntities, LeadersAreLeaderAnnotations) {
  ScratchDirectory dir;
  const Conversion conversion = ConvertOne(dir, 214, "2,0.5,0.2,3.,1.,1.,4.,1.,4.,5.");
  ASSERT_EQ(1, conversion.result) << conversion.error;
  ASSERT_EQ(1, conversion.ObjectCount());
  const ON_Leader2* leader = conversion.As<ON_Leader2>(0);
  ASSERT_NE(nullptr, leader);
  EXPECT_EQ(ON::dtLeader, leader->Type());
  EXPECT_POINT_NEAR(ON_3dPoint(0, 0, 3), leader->Plane().origin, 0.0);
  ASSERT_EQ(3, leader->PointCount());
  EXPECT_EQ(ON_2dPoint(1, 1), leader->Point(0));
  EXPECT_EQ(ON_2dPoint(4, 1), leader->Point(1));
  EXPECT_EQ(ON_2dPoint(4, 5), leader->Point(2));
}

TEST(Iges2DEntities, EntitiesReadThroughTheirMembers) {
  // Members 1 to 9 are dependent points at x = their number; "{n}" in a record is member n's
  // pointer. Pointers in places that are not members must not be followed.
  struct Case {
    // The type and record of the entity that refers to the members, and the numbers of the members
    // that have to be drawn through it.
    int type;
    const char* parameters;
    std::set<int> drawn;
  };
  // Counts in a record decide what its later numbers mean. In the 141 row {1} is followed by 1, 1,
  // {5}: one parameter curve, which is stepped over to reach {2}. In the second 144 row the 0 says
  // there is no outer boundary of its own, so {2} is not followed and {3} is.
  const Case cases[] = {
      {102, "3,{1},{2},{3}", {1, 2, 3}},
      {102, "2,{1}", {1}},  // a pointer the record lacks reads as 0
      {102, "1,-{2}", {}},  // negative pointers are not followed
      {108, "0.,0.,1.,0.,{1},{2},0.,0.,1.", {1}},
      {108, "0.,0.,1.,0.,0,{2},0.,0.,1.", {}},
      {120, "{1},{2},{3},6.28", {1, 2}},
      {130, "{1},{2},{3}", {1}},
      {140, "{1},{2},{3},{4},{5}", {5}},
      {141, "1,1,{9},2,{1},1,1,{5},{2},1,2,{6},{7}", {1, 2}},
      {142, "{1},{2},{3},{4},{5}", {4}},
      {143, "1,{1},2,{2},{3},{4}", {2, 3}},
      {144, "{1},1,1,{2},{3},{4}", {2, 3}},
      {144, "{1},0,1,{2},{3}", {3}},
      {202, "{1},{2},{3},{4},{5},{6},{7},{8}", {1, 2, 3, 7, 8}},
      {204, "{1},{2},{3},{4},{5},{6},{7},{8}", {1, 2, 3, 4, 5, 6, 7}},
      {206, "{1},{2},{3},{4},{5}", {1, 2, 3}},
      {208, "0.,0.,0.,0.,{1},2,{2},{3},{4}", {1, 2, 3}},
      {208, "0.,0.,0.,0.,{1},0,{2}", {1}},
      {210, "{1},2,{2},{3},{4}", {1, 2, 3}},
      {216, "{1},{2},{3},{4},{5},{6}", {1, 2, 3, 4, 5}},
      {218, "{1},{2},{3}", {1, 2}},
      {220, "{1},{2},{3},{4}", {1, 2, 3}},
      {222, "{1},{2},{3},{4}", {1, 2}},
      {228, "{1},2,{2},{3},1,{4},{5}", {1, 2, 3, 4}},
      {230, "{1},0,0.,0.,0.,1.,0.,2,{2},{3},{4}", {1, 2, 3}},
      {114, "{1},{2},{3}", {}},  // parametric spline surface: nothing
      {124, "{1},{2},{3}", {}},  // a matrix is not drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << ": " << c.parameters);
    IgesDrawing d;
    // Index 0 is not used, so that member n sits at members[n].
    int members[10] = {};
    for (int i = 1; i <= 9; ++i) {
      IgesEntity point;
      point.type = 116;
      point.parameters = std::to_string(i) + ".,0.,0.";
      // Dependent points are not drawn for themselves, so a point in the model shows that the
      // entity under test was followed to it.
      point.status = "00010000";
      members[i] = d.Add(point);
    }
    // Turns "{3}" into "M3", a mark that is quick to find below. The pattern takes a single digit,
    // which limits a case to members 1 to 9.
    const std::string parameters = std::regex_replace(c.parameters, std::regex("\\{(\\d)\\}"), "M$1");
    std::string resolved;
    for (size_t k = 0; k < parameters.size(); ++k) {
      // The ++k steps over the digit as well, so that it is not copied a second time. A minus sign
      // before the mark is copied as it stands and makes the pointer negative.
      if (parameters[k] == 'M') resolved += std::to_string(members[parameters[++k] - '0']);
      else resolved += parameters[k];
    }
    d.Add(c.type, resolved);
    ScratchDirectory dir;
    const Conversion conversion = Convert(dir, d);
    ASSERT_EQ(1, conversion.result) << conversion.error;
    std::set<int> drawn;
    // The x of a point is its member number, so the set names the members that were reached, in
    // whatever order they were drawn.
    for (const ON_Point* point : conversion.All<ON_Point>()) drawn.insert(static_cast<int>(point->point.x));
    EXPECT_EQ(c.drawn, drawn);
    // A set hides repeats, so the object count is needed to catch a member that is drawn twice or
    // an object that is no point.
    EXPECT_EQ(static_cast<int>(c.drawn.size()), conversion.ObjectCount());
  }
}
