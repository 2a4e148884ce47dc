// B-rep and trimmed-surface entities: curves on surfaces, boundaries, bounded and trimmed surfaces,
// shells of faces, loops, edge and vertex lists, solids; small files made here and files written by
// another system.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BrepFaceArea.h"
#include "IgesTestFile.h"
#include "IgesTestSupport.h"
#include "WyrON142.h"
#include "WyrONGroup.h"
#include "opennurbs_brep.h"
#include "opennurbs_linecurve.h"

using iges_test::Contains;
using iges_test::Conversion;
using iges_test::Import;

namespace {

std::string P(int pointer) { return std::to_string(pointer); }

std::string N(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", x);
  std::string s = text;
  if (s.find_first_of(".eE") == std::string::npos) s += ".";
  return s;
}

struct UV {
  double u, v;
};

std::string ValidityLog(const ON_Brep& brep) {
  ON_String text;
  ON_TextLog log(text);
  brep.IsValid(&log);
  return text.Array() ? text.Array() : "";
}

// A file with a bilinear B-spline patch mapping [0, 1] x [0, 1] onto [0, size] x [0, sizeV] at z = 0.
struct PatchFile {
  IgesTestFile file;
  double size = 10.0;
  double sizeV = 10.0;
  int patch = 0;

  explicit PatchFile(double sizeU = 10.0, double sizeInV = 10.0) : size(sizeU), sizeV(sizeInV) {
    const std::string s = N(size), t = N(sizeV);
    patch = file.Add(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.," + s + ",0.,0.,0.," + t +
                              ",0.," + s + "," + t + ",0.,0.,1.,0.,1.;");
  }
  ON_3dPoint At(const UV& p) const { return ON_3dPoint(size * p.u, sizeV * p.v, 0.0); }
  int Line3d(const UV& a, const UV& b) {
    const ON_3dPoint p = At(a), q = At(b);
    return file.Add(110, N(p.x) + "," + N(p.y) + ",0.," + N(q.x) + "," + N(q.y) + ",0.;");
  }
  // The straight line from a to b as a rational B-spline whose weights are all -1: the same points,
  // but a curve OpenNURBS does not accept (its weights must be positive).
  int LineWithNegativeWeights(const UV& a, const UV& b) {
    const ON_3dPoint p = At(a), q = At(b);
    return file.Add(126, "1,1,0,0,0,0,0.,0.,1.,1.,-1.,-1.," + N(p.x) + "," + N(p.y) + ",0.," + N(q.x) + "," + N(q.y) +
                             ",0.,0.,1.,0.,0.,1.;");
  }
  int LineUV(const UV& a, const UV& b) {
    return file.Add(110, N(a.u) + "," + N(a.v) + ",0.," + N(b.u) + "," + N(b.v) + ",0.;");
  }
  int Composite(const std::vector<int>& curves) {
    std::string text = std::to_string(curves.size());
    for (int c : curves) text += "," + P(c);
    return file.Add(102, text + ";");
  }
  // A curve on the patch along the closed polygon (with its parameter-space curve when asked).
  int CurveOnSurface(const std::vector<UV>& polygon, bool withPCurve) {
    std::vector<int> curves3d, curves2d;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const UV a = polygon[i], b = polygon[(i + 1) % polygon.size()];
      curves3d.push_back(Line3d(a, b));
      if (withPCurve) curves2d.push_back(LineUV(a, b));
    }
    const int c3 = Composite(curves3d);
    const int c2 = withPCurve ? Composite(curves2d) : 0;
    return file.Add(142, "0," + P(patch) + "," + P(c2) + "," + P(c3) + ",0;");
  }
};

std::vector<UV> Square(double u0, double v0, double u1, double v1) { return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}; }

// A bounded surface (143) of two square regions of the patch, each a boundary (141) of lines with
// their parameter lines; with badSecondRegion, one side of the second region is a curve OpenNURBS
// does not accept.
int AddTwoRegionBoundedSurface(PatchFile& f, bool badSecondRegion) {
  std::vector<int> boundaries;
  for (const auto& square : {Square(0.1, 0.1, 0.4, 0.4), Square(0.6, 0.6, 0.9, 0.9)}) {
    const bool bad = badSecondRegion && boundaries.size() == 1;
    std::string text = "1,0," + P(f.patch) + ",4";
    for (size_t i = 0; i < 4; ++i) {
      const UV a = square[i], b = square[(i + 1) % 4];
      text += "," + P(bad && i == 1 ? f.LineWithNegativeWeights(a, b) : f.Line3d(a, b)) + ",1,1," + P(f.LineUV(a, b));
    }
    boundaries.push_back(f.file.Add(141, text + ";"));
  }
  return f.file.Add(143, "1," + P(f.patch) + ",2," + P(boundaries[0]) + "," + P(boundaries[1]) + ";");
}

// Two squares side by side on the patch as faces (510) with loops (508) of edges from one edge list
// (504) over one vertex list (502), all in the B-rep entities' form 1: the left square's loop uses
// edges 1, 7, 5, 6, the right one's 2, 3, 4 and 7 against its direction. Edges (1-based vertex
// indices): 1 v1-v2, 2 v2-v3, 3 v3-v4, 4 v4-v5, 5 v5-v6, 6 v6-v1, 7 v2-v5; with badRightSide, edge 3
// is a curve OpenNURBS does not accept.
struct TwoSquareFaces {
  int vertices = 0, edges = 0, left = 0, right = 0, face1 = 0, face2 = 0;
  IgesDirectory msbo;

