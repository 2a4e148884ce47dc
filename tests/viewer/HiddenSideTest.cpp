#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <array>
#include <vector>

#include "HiddenSide.h"
#include "MeshToDisplayPolyData.h"
#include "TestMeshes.h"

namespace {

using Face = std::vector<vtkIdType>;

struct Surface {
  std::vector<std::array<float, 3>> points;
  std::vector<Face> faces;
};

// A unit cube at x, its six faces turned outward as quads.
Surface QuadCube(float x = 0) {
  Surface cube;
  for (int i = 0; i < 8; ++i)
    cube.points.push_back({x + static_cast<float>((i & 1) ^ ((i >> 1) & 1)), static_cast<float>((i >> 1) & 1),
                           static_cast<float>(i >> 2)});
  cube.faces = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
  return cube;
}

// The same cube with each quad split into two triangles.
Surface TriangleCube(float x = 0) {
  Surface cube = QuadCube(x);
  std::vector<Face> triangles;
  for (const Face& q : cube.faces) {
    triangles.push_back({q[0], q[1], q[2]});
    triangles.push_back({q[0], q[2], q[3]});
  }
  cube.faces = triangles;
  return cube;
}

Surface InsideOut(Surface surface) {
  for (Face& face : surface.faces) std::reverse(face.begin(), face.end());
  return surface;
}

// Both surfaces in one, the second's points numbered after the first's.
Surface Both(const Surface& a, Surface b) {
  Surface both = a;
  const auto offset = static_cast<vtkIdType>(a.points.size());
  both.points.insert(both.points.end(), b.points.begin(), b.points.end());
  for (Face& face : b.faces) {
    for (vtkIdType& id : face) id += offset;
    both.faces.push_back(face);
  }
  return both;
}

vtkSmartPointer<vtkPolyData> PolyDataOf(const Surface& surface) {
  vtkNew<vtkPoints> points;
  points->SetDataTypeToFloat();
  for (const auto& p : surface.points) points->InsertNextPoint(p[0], p[1], p[2]);
  vtkNew<vtkCellArray> polygons;
  for (const Face& face : surface.faces) polygons->InsertNextCell(static_cast<vtkIdType>(face.size()), face.data());
  auto data = vtkSmartPointer<vtkPolyData>::New();
  data->SetPoints(points);
  data->SetPolys(polygons);
  return data;
}

}  // namespace

TEST(HiddenSideTest, OnlyClosedSurfacesTurnedOneWayHideASide) {
  Surface flipped = TriangleCube();
  std::reverse(flipped.faces[3].begin(), flipped.faces[3].end());
  Surface open = TriangleCube();
  open.faces.resize(10);
  Surface twice = TriangleCube();
  twice.faces.push_back(twice.faces[0]);  // three faces along an edge, two of them the same way
  Surface withCollapsedFace = TriangleCube();
  withCollapsedFace.faces.push_back({0, 0, 6});
  withCollapsedFace.faces.push_back({1, 2, 1});
  Surface flatFold;  // two triangles back to back: closed, but enclosing nothing
  flatFold.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  flatFold.faces = {{0, 1, 2}, {0, 2, 1}};

  struct Case {
    const char* what;
    vtkSmartPointer<vtkPolyData> data;
    HiddenSide hidden;
  } cases[] = {
      {"closed cube of triangles", PolyDataOf(TriangleCube()), HiddenSide::Back},
      {"closed cube of quads", PolyDataOf(QuadCube()), HiddenSide::Back},
      {"cube turned inside out", PolyDataOf(InsideOut(TriangleCube())), HiddenSide::Front},
      {"two cubes apart", PolyDataOf(Both(TriangleCube(), QuadCube(3))), HiddenSide::Back},
      {"two cubes apart, both inside out", PolyDataOf(InsideOut(Both(TriangleCube(), QuadCube(3)))), HiddenSide::Front},
      {"two cubes apart, one inside out", PolyDataOf(Both(TriangleCube(), InsideOut(QuadCube(3)))), HiddenSide::None},
      {"collapsed faces beside a closed cube", PolyDataOf(withCollapsedFace), HiddenSide::Back},
      {"one face turned against its neighbours", PolyDataOf(flipped), HiddenSide::None},
      {"open box", PolyDataOf(open), HiddenSide::None},
      {"a face twice", PolyDataOf(twice), HiddenSide::None},
      {"surface folded flat", PolyDataOf(flatFold), HiddenSide::None},
      {"no faces", vtkSmartPointer<vtkPolyData>::New(), HiddenSide::None},
  };
  for (const Case& c : cases) EXPECT_EQ(FindHiddenSide(c.data), c.hidden) << c.what;
  EXPECT_EQ(FindHiddenSide(nullptr), HiddenSide::None);
}

TEST(HiddenSideTest, MeshesAsTheViewerShowsThem) {
  vtkNew<vtkPolyData> sample;
  ASSERT_EQ(MeshToMergedPolyData(SampleModel(), sample), 1);
  EXPECT_EQ(FindHiddenSide(sample), HiddenSide::Back) << "the sample model is a closed solid";
  vtkNew<vtkPolyData> facets;  // an STL file's facets, every facet with corners of its own
  ASSERT_EQ(MeshToDisplayPolyData(FacetCube(), facets), 1);
  EXPECT_EQ(FindHiddenSide(facets), HiddenSide::None);
  vtkNew<vtkPolyData> merged;
  ASSERT_EQ(MeshToMergedPolyData(FacetCube(), merged), 1);
  EXPECT_EQ(FindHiddenSide(merged), HiddenSide::Back);
  vtkNew<vtkPolyData> grid;
  ASSERT_EQ(MeshToMergedPolyData(BumpyGrid(8, 2), grid), 1);
  EXPECT_EQ(FindHiddenSide(grid), HiddenSide::None) << "an open surface";

  // A line among the cells: not a surface alone.
  vtkSmartPointer<vtkPolyData> withLine = PolyDataOf(TriangleCube());
  vtkNew<vtkCellArray> lines;
  const vtkIdType line[2] = {0, 6};
  lines->InsertNextCell(2, line);
  withLine->SetLines(lines);
  EXPECT_EQ(FindHiddenSide(withLine), HiddenSide::None);
}
