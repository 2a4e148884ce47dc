#include <gtest/gtest.h>

#include <vector>

#include "ShapeParts.h"

namespace {

// A shape of the given type, part starts and vertices (x = index, y = 10 x index, z = 100 x index
// when withZ).
struct TestShape {
  TestShape(int type, std::vector<int> starts, int vertices, bool withZ) : partStarts(std::move(starts)) {
    for (int i = 0; i < vertices; ++i) {
      x.push_back(i);
      y.push_back(10.0 * i);
      z.push_back(100.0 * i);
    }
    shape.nSHPType = type;
    shape.nParts = static_cast<int>(partStarts.size());
    shape.panPartStart = partStarts.empty() ? nullptr : partStarts.data();
    shape.nVertices = vertices;
    shape.padfX = x.data();
    shape.padfY = y.data();
    shape.padfZ = withZ ? z.data() : nullptr;
  }
  std::vector<int> partStarts;
  std::vector<double> x, y, z;
  SHPObject shape{};
};

std::vector<std::vector<double>> PartXs(const ON_ClassArray<ON_Polyline>& parts) {
  std::vector<std::vector<double>> xs;
  for (int i = 0; i < parts.Count(); ++i) {
    xs.emplace_back();
    for (int k = 0; k < parts[i].Count(); ++k) xs.back().push_back(parts[i][k].x);
  }
  return xs;
}

}  // namespace

TEST(ShapePartsTest, VerticesSplitAtTheNextPartsStart) {
  struct Case {
    const char* name;
    std::vector<int> starts;
    int vertices;
    std::vector<std::vector<double>> parts;
  } cases[] = {
      {"one part", {0}, 3, {{0, 1, 2}}},
      {"no parts listed", {}, 2, {{0, 1}}},
      {"three parts", {0, 2, 3}, 5, {{0, 1}, {2}, {3, 4}}},
      {"a repeated start stops the split", {0, 2, 2, 3}, 5, {{0, 1}, {2, 3, 4}}},
      {"a start beyond the vertices is never reached", {0, 9}, 3, {{0, 1, 2}}},
      {"no vertices: one empty part", {0}, 0, {{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestShape shape(SHPT_ARC, c.starts, c.vertices, false);
    ON_ClassArray<ON_Polyline> parts;
    SplitShapeParts(shape.shape, parts);
    EXPECT_EQ(PartXs(parts), c.parts);
  }
}

TEST(ShapePartsTest, TheShapeTypeChoosesTheOutput) {
  struct Case {
    int type;
    int points, polylines, rings;
  } cases[] = {
      {SHPT_POINT, 4, 0, 0},    {SHPT_MULTIPOINT, 4, 0, 0}, {SHPT_POINTZ, 4, 0, 0},  {SHPT_MULTIPOINTZ, 4, 0, 0},
      {SHPT_POINTM, 4, 0, 0},   {SHPT_MULTIPOINTM, 4, 0, 0}, {SHPT_ARC, 0, 2, 0},    {SHPT_ARCZ, 0, 2, 0},
      {SHPT_ARCM, 0, 2, 0},     {SHPT_POLYGON, 0, 0, 2},    {SHPT_POLYGONZ, 0, 0, 2}, {SHPT_POLYGONM, 0, 0, 2},
      {SHPT_MULTIPATCH, 0, 0, 2}, {SHPT_NULL, 0, 0, 0},     {2, 0, 0, 0},            {99, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TestShape shape(c.type, {0, 2}, 4, true);
    ON_3dPointArray points;
    ON_ClassArray<ON_Polyline> polylines, rings;
    AddShapeToObjects(shape.shape, points, polylines, rings);
    EXPECT_EQ(points.Count(), c.points);
    EXPECT_EQ(polylines.Count(), c.polylines);
    EXPECT_EQ(rings.Count(), c.rings);
    if (c.points) {
      EXPECT_EQ(points[3], ON_3dPoint(3, 30, 300));
    }
  }
  TestShape flat(SHPT_ARC, {0}, 2, false);
  ON_3dPointArray points;
  ON_ClassArray<ON_Polyline> polylines, rings;
  AddShapeToObjects(flat.shape, points, polylines, rings);
  ASSERT_EQ(polylines.Count(), 1);
  EXPECT_EQ(polylines[0][1], ON_3dPoint(1, 10, 0));
}

TEST(ShapePartsTest, MultipatchStripsAndFansGiveOneRingPerTriangle) {
  // Five vertices per part, x = vertex index; parts: strip, fan, outer ring, strip of two points.
  TestShape shape(SHPT_MULTIPATCH, {0, 5, 10, 15}, 17, true);
  int types[4] = {SHPP_TRISTRIP, SHPP_TRIFAN, SHPP_OUTERRING, SHPP_TRISTRIP};
  shape.shape.panPartType = types;
  ON_3dPointArray points;
  ON_ClassArray<ON_Polyline> polylines, rings;
  AddShapeToObjects(shape.shape, points, polylines, rings);
  EXPECT_EQ(PartXs(rings), (std::vector<std::vector<double>>{{0, 1, 2, 0},
                                                             {2, 1, 3, 2},
                                                             {2, 3, 4, 2},
                                                             {5, 6, 7, 5},
                                                             {5, 7, 8, 5},
                                                             {5, 8, 9, 5},
                                                             {10, 11, 12, 13, 14}}));
  // A repeated part start joins two parts: the type of the part that starts the run counts.
  TestShape joined(SHPT_MULTIPATCH, {0, 3, 3}, 6, false);
  int joinedTypes[3] = {SHPP_RING, SHPP_TRIFAN, SHPP_RING};
  joined.shape.panPartType = joinedTypes;
  ON_ClassArray<ON_Polyline> joinedRings;
  AddShapeToObjects(joined.shape, points, polylines, joinedRings);
  EXPECT_EQ(PartXs(joinedRings), (std::vector<std::vector<double>>{{0, 1, 2}, {3, 4, 5, 3}}));
  // No parts listed: the one part of all vertices has no type of its own and stays a ring.
  TestShape partless(SHPT_MULTIPATCH, {}, 4, false);
  int noTypes[1] = {SHPP_TRISTRIP};
  partless.shape.panPartType = noTypes;
  ON_ClassArray<ON_Polyline> partlessRings;
  AddShapeToObjects(partless.shape, points, polylines, partlessRings);
  EXPECT_EQ(PartXs(partlessRings), (std::vector<std::vector<double>>{{0, 1, 2, 3}}));
}