  TwoSquareFaces(PatchFile& f, bool badRightSide) {
    msbo.form = 1;
    const UV v[6] = {{0.1, 0.1}, {0.5, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.5, 0.9}, {0.1, 0.9}};
    std::string vertexList = "6";
    for (const UV& p : v) vertexList += "," + N(f.At(p).x) + "," + N(f.At(p).y) + ",0.";
    vertices = f.file.Add(502, vertexList + ";", msbo);
    const int ends[7][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {2, 5}};
    std::string edgeList = "7";
    for (int e = 0; e < 7; ++e) {
      const UV a = v[ends[e][0] - 1], b = v[ends[e][1] - 1];
      const int curve = badRightSide && e == 2 ? f.LineWithNegativeWeights(a, b) : f.Line3d(a, b);
      edgeList += "," + P(curve) + "," + P(vertices) + "," + std::to_string(ends[e][0]) + "," + P(vertices) + "," +
                  std::to_string(ends[e][1]);
    }
    edges = f.file.Add(504, edgeList + ";", msbo);
    // (edge index, along the edge) with a parameter line along the use.
    const auto loop = [&](const std::vector<std::pair<int, bool>>& uses) {
      std::string text = std::to_string(uses.size());
      for (const auto& [index, along] : uses) {
        const int* e = ends[index - 1];
        const UV a = v[(along ? e[0] : e[1]) - 1], b = v[(along ? e[1] : e[0]) - 1];
        text += ",0," + P(edges) + "," + std::to_string(index) + "," + (along ? "1" : "0") + ",1,0," + P(f.LineUV(a, b));
      }
      return f.file.Add(508, text + ";", msbo);
    };
    left = loop({{1, true}, {7, true}, {5, true}, {6, true}});
    right = loop({{2, true}, {3, true}, {4, true}, {7, false}});
    face1 = f.file.Add(510, P(f.patch) + ",1,1," + P(left) + ";", msbo);
    face2 = f.file.Add(510, P(f.patch) + ",1,1," + P(right) + ";", msbo);
  }
};

}  // namespace

TEST(IgesBrepEntities, CurveOnParametricSurface) {
  PatchFile f;
  const int c3 = f.Line3d({0.1, 0.1}, {0.9, 0.1});
  const int c2 = f.LineUV({0.1, 0.1}, {0.9, 0.1});
  const int both = f.file.Add(142, "0," + P(f.patch) + "," + P(c2) + "," + P(c3) + ",0;");
  const int only3d = f.file.Add(142, "0," + P(f.patch) + ",0," + P(c3) + ",0;");
  const int no3d = f.file.Add(142, "0," + P(f.patch) + "," + P(c2) + ",0,0;");
  const int neither = f.file.Add(142, "0," + P(f.patch) + ",0,0,0;");
  const int onLine = f.file.Add(142, "0," + P(c3) + "," + P(c2) + "," + P(c3) + ",0;");
  Conversion run(f.file.Text());
  const auto* record = run.As<WyrON142>(both);
  ASSERT_NE(nullptr, record) << run.Log();
  EXPECT_EQ(run.Object(c2), record->GetParameterCurve());
  EXPECT_EQ(run.Object(c3), record->GetModelCurve());
  EXPECT_TRUE(run.IsUsed(c2));
  EXPECT_TRUE(run.IsUsed(c3));
  EXPECT_TRUE(run.IsUsed(f.patch));  // it carries the curves: no model object of its own
  const auto* modelOnly = run.As<WyrON142>(only3d);
  ASSERT_NE(nullptr, modelOnly);
  EXPECT_EQ(nullptr, modelOnly->GetParameterCurve());
  // Given in parameter space only: the model-space curve is its image on the patch.
  const auto* parameterOnly = run.As<WyrON142>(no3d);
  ASSERT_NE(nullptr, parameterOnly) << run.Log();
  EXPECT_EQ(run.Object(c2), parameterOnly->GetParameterCurve());
  const ON_Curve* image = parameterOnly->GetModelCurve();
  ASSERT_NE(nullptr, image);
  EXPECT_LT(image->PointAtStart().DistanceTo(f.At({0.1, 0.1})), 1e-9);
  EXPECT_LT(image->PointAtEnd().DistanceTo(f.At({0.9, 0.1})), 1e-9);
  EXPECT_LT(image->PointAt(image->Domain().Mid()).DistanceTo(f.At({0.5, 0.1})), 1e-6);
  EXPECT_EQ(nullptr, run.Object(neither));
  EXPECT_EQ(nullptr, run.Object(onLine));
  EXPECT_TRUE(Contains(run.Log(), "ERROR: Entity::142 has not curve3d.\n")) << run.Log();
  EXPECT_TRUE(Contains(run.Log(), "ERROR: Surface-entity of entity::142 is not ON_Surface\n")) << run.Log();
}

// A model-space curve that lies away from the image of its parameter curve: where the file prefers
// the parameter curve (PREF 1) the edge follows the image; otherwise the file's curve stays, and
// where the file prefers the model-space curve (PREF 2) the parameter curve is not kept (the edge
// finds its own from the model-space curve). Both curves are consumed either way.
TEST(IgesBrepEntities, CurveOnSurfaceWhoseModelCurveLiesElsewhere) {
  const struct {
    int preference;
    bool followsImage;
    bool keepsParameterCurve;
  } cases[] = {{0, false, true}, {1, true, true}, {2, false, false}, {3, false, true}};
  for (const auto& c : cases) {
    PatchFile f;
    const int c2 = f.LineUV({0.1, 0.1}, {0.9, 0.1});
    const int elsewhere = f.file.Add(110, "1.,1.,5.,9.,1.,5.;");  // 5 above the patch
    const int curve = f.file.Add(142, "0," + P(f.patch) + "," + P(c2) + "," + P(elsewhere) + "," +
                                          std::to_string(c.preference) + ";");
    Conversion run(f.file.Text());
    const auto* record = run.As<WyrON142>(curve);
    ASSERT_NE(nullptr, record) << run.Log();
    EXPECT_EQ(c.keepsParameterCurve ? run.Object(c2) : nullptr, record->GetParameterCurve()) << c.preference;
    EXPECT_TRUE(run.IsUsed(c2)) << c.preference;
    const ON_Curve* model = record->GetModelCurve();
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(c.followsImage, model != run.Object(elsewhere)) << c.preference;
    const ON_3dPoint start = c.followsImage ? f.At({0.1, 0.1}) : ON_3dPoint(1, 1, 5);
    EXPECT_LT(model->PointAtStart().DistanceTo(start), 1e-9) << c.preference;
    EXPECT_TRUE(run.IsUsed(elsewhere)) << c.preference;
  }
}

