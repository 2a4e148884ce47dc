// The conversion between meshes and VTK polygon data, below the file level.
#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <vector>

#include "VtkPolyData.h"

namespace {

// Five points of a pentagon around the origin, and one more.
vtkNew<vtkPoints> SixPoints() {
  vtkNew<vtkPoints> points;
  const double xy[6][2] = {{1, 0}, {0.3, 0.95}, {-0.8, 0.6}, {-0.8, -0.6}, {0.3, -0.95}, {2, 2}};
  for (const auto& p : xy) points->InsertNextPoint(p[0], p[1], 0);
  return points;
}

}  // namespace

TEST(VtkPolyDataTest, TriangulatingTurnsPolygonsAndStripsIntoTriangles) {
  const vtkIdType pentagon[5] = {0, 1, 2, 3, 4}, strip[4] = {0, 5, 1, 2};
  const struct {
    const char* name;
    int triangulate;
    int triangles, quads;
  } cases[] = {
      {"as it is: the pentagon as three triangles", 0, 3, 0},
      {"triangulated: the pentagon and the strip", 1, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    vtkNew<vtkPolyData> data;
    data->SetPoints(SixPoints());
    vtkNew<vtkCellArray> polygons, strips;
    polygons->InsertNextCell(5, pentagon);
    strips->InsertNextCell(4, strip);
    data->SetPolys(polygons);
    data->SetStrips(strips);
    ON_Mesh mesh;
    ASSERT_EQ(PolyDataToMesh(data, mesh, c.triangulate), 1);
    EXPECT_EQ(mesh.TriangleCount(), c.triangles);
    EXPECT_EQ(mesh.QuadCount(), c.quads);
  }
}

TEST(VtkPolyDataTest, PolygonsOutsideThePointsGiveNoMesh) {
  for (int triangulate : {0, 1}) {
    SCOPED_TRACE(triangulate);
    vtkNew<vtkPolyData> data;
    data->SetPoints(SixPoints());
    vtkNew<vtkCellArray> polygons;
    const vtkIdType outside[3] = {0, 1, 600000};
    polygons->InsertNextCell(3, outside);
    data->SetPolys(polygons);
    ON_Mesh mesh;
    mesh.SetVertex(0, ON_3dPoint(7, 7, 7));
    EXPECT_EQ(PolyDataToMesh(data, mesh, triangulate), 0);
    EXPECT_EQ(mesh.VertexCount(), 1);
  }
  vtkNew<vtkPolyData> noPoints;
  ON_Mesh mesh;
  EXPECT_EQ(PolyDataToMesh(noPoints, mesh, 0), 0);
}

TEST(VtkPolyDataTest, MeshesBecomePolygonsWithOrWithoutTopology) {
  // A flat square of two triangles, each with vertices of its own.
  ON_Mesh square;
  const double corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 6; ++i) square.SetVertex(i, ON_3dPoint(corners[i][0], corners[i][1], 0));
  square.SetTriangle(0, 0, 1, 2);
  square.SetTriangle(1, 3, 4, 5);
  const struct {
    int useTopology;
    long long points;
    bool normals;
  } cases[] = {{0, 6, false}, {1, 4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.useTopology);
    vtkNew<vtkPolyData> data;
    ASSERT_EQ(MeshToPolyData(square, data, c.useTopology), 1);
    EXPECT_EQ(data->GetNumberOfPoints(), c.points);
    EXPECT_EQ(data->GetNumberOfPolys(), 2);
    EXPECT_EQ(data->GetPointData()->GetNormals() != nullptr, c.normals);
  }
  ON_Mesh empty;
  vtkNew<vtkPolyData> data;
  EXPECT_EQ(MeshToPolyData(empty, data, 0), 0);
}