// A trimmed surface whose parameter-space curves trace another square than its model-space curves:
// the file's preference decides which of them bounds the face (the parameter curves for PREF 1,
// the model-space curves for PREF 2).
TEST(IgesBrepEntities, TrimmedSurfaceBoundedByThePreferredCurves) {
  const struct {
    int preference;
    double area;
  } cases[] = {{1, 25.0}, {2, 36.0}};
  for (const auto& c : cases) {
    PatchFile f;
    const std::vector<UV> model = Square(0.2, 0.2, 0.8, 0.8), parameter = Square(0.1, 0.1, 0.6, 0.6);
    std::vector<int> curves3d, curves2d;
    for (size_t i = 0; i < model.size(); ++i) {
      curves3d.push_back(f.Line3d(model[i], model[(i + 1) % model.size()]));
      curves2d.push_back(f.LineUV(parameter[i], parameter[(i + 1) % parameter.size()]));
    }
    const int boundary = f.file.Add(142, "0," + P(f.patch) + "," + P(f.Composite(curves2d)) + "," +
                                             P(f.Composite(curves3d)) + "," + std::to_string(c.preference) + ";");
    const int trimmed = f.file.Add(144, P(f.patch) + ",1,0," + P(boundary) + ";");
    Conversion run(f.file.Text());
    const auto* brep = run.As<ON_Brep>(trimmed);
    ASSERT_NE(nullptr, brep) << c.preference << "\n" << run.Log();
    EXPECT_TRUE(brep->IsValid()) << c.preference << "\n" << ValidityLog(*brep);
    ASSERT_EQ(1, brep->m_F.Count()) << c.preference;
    EXPECT_NEAR(c.area, brep_area::FaceArea(brep->m_F[0]), 1e-6 * c.area) << c.preference;
  }
}

// A trimmed surface whose parameter-space boundary is one closed polyline (copious data) while its
// model-space boundary is a composite of four lines: one parameter-space piece cannot be paired
// with four model-space pieces until it is cut where they meet. Whatever the file prefers, the face
// is the square, with an edge for each line.
TEST(IgesBrepEntities, TrimmedSurfaceWhoseParameterCurveIsOnePieceAgainstSeveral) {
  for (const int preference : {0, 1, 2}) {
    PatchFile f;
    const std::vector<UV> square = Square(0.2, 0.2, 0.8, 0.8);
    std::vector<int> lines;
    std::string polyline = "1,5,0.";
    for (size_t i = 0; i <= square.size(); ++i) {
      const UV& p = square[i % square.size()];
      polyline += "," + N(p.u) + "," + N(p.v);
      if (i < square.size()) lines.push_back(f.Line3d(p, square[(i + 1) % square.size()]));
    }
    IgesDirectory linearPath;
    linearPath.form = 11;
    const int pcurve = f.file.Add(106, polyline + ";", linearPath);
    const int boundary = f.file.Add(142, "0," + P(f.patch) + "," + P(pcurve) + "," + P(f.Composite(lines)) + "," +
                                             std::to_string(preference) + ";");
    const int trimmed = f.file.Add(144, P(f.patch) + ",1,0," + P(boundary) + ";");
    Conversion run(f.file.Text());
    const auto* brep = run.As<ON_Brep>(trimmed);
    ASSERT_NE(nullptr, brep) << preference << "\n" << run.Log();
    EXPECT_TRUE(brep->IsValid()) << preference << "\n" << ValidityLog(*brep);
    ASSERT_EQ(1, brep->m_F.Count()) << preference;
    EXPECT_NEAR(36.0, brep_area::FaceArea(brep->m_F[0]), 1e-6 * 36.0) << preference;
    EXPECT_EQ(4, brep->m_E.Count()) << preference;
    EXPECT_TRUE(run.IsUsed(pcurve)) << preference;
  }
}

// A trimmed surface whose model-space boundary runs over a corner of its parameter-space boundary in
// one piece (a polyline round the corner, then two lines) while the parameter-space boundary is four
// lines: the model-space piece is cut at the corner, and each side of the square gets its edge.
TEST(IgesBrepEntities, TrimmedSurfaceWhoseModelCurveRunsOverAJointInOnePiece) {
  PatchFile f;
  const std::vector<UV> square = Square(0.2, 0.2, 0.8, 0.8);
  std::vector<int> lines2d;
  for (size_t i = 0; i < square.size(); ++i) lines2d.push_back(f.LineUV(square[i], square[(i + 1) % square.size()]));
  std::string corner = "2,3";  // points (x, y, z) round the first corner of the square
  for (int i = 0; i < 3; ++i) {
    const ON_3dPoint p = f.At(square[i]);
    corner += "," + N(p.x) + "," + N(p.y) + ",0.";
  }
  IgesDirectory linearPath;
  linearPath.form = 12;
  const int roundCorner = f.file.Add(106, corner + ";", linearPath);
  const int model = f.Composite({roundCorner, f.Line3d(square[2], square[3]), f.Line3d(square[3], square[0])});
  const int boundary = f.file.Add(142, "0," + P(f.patch) + "," + P(f.Composite(lines2d)) + "," + P(model) + ",0;");
  const int trimmed = f.file.Add(144, P(f.patch) + ",1,0," + P(boundary) + ";");
  Conversion run(f.file.Text());
  const auto* brep = run.As<ON_Brep>(trimmed);
  ASSERT_NE(nullptr, brep) << run.Log();
  EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
  ASSERT_EQ(1, brep->m_F.Count());
  EXPECT_NEAR(36.0, brep_area::FaceArea(brep->m_F[0]), 1e-6 * 36.0);
  EXPECT_EQ(4, brep->m_E.Count());
}

TEST(IgesBrepEntities, BoundaryCurvesAreCopiedAndChainedWithTheirSense) {
  // A triangle whose second side is written backwards and marked with sense 2.
  PatchFile f;
  const int a = f.Line3d({0.1, 0.1}, {0.9, 0.1});
  const int b = f.Line3d({0.5, 0.9}, {0.9, 0.1});
  const int c = f.Line3d({0.5, 0.9}, {0.1, 0.1});
  const int boundary =
      f.file.Add(141, "1,0," + P(f.patch) + ",3," + P(a) + ",1,0," + P(b) + ",2,0," + P(c) + ",1,0;");
  Conversion run(f.file.Text());
  const auto* group = run.As<WyrONGroup>(boundary);
  ASSERT_NE(nullptr, group) << run.Log();
  ASSERT_EQ(3, group->ObjectCount());
  std::vector<const ON_Curve*> chain;
  for (int i = 0; i < 3; ++i) {
    const auto* record = WyrON142::Cast(group->Object(i));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(nullptr, record->GetParameterCurve());
    chain.push_back(record->GetModelCurve());
    for (int e : {a, b, c}) EXPECT_NE(run.Object(e), record->GetModelCurve());  // copies
  }
  for (size_t i = 0; i < 3; ++i) EXPECT_LT(chain[i]->PointAtEnd().DistanceTo(chain[(i + 1) % 3]->PointAtStart()), 1e-12) << i;
  // The entity itself keeps its direction; its copy runs the other way.
  const auto* written = ON_Curve::Cast(run.Object(b));
  EXPECT_EQ(f.At({0.5, 0.9}), written->PointAtStart());
  bool reversedCopy = false;
  for (const ON_Curve* copy : chain)
    reversedCopy = reversedCopy || (copy->PointAtStart() == written->PointAtEnd() && copy->PointAtEnd() == written->PointAtStart());
  EXPECT_TRUE(reversedCopy);
  for (int e : {a, b, c}) EXPECT_TRUE(run.IsUsed(e));
}

TEST(IgesBrepEntities, TrimmedSurfaceWithAHole) {
  struct Case {
    const char* name;
    bool pcurves;
  } cases[] = {{"parameter curves given", true}, {"parameter curves fitted", false}};
  for (const Case& c : cases) {
    PatchFile f;
    const int outer = f.CurveOnSurface(Square(0.1, 0.1, 0.9, 0.9), c.pcurves);
    const int hole = f.CurveOnSurface(Square(0.3, 0.3, 0.5, 0.5), c.pcurves);
    const int trimmed = f.file.Add(144, P(f.patch) + ",1,1," + P(outer) + "," + P(hole) + ";");
    Conversion run(f.file.Text());
    const auto* brep = run.As<ON_Brep>(trimmed);
    ASSERT_NE(nullptr, brep) << c.name << "\n" << run.Log();
    EXPECT_TRUE(brep->IsValid()) << c.name << "\n" << ValidityLog(*brep);
    ASSERT_EQ(1, brep->m_F.Count()) << c.name;
    const ON_BrepFace& face = brep->m_F[0];
    ASSERT_EQ(2, face.LoopCount()) << c.name;
    const ON_BrepLoop& first = brep->m_L[face.m_li[0]];
    EXPECT_EQ(ON_BrepLoop::outer, first.m_type) << c.name;
    EXPECT_NEAR(0.1, first.m_pbox.m_min.x, 1e-6) << c.name;
    EXPECT_NEAR(0.9, first.m_pbox.m_max.y, 1e-6) << c.name;
    EXPECT_EQ(ON_BrepLoop::inner, brep->m_L[face.m_li[1]].m_type) << c.name;
    EXPECT_EQ(8, brep->m_E.Count()) << c.name;
    for (int p : {f.patch, outer, hole}) EXPECT_TRUE(run.IsUsed(p)) << c.name;
    EXPECT_EQ("", run.Log()) << c.name;
  }
}

// A square whose parameter-space curves are written as a composite with its third side starting a
// little off the second side's end (the model-space curves meet). On a patch 10 long in u and 0.1
// in v, the same miss of 0.02 in (u, v) is 0.002 on the surface across v, which the boundary's size
// and the file's precision make a meeting, and 0.2 across u, a real gap that refuses the boundary.
TEST(IgesBrepEntities, TrimmedSurfaceWhoseParameterCurvesMissEachOther) {
  const struct {
    const char* name;
    double sizeV;
    UV miss;
    bool made;
  } cases[] = {
      {"a miss of 0.0005 in u, 0.005 on the surface", 10.0, {5e-4, 0.0}, true},
      {"a miss of 0.02 in v, 0.002 on the surface", 0.1, {0.0, 0.02}, true},
      {"a miss of 0.02 in u, 0.2 on the surface", 0.1, {0.02, 0.0}, false},
  };
  for (const auto& c : cases) {
    PatchFile f(10.0, c.sizeV);
    const std::vector<UV> square = Square(0.1, 0.1, 0.9, 0.9);
    std::vector<int> curves3d, curves2d;
    for (size_t i = 0; i < 4; ++i) {
      UV a = square[i];
      const UV b = square[(i + 1) % 4];
      if (i == 2) a = {a.u + c.miss.u, a.v + c.miss.v};
      curves3d.push_back(f.Line3d(square[i], b));
      curves2d.push_back(f.LineUV(a, b));
    }
    const int boundary = f.file.Add(
        142, "0," + P(f.patch) + "," + P(f.Composite(curves2d)) + "," + P(f.Composite(curves3d)) + ",1;");
    const int trimmed = f.file.Add(144, P(f.patch) + ",1,0," + P(boundary) + ";");
    Conversion run(f.file.Text());
    const auto* brep = run.As<ON_Brep>(trimmed);
    EXPECT_EQ(c.made, brep != nullptr) << c.name << "\n" << run.Log();
    if (!c.made) {
      EXPECT_TRUE(Contains(run.Log(), "ERROR: Can not make loop for Entity::144\n")) << c.name << "\n" << run.Log();
      continue;
    }
    if (!brep) continue;
    EXPECT_TRUE(brep->IsValid()) << c.name << "\n" << ValidityLog(*brep);
    ASSERT_EQ(1, brep->m_F.Count()) << c.name;
    EXPECT_EQ(4, brep->m_E.Count()) << c.name;
    // The ends meet halfway: the loop is the square within the miss.
    const ON_BoundingBox box = brep->m_L[brep->m_F[0].m_li[0]].m_pbox;
    const double within = std::max(c.miss.u, c.miss.v);
    EXPECT_NEAR(0.1, box.m_min.x, within) << c.name;
    EXPECT_NEAR(0.9, box.m_max.y, within) << c.name;
  }
}

// A face 4 degrees wide on a surface of revolution (a cylinder of radius 10 about the z axis),
// from 2 to 8 up its straight profile, whose parameter curves give the angle either in degrees or in
// radians: the narrow range fits the surface's angle domain in either unit, and the model-space
// curves tell which it is.
TEST(IgesBrepEntities, TrimmedSurfaceWhoseParameterCurvesGiveAnglesInDegrees) {
  const double radius = 10.0, a0 = 1.0, a1 = 5.0;  // degrees
  const double expected = radius * (a1 - a0) * ON_PI / 180.0 * 6.0;
  for (const bool inDegrees : {true, false}) {
    IgesTestFile file;
    const int axis = file.Add(110, "0.,0.,0.,0.,0.,1.;");
    const int profile = file.Add(110, N(radius) + ",0.,0.," + N(radius) + ",0.,10.;");
    const int surface = file.Add(120, P(axis) + "," + P(profile) + ",0.," + N(2.0 * ON_PI) + ";");
    const auto at = [&](double degrees) {
      const double a = degrees * ON_PI / 180.0;
      return N(radius * std::cos(a)) + "," + N(radius * std::sin(a));
    };
    const auto line3d = [&](double degrees, double z0, double z1) {
      return file.Add(110, at(degrees) + "," + N(z0) + "," + at(degrees) + "," + N(z1) + ";");
    };
    const int bottom = file.Add(100, "2.,0.,0.," + at(a0) + "," + at(a1) + ";");
    const int top = file.Add(100, "8.,0.,0.," + at(a0) + "," + at(a1) + ";");
    const int up = line3d(a1, 2.0, 8.0), down = line3d(a0, 8.0, 2.0);
    const double unit = inDegrees ? 1.0 : ON_PI / 180.0;
    const auto lineUV = [&](double t0, double d0, double t1, double d1) {
      return file.Add(110, N(t0) + "," + N(d0 * unit) + ",0.," + N(t1) + "," + N(d1 * unit) + ",0.;");
    };
    const int c2 = file.Add(102, "4," + P(lineUV(0.2, a0, 0.2, a1)) + "," + P(lineUV(0.2, a1, 0.8, a1)) + "," +
                                     P(lineUV(0.8, a1, 0.8, a0)) + "," + P(lineUV(0.8, a0, 0.2, a0)) + ";");
    const int c3 = file.Add(102, "4," + P(bottom) + "," + P(up) + "," + P(top) + "," + P(down) + ";");
    const int boundary = file.Add(142, "0," + P(surface) + "," + P(c2) + "," + P(c3) + ",3;");
    const int trimmed = file.Add(144, P(surface) + ",1,0," + P(boundary) + ";");
    Conversion run(file.Text());
    const auto* brep = run.As<ON_Brep>(trimmed);
    ASSERT_NE(nullptr, brep) << inDegrees << "\n" << run.Log();
    EXPECT_TRUE(brep->IsValid()) << inDegrees << "\n" << ValidityLog(*brep);
    ASSERT_EQ(1, brep->m_F.Count()) << inDegrees;
    EXPECT_NEAR(expected, brep_area::FaceArea(brep->m_F[0]), 1e-6 * expected) << inDegrees;
  }
}

TEST(IgesBrepEntities, BoundedSurfaceOfTwoRegionsGivesTwoBreps) {
  PatchFile f;
  const int bounded = AddTwoRegionBoundedSurface(f, false);
  Conversion run(f.file.Text());
  const auto* group = run.As<WyrONGroup>(bounded);
  ASSERT_NE(nullptr, group) << run.Log();
  ASSERT_EQ(2, group->ObjectCount());
  for (int i = 0; i < 2; ++i) {
    const auto* brep = ON_Brep::Cast(group->Object(i));
    ASSERT_NE(nullptr, brep);
    EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
    EXPECT_EQ(1, brep->m_F.Count());
    EXPECT_EQ(1, brep->m_F[0].LoopCount());
    EXPECT_EQ(4, brep->m_E.Count());
  }
}

TEST(IgesBrepEntities, TrimmedSurfacesThatCannotBeMade) {
  struct Case {
    const char* name;
    std::string (*parameters)(PatchFile&);
    const char* message;
  } cases[] = {
      {"an outer boundary named (N1 = 1) but missing (PTO = 0)",
       [](PatchFile& f) { return P(f.patch) + ",1,0,0;"; }, "ERROR: Can not get outBoundary-entity of entity::144\n"},
      {"outer boundary not a curve on a surface",
       [](PatchFile& f) { return P(f.patch) + ",1,0," + P(f.Line3d({0, 0}, {1, 1})) + ";"; },
       "ERROR: outBoundary-entity of entity::144 is not entity::142\n"},
      {"an open boundary",
       [](PatchFile& f) {
         const int open = f.file.Add(142, "0," + P(f.patch) + ",0," + P(f.Line3d({0.1, 0.1}, {0.9, 0.1})) + ",0;");
         return P(f.patch) + ",1,0," + P(open) + ";";
       },
       "ERROR: Can not make loop for Entity::144\n"},
  };
  for (const Case& c : cases) {
    PatchFile f;
    const std::string parameters = c.parameters(f);
    const int trimmed = f.file.Add(144, parameters);
    Conversion run(f.file.Text());
    EXPECT_EQ(nullptr, run.Object(trimmed)) << c.name;
    EXPECT_TRUE(Contains(run.Log(), c.message)) << c.name << "\n" << run.Log();
  }
}

TEST(IgesBrepEntities, ShellFacesShareEdgesInASolid) {
  // The middle edge is used by both faces, the second face against its surface's normal. The solid
  // has two void shells.
  PatchFile f;
  const TwoSquareFaces squares(f, false);
  const auto& [vertices, edges, left, right, face1, face2, msbo] = squares;
  const int shell = f.file.Add(514, "2," + P(face1) + ",1," + P(face2) + ",0;", msbo);
  const int solid = f.file.Add(186, P(shell) + ",1,2,0,1,0,1;");
  Conversion run(f.file.Text());
  const auto* group = run.As<WyrONGroup>(solid);
  ASSERT_NE(nullptr, group) << run.Log();
  ASSERT_EQ(1, group->ObjectCount());
  const auto* brep = ON_Brep::Cast(group->Object(0));
  ASSERT_NE(nullptr, brep);
  EXPECT_EQ(run.Object(shell), brep);
  EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
  EXPECT_EQ(2, brep->m_F.Count());
  EXPECT_EQ(7, brep->m_E.Count());
  EXPECT_EQ(6, brep->m_V.Count());
  EXPECT_FALSE(brep->m_F[0].m_bRev);
  EXPECT_TRUE(brep->m_F[1].m_bRev);
  int shared = 0;
  for (int ei = 0; ei < brep->m_E.Count(); ++ei) {
    const ON_BrepEdge& edge = brep->m_E[ei];
    if (edge.TrimCount() != 2) continue;
    ++shared;
    const ON_BrepTrim& t0 = brep->m_T[edge.m_ti[0]];
    const ON_BrepTrim& t1 = brep->m_T[edge.m_ti[1]];
    EXPECT_NE(t0.m_bRev3d, t1.m_bRev3d);
    EXPECT_EQ(ON_BrepTrim::mated, t0.m_type);
  }
  EXPECT_EQ(1, shared);
  EXPECT_EQ("WARNING: Entity::186 contain more then 1 shell. It does not supported by OpenNURBS\n", run.Log());
  for (int p : {shell, face1, face2, left, right, edges, vertices}) EXPECT_TRUE(run.IsUsed(p)) << p;
}

// A face with an edge curve OpenNURBS does not accept is left out with a warning, and the faces
// beside it are kept: the second of two regions of a bounded surface; the second face of a shell,
// whose brep is built again without it; the second of two trimmed surfaces in a subfigure, whose
// instance places the first.
TEST(IgesBrepEntities, FacesThatAreNotValidAreLeftOut) {
  {
    PatchFile f;
    const auto trimmed = [&f](const std::vector<UV>& square, bool bad) {
      std::vector<int> curves3d, curves2d;
      for (size_t i = 0; i < 4; ++i) {
        const UV a = square[i], b = square[(i + 1) % 4];
        curves3d.push_back(bad && i == 1 ? f.LineWithNegativeWeights(a, b) : f.Line3d(a, b));
        curves2d.push_back(f.LineUV(a, b));
      }
      const int boundary = f.file.Add(
          142, "0," + P(f.patch) + "," + P(f.Composite(curves2d)) + "," + P(f.Composite(curves3d)) + ",0;");
      return f.file.Add(144, P(f.patch) + ",1,0," + P(boundary) + ";");
    };
    const int good = trimmed(Square(0.1, 0.1, 0.4, 0.4), false), bad = trimmed(Square(0.6, 0.6, 0.9, 0.9), true);
    IgesDirectory definition;
    definition.status = 20201;
    const int subfigure = f.file.Add(308, "0,5HPARTS,2," + P(good) + "," + P(bad) + ";", definition);
    f.file.Add(408, P(subfigure) + ",0.,0.,0.,1.;");
    Import run(f.file.Text());
    ASSERT_EQ(1, run.result) << run.Log();
    EXPECT_EQ("WARNING: Face of entity::144 is not valid for OpenNURBS: it is left out\n", run.Log());
    ASSERT_EQ(1, run.ObjectCount());
    const auto* brep = ON_Brep::Cast(run.Object(0));
    ASSERT_NE(nullptr, brep);
    EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
    EXPECT_NEAR(0.4, brep->m_L[0].m_pbox.m_max.x, 1e-6);  // the first square
  }
  {
    PatchFile f;
    const int bounded = AddTwoRegionBoundedSurface(f, true);
    Conversion run(f.file.Text());
    const auto* group = run.As<WyrONGroup>(bounded);
    ASSERT_NE(nullptr, group) << run.Log();
    ASSERT_EQ(1, group->ObjectCount());
    const auto* brep = ON_Brep::Cast(group->Object(0));
    ASSERT_NE(nullptr, brep);
    EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
    EXPECT_NEAR(0.4, brep->m_L[0].m_pbox.m_max.x, 1e-6);  // the first region
    EXPECT_EQ("WARNING: Face of entity::143 is not valid for OpenNURBS: it is left out\n", run.Log());
  }
  {
    PatchFile f;
    const TwoSquareFaces squares(f, true);
    const int shell = f.file.Add(514, "2," + P(squares.face1) + ",1," + P(squares.face2) + ",1;", squares.msbo);
    Conversion run(f.file.Text());
    const auto* brep = run.As<ON_Brep>(shell);
    ASSERT_NE(nullptr, brep) << run.Log();
    EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
    ASSERT_EQ(1, brep->m_F.Count());
    EXPECT_EQ(4, brep->m_E.Count());
    EXPECT_NEAR(0.5, brep->m_L[0].m_pbox.m_max.x, 1e-6);  // the left face
    EXPECT_EQ("WARNING: Face of entity::514 is not valid for OpenNURBS: it is left out\n", run.Log());
  }
}

TEST(IgesBrepEntities, ObjectsNoEntityConsumedBecomeWhatAModelHolds) {
  // A face in no shell, a curve on a surface and a boundary in no trimmed surface, a loop in no
  // face: the model gets a one-face brep, the curves, and no loop edges.
  PatchFile f;
  IgesDirectory msbo;
  msbo.form = 1;
  const UV v[3] = {{0.1, 0.1}, {0.9, 0.1}, {0.1, 0.7}};
  std::string vertexList = "3", edgeList = "3", loopText = "3";
  for (const UV& p : v) vertexList += "," + N(f.At(p).x) + "," + N(f.At(p).y) + ",0.";
  const int vertices = f.file.Add(502, vertexList + ";", msbo);
  for (int i = 0; i < 3; ++i)
    edgeList += "," + P(f.Line3d(v[i], v[(i + 1) % 3])) + "," + P(vertices) + "," + std::to_string(i + 1) + "," +
                P(vertices) + "," + std::to_string((i + 1) % 3 + 1);
  const int edges = f.file.Add(504, edgeList + ";", msbo);
  for (int i = 0; i < 3; ++i) loopText += ",0," + P(edges) + "," + std::to_string(i + 1) + ",1,0";
  const int loop = f.file.Add(508, loopText + ";", msbo);
  f.file.Add(510, P(f.patch) + ",1,1," + P(loop) + ";", msbo);
  f.file.Add(508, "1,0," + P(edges) + ",1,1,0;", msbo);  // a loop in no face
  f.CurveOnSurface({{0.2, 0.8}, {0.8, 0.8}, {0.8, 0.9}}, true);
  const int a = f.Line3d({0.5, 0.5}, {0.6, 0.5});
  const int b = f.Line3d({0.6, 0.5}, {0.6, 0.6});
  f.file.Add(141, "1,0," + P(f.patch) + ",2," + P(a) + ",1,0," + P(b) + ",1,0;");
  Import run(f.file.Text());
  ASSERT_EQ(1, run.result) << run.Log();
  EXPECT_EQ("WARNING: Entity::508 is not in any face: its edges are left out\n", run.Log());
  int breps = 0, curves = 0;
  for (int i = 0; i < run.ObjectCount(); ++i) {
    const ON_Object* object = run.Object(i);
    if (const auto* brep = ON_Brep::Cast(object)) {
      ++breps;
      EXPECT_EQ(1, brep->m_F.Count());
      EXPECT_EQ(3, brep->m_E.Count());
      EXPECT_TRUE(brep->IsValid()) << ValidityLog(*brep);
    } else {
      EXPECT_NE(nullptr, ON_Curve::Cast(object)) << object->ClassId()->ClassName();
      ++curves;
    }
  }
  EXPECT_EQ(1, breps);
  EXPECT_EQ(3, curves);  // the closed polygon of the curve on the surface and the boundary's two sides
  EXPECT_EQ(1, run.model.m_group_table.Count());  // the boundary's curves
  // The model is written whole.
  const std::string target = run.scratch.Path("lone.3dm");
  ASSERT_EQ(1, WyrIGES::ConvertIGESTo3DM(CString(run.scratch.Path("test.igs").c_str()), CString(target.c_str())))
      << WyrIGES::GetError().GetString();
  ONX_Model written;
  ASSERT_TRUE(written.Read(target.c_str()));
  EXPECT_EQ(run.ObjectCount(), written.m_object_table.Count());
}

TEST(IgesBrepEntities, FilesOfAnotherSystem) {
  struct Counts {
    int faces, edges, vertices;
    int singular;  // singular trims
  };
  struct Case {
    const char* file;
    std::vector<Counts> breps;  // in the model's order
  } cases[] = {
      {"box_solid.igs", {{6, 12, 8, 0}}},
      {"cylinder_solid.igs", {{3, 3, 2, 0}}},
      {"cone_solid.igs", {{2, 2, 2, 1}}},
      // Trimmed surfaces: the lateral face stands alone, its seam one edge with a seam trim on each
      // side; each flat face lies on an unbounded plane and is a brep of its own bounded by one
      // circle.
      {"cylinder_trimmed.igs", {{1, 3, 2, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}}},
      {"cone_trimmed.igs", {{1, 2, 2, 1}, {1, 1, 1, 0}}},
  };
  for (const Case& c : cases) {
    std::ifstream in(std::string(WYR_TEST_DATA_DIR) + "/iges/" + c.file);
    ASSERT_TRUE(in) << c.file;
    std::stringstream text;
    text << in.rdbuf();
    Import run(text.str());
    std::vector<const ON_Brep*> breps;
    for (int i = 0; i < run.ObjectCount(); ++i)
      if (const auto* brep = ON_Brep::Cast(run.Object(i))) breps.push_back(brep);
    ASSERT_EQ(c.breps.size(), breps.size()) << c.file << "\n" << run.Log();
    for (size_t b = 0; b < breps.size(); ++b) {
      const ON_Brep* brep = breps[b];
      const Counts& expected = c.breps[b];
      EXPECT_TRUE(brep->IsValid()) << c.file << " " << b << "\n" << ValidityLog(*brep);
      EXPECT_EQ(expected.faces, brep->m_F.Count()) << c.file << " " << b;
      EXPECT_EQ(expected.edges, brep->m_E.Count()) << c.file << " " << b;
      EXPECT_EQ(expected.vertices, brep->m_V.Count()) << c.file << " " << b;
      int singular = 0, boundary = 0, seam = 0;
      for (int ti = 0; ti < brep->m_T.Count(); ++ti) {
        singular += brep->m_T[ti].m_type == ON_BrepTrim::singular;
        boundary += brep->m_T[ti].m_type == ON_BrepTrim::boundary;
        seam += brep->m_T[ti].m_type == ON_BrepTrim::seam;
      }
      EXPECT_EQ(expected.singular, singular) << c.file << " " << b;
      // A lone face's trims are boundary trims, but for the two seam trims of its one seam edge on
      // a closed surface.
      if (expected.faces == 1) {
        EXPECT_EQ(brep->m_T.Count() - singular - seam, boundary) << c.file << " " << b;
        EXPECT_TRUE(seam == 0 || seam == 2) << c.file << " " << b;
      }
      if (expected.faces > 1) {
        EXPECT_TRUE(brep->IsSolid()) << c.file;
      }
    }
  }
}

TEST(IgesBrepEntities, SolidsOfNestedSubfiguresAppearOnlyWhereInstancesPlaceThem) {
  // As another system writes an assembly: a one-face solid, flagged independent, in an unnamed
  // subfigure (an empty Hollerith string), placed by an instance inside a second subfigure, which
  // two instances place with rotation matrices. The solid is a part of the definitions only: the
  // model gets one brep per outer instance, none where the definition lies.
  PatchFile f;
  IgesDirectory msbo;
  msbo.form = 1;
  const UV v[4] = {{0.1, 0.1}, {0.9, 0.1}, {0.9, 0.9}, {0.1, 0.9}};
  std::string vertexList = "4", edgeList = "4", loopText = "4";
  for (const UV& p : v) vertexList += "," + N(f.At(p).x) + "," + N(f.At(p).y) + ",0.";
  const int vertices = f.file.Add(502, vertexList + ";", msbo);
  for (int i = 0; i < 4; ++i)
    edgeList += "," + P(f.Line3d(v[i], v[(i + 1) % 4])) + "," + P(vertices) + "," + std::to_string(i + 1) + "," +
                P(vertices) + "," + std::to_string((i + 1) % 4 + 1);
  const int edges = f.file.Add(504, edgeList + ";", msbo);
  for (int i = 0; i < 4; ++i) loopText += ",0," + P(edges) + "," + std::to_string(i + 1) + ",1,0";
  const int loop = f.file.Add(508, loopText + ";", msbo);
  const int face = f.file.Add(510, P(f.patch) + ",1,1," + P(loop) + ";", msbo);
  const int shell = f.file.Add(514, "1," + P(face) + ",1;", msbo);
  const int solid = f.file.Add(186, P(shell) + ",1,0;", msbo);
  IgesDirectory definition;  // logically dependent, a definition
  definition.status = 20201;
  const int unnamed = f.file.Add(308, "0,0H,1," + P(solid) + ";", definition);
  // The inner instance is physically dependent; it is shifted 5 along z, and its matrix turns it a
  // quarter about z and moves it 20 along x.
  IgesDirectory inner;
  inner.status = 10001;
  inner.transformation = f.file.Add(124, "0.,-1.,0.,20.,1.,0.,0.,0.,0.,0.,1.,0.;");
  const int placed = f.file.Add(408, P(unnamed) + ",0.,0.,5.,1.;", inner);
  const int assembly = f.file.Add(308, "1,8HASSEMBLY,1," + P(placed) + ";", definition);
  struct Instance {
    const char* matrix;  // a half turn about z and a shift
    ON_BoundingBox expected;
  } instances[] = {
      {"-1.,0.,0.,100.,0.,-1.,0.,0.,0.,0.,1.,0.;", ON_BoundingBox(ON_3dPoint(81, -9, 5), ON_3dPoint(89, -1, 5))},
      {"-1.,0.,0.,0.,0.,-1.,0.,200.,0.,0.,1.,0.;", ON_BoundingBox(ON_3dPoint(-19, 191, 5), ON_3dPoint(-11, 199, 5))},
  };
  for (const Instance& instance : instances) {
    IgesDirectory outer;
    outer.status = 1;
    outer.transformation = f.file.Add(124, instance.matrix);
    f.file.Add(408, P(assembly) + ",0.,0.,0.,1.;", outer);
  }
  Import run(f.file.Text());
  ASSERT_EQ(1, run.result) << run.Log();
  EXPECT_EQ("", run.Log());
  ASSERT_EQ(2, run.ObjectCount());
  for (int i = 0; i < 2; ++i) {
    const auto* brep = ON_Brep::Cast(run.Object(i));
    ASSERT_NE(nullptr, brep) << i;
    EXPECT_TRUE(brep->IsValid()) << i << "\n" << ValidityLog(*brep);
    EXPECT_EQ(1, brep->m_F.Count()) << i;
    ON_BoundingBox box;  // of the face's corners (a brep's own box holds its whole surface)
    for (int vi = 0; vi < brep->m_V.Count(); ++vi) box.Set(brep->m_V[vi].point, box.IsValid());
    const ON_BoundingBox& expected = instances[i].expected;
    EXPECT_LT(box.m_min.DistanceTo(expected.m_min), 1e-9) << i;
    EXPECT_LT(box.m_max.DistanceTo(expected.m_max), 1e-9) << i;
  }
}
