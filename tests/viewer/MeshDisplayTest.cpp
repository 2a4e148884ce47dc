// Display objects without a window: the polygon data made from meshes, the three pipelines and
// what each model mode, transparency and colour does to the actors.
#include <gtest/gtest.h>

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkWeakPointer.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "MeshActor.h"
#include "MeshToDisplayPolyData.h"
#include "TestMeshes.h"
#include "opennurbs_mesh.h"

namespace {

// A mesh as an STL file gives it: every triangle with its own three vertices.
ON_Mesh UnsharedMesh(const std::vector<std::array<std::array<float, 3>, 3>>& triangles) {
  ON_Mesh mesh;
  for (const auto& t : triangles) {
    const int first = mesh.VertexCount();
    for (const auto& p : t) mesh.SetVertex(mesh.VertexCount(), ON_3fPoint(p[0], p[1], p[2]));
    mesh.SetTriangle(mesh.FaceCount(), first, first + 1, first + 2);
  }
  return mesh;
}

ON_Mesh Cube() {
  const std::array<std::array<float, 3>, 8> c = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                                  {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}};
  const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  std::vector<std::array<std::array<float, 3>, 3>> triangles;
  for (const auto& q : quads) {
    triangles.push_back({c[q[0]], c[q[1]], c[q[2]]});
    triangles.push_back({c[q[0]], c[q[2]], c[q[3]]});
  }
  return UnsharedMesh(triangles);
}

ON_Mesh SquarePlate() { return UnsharedMesh({{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}, {{{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}}}); }

vtkSmartPointer<vtkPolyData> DisplayData(const ON_Mesh& mesh) {
  auto data = vtkSmartPointer<vtkPolyData>::New();
  EXPECT_EQ(MeshToDisplayPolyData(mesh, data), 1);
  return data;
}

// The feature edges as drawn: each line as its two end points, sorted.
using Segment = std::pair<std::array<double, 3>, std::array<double, 3>>;
std::set<Segment> FeatureLines(CMeshActor& actor) {
  vtkPolyDataMapper* mapper = vtkPolyDataMapper::SafeDownCast(actor.FeatureEdgesActor()->GetMapper());
  mapper->Update();
  vtkPolyData* lines = mapper->GetInput();
  std::set<Segment> segments;
  vtkNew<vtkIdList> ids;
  for (vtkIdType i = 0; i < lines->GetNumberOfCells(); ++i) {
    lines->GetCellPoints(i, ids);
    if (ids->GetNumberOfIds() != 2) continue;
    std::array<double, 3> a, b;
    lines->GetPoint(ids->GetId(0), a.data());
    lines->GetPoint(ids->GetId(1), b.data());
    segments.insert(a < b ? Segment{a, b} : Segment{b, a});
  }
  return segments;
}

}  // namespace

TEST(MeshToDisplayPolyDataTest, EveryVertexIsAPointAndEveryFaceAPolygonInOrder) {
  ON_Mesh mesh;
  const float xyz[6][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 1.5f}, {2, 1, -0.25f}};
  for (const auto& p : xyz) mesh.SetVertex(mesh.VertexCount(), ON_3fPoint(p[0], p[1], p[2]));
  mesh.SetTriangle(0, 0, 1, 2);
  mesh.SetTriangle(1, 0, 2, 3);
  mesh.SetQuad(2, 1, 4, 5, 2);
  auto data = DisplayData(mesh);
  ASSERT_EQ(data->GetNumberOfPoints(), 6);
  for (int i = 0; i < 6; ++i) {
    double p[3];
    data->GetPoint(i, p);
    EXPECT_EQ(p[0], xyz[i][0]);
    EXPECT_EQ(p[1], xyz[i][1]);
    EXPECT_EQ(p[2], xyz[i][2]);
  }
  ASSERT_EQ(data->GetNumberOfPolys(), 3);
  const std::vector<std::vector<vtkIdType>> expected = {{0, 1, 2}, {0, 2, 3}, {1, 4, 5, 2}};
  vtkNew<vtkIdList> ids;
  for (vtkIdType c = 0; c < 3; ++c) {
    data->GetCellPoints(c, ids);
    EXPECT_EQ(std::vector<vtkIdType>(ids->begin(), ids->end()), expected[c]) << "cell " << c;
  }

  // The borrowing form holds the same data, read from the mesh's memory in place.
  vtkNew<vtkPolyData> borrowed;
  ASSERT_EQ(MeshToBorrowingPolyData(mesh, borrowed), 1);
  EXPECT_EQ(borrowed->GetPoints()->GetData()->GetVoidPointer(0), static_cast<const void*>(mesh.m_V.Array()));
  EXPECT_EQ(borrowed->GetNumberOfPolys(), 3);
}

TEST(MeshToDisplayPolyDataTest, MergedDataHasOnePointPerPositionAndTheSamePolygons) {
  const ON_Mesh cube = Cube();  // 36 vertices, each corner six times
  vtkNew<vtkPolyData> merged;
  ASSERT_EQ(MeshToMergedPolyData(cube, merged), 1);
  EXPECT_EQ(merged->GetNumberOfPoints(), 8);
  ASSERT_EQ(merged->GetNumberOfPolys(), 12);
  vtkNew<vtkIdList> ids;
  for (vtkIdType c = 0; c < 12; ++c) {
    merged->GetCellPoints(c, ids);
    ASSERT_EQ(ids->GetNumberOfIds(), 3);
    for (int k = 0; k < 3; ++k) {
      double p[3];
      merged->GetPoint(ids->GetId(k), p);
      const ON_3fPoint& v = cube.m_V[cube.m_F[static_cast<int>(c)].vi[k]];
      EXPECT_EQ(p[0], v.x);
      EXPECT_EQ(p[1], v.y);
      EXPECT_EQ(p[2], v.z);
    }
  }
  // A large grid, merged in parts on several threads: (n + 1)^2 positions, every corner in place.
  const int n = 200;
  std::vector<std::array<std::array<float, 3>, 3>> triangles;
  auto at = [](int i, int j) { return std::array<float, 3>{0.5f * i, 0.25f * j, 0.01f * ((i * j) % 7)}; };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
      triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    }
  const ON_Mesh grid = UnsharedMesh(triangles);
  vtkNew<vtkPolyData> gridData;
  ASSERT_EQ(MeshToMergedPolyData(grid, gridData), 1);
  EXPECT_EQ(gridData->GetNumberOfPoints(), (n + 1) * (n + 1));
  ASSERT_EQ(gridData->GetNumberOfPolys(), 2 * n * n);
  int misplaced = 0;
  for (vtkIdType c = 0; c < gridData->GetNumberOfPolys(); ++c) {
    gridData->GetCellPoints(c, ids);
    for (int k = 0; k < 3; ++k) {
      double p[3];
      gridData->GetPoint(ids->GetId(k), p);
      const ON_3fPoint& v = grid.m_V[grid.m_F[static_cast<int>(c)].vi[k]];
      misplaced += p[0] != v.x || p[1] != v.y || p[2] != v.z;
    }
  }
  EXPECT_EQ(misplaced, 0);

  // Points at different places stay apart, however close.
  ON_Mesh close = SquarePlate();
  close.m_V[3].x = std::nextafter(0.0f, 1.0f);
  vtkNew<vtkPolyData> apart;
  ASSERT_EQ(MeshToMergedPolyData(close, apart), 1);
  EXPECT_EQ(apart->GetNumberOfPoints(), 5);
  EXPECT_EQ(MeshToMergedPolyData(ON_Mesh(), apart), 0);
}

TEST(MeshToDisplayPolyDataTest, AnInvalidMeshLeavesTheDataAsItWas) {
  ON_Mesh noFaces;
  for (int i = 0; i < 3; ++i) noFaces.SetVertex(i, ON_3fPoint(float(i), 0, 0));
  ON_Mesh repeatedCorner = noFaces;
  repeatedCorner.m_F.Append(ON_MeshFace{{0, 0, 1, 1}});
  ON_Mesh notFinite = SquarePlate();
  notFinite.m_V[1].x = std::numeric_limits<float>::infinity();
  for (const ON_Mesh* mesh : {&noFaces, &repeatedCorner, &notFinite}) {
    auto data = DisplayData(Cube());
    EXPECT_EQ(MeshToDisplayPolyData(*mesh, data), 0);
    EXPECT_EQ(data->GetNumberOfPoints(), 36);
    EXPECT_EQ(data->GetNumberOfPolys(), 12);
  }
}

TEST(MeshActorTest, EachModelModeShowsItsRepresentationAndEdges) {
  CMeshActor actor(DisplayData(Cube()));
  struct Case {
    ModelDisplayMode mode;
    int representation;
    bool allEdges, featureEdges;
    double ambient;
  } cases[] = {
      {ModelSolidFeatures, VTK_SURFACE, false, true, 0.0}, {ModelSolidWireframe, VTK_SURFACE, true, false, 0.0},
      {ModelSolid, VTK_SURFACE, false, false, 0.0},       {ModelWireframe, VTK_WIREFRAME, false, false, 1.0},
      {ModelPoints, VTK_POINTS, false, false, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    actor.m_modelMode = c.mode;
    actor.ApplyProperties();
    for (vtkProperty* property : {actor.SurfaceActor()->GetProperty(), actor.SurfaceActor()->GetBackfaceProperty()}) {
      EXPECT_EQ(property->GetRepresentation(), c.representation);
      EXPECT_EQ(property->GetAmbient(), c.ambient);
      EXPECT_EQ(property->GetBackfaceCulling(), 0);
      EXPECT_EQ(property->GetFrontfaceCulling(), 0);
    }
    EXPECT_TRUE(actor.SurfaceActor()->GetVisibility());
    EXPECT_EQ(actor.AllEdgesActor()->GetVisibility() != 0, c.allEdges);
    EXPECT_EQ(actor.FeatureEdgesActor()->GetVisibility() != 0, c.featureEdges);
  }
  EXPECT_FALSE(actor.AllEdgesActor()->GetPickable());
  EXPECT_FALSE(actor.FeatureEdgesActor()->GetPickable());
  EXPECT_TRUE(actor.SurfaceActor()->GetPickable());
}

TEST(MeshActorTest, TransparencyAndColoursReachBothFaceProperties) {
  CMeshActor actor(DisplayData(Cube()));
  struct Case {
    int16_t transparency;
    double opacity;
  } cases[] = {{0, 1.0}, {30, 0.7}, {50, 0.5}, {90, 0.1}, {100, 0.01}};
  actor.m_frontFaceColor = 0x00336699;  // 0x00BBGGRR
  actor.m_backFaceColor = 0x00FF0000;
  actor.m_lightColor = 0x00808080;
  actor.m_edgeColor = 0x0000FF00;
  for (const Case& c : cases) {
    actor.m_transparency = c.transparency;
    actor.ApplyProperties();
    EXPECT_DOUBLE_EQ(actor.SurfaceActor()->GetProperty()->GetOpacity(), c.opacity) << c.transparency;
    EXPECT_DOUBLE_EQ(actor.SurfaceActor()->GetBackfaceProperty()->GetOpacity(), c.opacity) << c.transparency;
  }
  const double* front = actor.SurfaceActor()->GetProperty()->GetDiffuseColor();
  EXPECT_DOUBLE_EQ(front[0], 0x99 / 255.0);
  EXPECT_DOUBLE_EQ(front[1], 0x66 / 255.0);
  EXPECT_DOUBLE_EQ(front[2], 0x33 / 255.0);
  const double* back = actor.SurfaceActor()->GetBackfaceProperty()->GetDiffuseColor();
  EXPECT_DOUBLE_EQ(back[0], 0.0);
  EXPECT_DOUBLE_EQ(back[2], 1.0);
  for (vtkProperty* property : {actor.SurfaceActor()->GetProperty(), actor.SurfaceActor()->GetBackfaceProperty()}) {
    EXPECT_DOUBLE_EQ(property->GetSpecular(), 0.2);
    EXPECT_DOUBLE_EQ(property->GetSpecularColor()[1], 0x80 / 255.0);
  }
  EXPECT_DOUBLE_EQ(actor.AllEdgesActor()->GetProperty()->GetDiffuseColor()[1], 1.0);
  EXPECT_DOUBLE_EQ(actor.FeatureEdgesActor()->GetProperty()->GetDiffuseColor()[1], 0.0);  // always black
}

TEST(MeshActorTest, FeatureEdgesAreTheSharpAndBoundaryEdges) {
  struct Case {
    const char* what;
    ON_Mesh mesh;
    size_t lines;
  } cases[] = {
      {"closed cube: its twelve sharp edges", Cube(), 12},
      {"open square plate: its four boundary edges, not the diagonal", SquarePlate(), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CMeshActor onThisThread(DisplayData(c.mesh));
    const std::set<Segment> lines = FeatureLines(onThisThread);
    EXPECT_EQ(lines.size(), c.lines);
    for (const Segment& s : lines) {  // every line is an edge of the unit square or cube
      int differing = 0;
      for (int axis = 0; axis < 3; ++axis) differing += s.first[axis] != s.second[axis];
      EXPECT_EQ(differing, 1);
    }
    // Found on another thread from the mesh, the same lines.
    CMeshActor inBackground(DisplayData(c.mesh));
    inBackground.StartFeatureEdges();
    EXPECT_EQ(FeatureLines(inBackground), lines);
  }
}

// The display object's feature angle is 30 degrees between the normals of two faces: a fold a
// little sharper shows its edge, one a little flatter does not; the boundary shows in both.
TEST(MeshActorTest, FeatureAngleIsThirtyDegrees) {
  struct Case {
    double fold;  // degrees between the two faces' normals
    size_t lines;
  } cases[] = {{29.9, 4}, {30.1, 5}, {0.0, 4}, {90.0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fold);
    const double f = c.fold * 3.14159265358979323846 / 180.0;
    const ON_Mesh folded = UnsharedMesh({{{{0, 0, 0}, {1, 0, 0}, {0.5f, 1, 0}}},
                                         {{{1, 0, 0}, {0, 0, 0},
                                           {0.5f, static_cast<float>(-std::cos(f)), static_cast<float>(std::sin(f))}}}});
    CMeshActor actor(DisplayData(folded));
    const std::set<Segment> lines = FeatureLines(actor);
    EXPECT_EQ(lines.size(), c.lines);
    const Segment fold{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(lines.count(fold), c.lines == 5 ? 1u : 0u);
  }
}

TEST(MeshActorTest, AllEdgesAreEveryFaceEdge) {
  const ON_Mesh plate = SquarePlate();
  CMeshActor actor(DisplayData(plate));
  actor.m_modelMode = ModelSolidWireframe;
  actor.ApplyProperties();
  vtkPolyDataMapper* mapper = vtkPolyDataMapper::SafeDownCast(actor.AllEdgesActor()->GetMapper());
  mapper->Update();
  // The points are not shared between the two triangles, so the diagonal comes twice.
  EXPECT_EQ(mapper->GetInput()->GetNumberOfLines(), 6);
}

TEST(MeshActorTest, AllEdgesOfAMeshAreEveryFacetsOwnOverMergedData) {
  const ON_Mesh plate = SquarePlate();
  vtkNew<vtkPolyData> merged;
  ASSERT_EQ(MeshToMergedPolyData(plate, merged), 1);
  ASSERT_EQ(merged->GetNumberOfPoints(), 4);
  CMeshActor actor(merged);
  actor.DrawAllEdgesOf(plate);
  actor.m_modelMode = ModelSolidWireframe;
  actor.ApplyProperties();
  vtkPolyDataMapper* mapper = vtkPolyDataMapper::SafeDownCast(actor.AllEdgesActor()->GetMapper());
  mapper->Update();
  // As over data with every vertex a point: the diagonal twice.
  EXPECT_EQ(mapper->GetInput()->GetNumberOfLines(), 6);
  EXPECT_EQ(actor.GetInput(), merged.Get());
}

TEST(MeshActorTest, ADisplayObjectLeavesNoVtkObjectBehind) {
  std::vector<vtkWeakPointer<vtkObject>> objects;
  {
    const ON_Mesh cube = Cube();
    vtkWeakPointer<vtkPolyData> data;
    {
      auto owned = DisplayData(cube);
      data = owned;
      auto actor = std::make_unique<CMeshActor>(owned);
      actor->StartFeatureEdges();
      for (vtkActor* a : {actor->SurfaceActor(), actor->AllEdgesActor(), actor->FeatureEdgesActor()}) {
        objects.emplace_back(a);
        objects.emplace_back(a->GetMapper());
        objects.emplace_back(a->GetProperty());
        objects.emplace_back(a->GetMapper()->GetInputAlgorithm());
      }
      objects.emplace_back(data);
    }
  }
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i].GetPointer(), nullptr) << "object " << i;
}

TEST(MeshToDisplayPolyDataTest, MergedDataKeepsEveryCornerAtItsPlaceOverDistinctPoints) {
  struct Case {
    const char* what;
    ON_Mesh mesh;
  } cases[] = {
      {"faces over shared vertices, quads among them", AwkwardMesh()},
      {"the same as facets", ToFacets(AwkwardMesh())},
      {"bumpy grid over shared vertices", BumpyGrid(30, 5)},
      {"sample model", SampleModel()},
      {"a large grid's facets, merged in parts on several threads", ToFacets(BumpyGrid(330, 9))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.mesh.FaceCount(), 0);
    const vtkSmartPointer<vtkPolyData> every = DisplayData(c.mesh);
    vtkNew<vtkPolyData> merged;
    ASSERT_EQ(MeshToMergedPolyData(c.mesh, merged), 1);
    ASSERT_EQ(merged->GetNumberOfPolys(), every->GetNumberOfPolys());
    auto bits = [](vtkPolyData* data, vtkIdType point) {
      std::array<uint32_t, 3> b;
      std::memcpy(b.data(), vtkFloatArray::SafeDownCast(data->GetPoints()->GetData())->GetPointer(3 * point), sizeof b);
      return b;
    };
    // Every corner at the same place, to the bit.
    vtkNew<vtkIdList> a, b;
    int misplaced = 0;
    for (vtkIdType cell = 0; cell < every->GetNumberOfPolys(); ++cell) {
      every->GetPolys()->GetCellAtId(cell, a);
      merged->GetPolys()->GetCellAtId(cell, b);
      ASSERT_EQ(a->GetNumberOfIds(), b->GetNumberOfIds()) << "cell " << cell;
      for (vtkIdType k = 0; k < a->GetNumberOfIds(); ++k) misplaced += bits(every, a->GetId(k)) != bits(merged, b->GetId(k));
    }
    EXPECT_EQ(misplaced, 0);
    // One point per distinct bit pattern (-0 and +0 apart), numbered in the order the vertices
    // first have it.
    std::map<std::array<uint32_t, 3>, vtkIdType> number;
    for (vtkIdType v = 0; v < every->GetNumberOfPoints(); ++v) number.emplace(bits(every, v), static_cast<vtkIdType>(number.size()));
    ASSERT_EQ(merged->GetNumberOfPoints(), static_cast<vtkIdType>(number.size()));
    int outOfOrder = 0;
    for (const auto& [position, n] : number) outOfOrder += bits(merged, n) != position;
    EXPECT_EQ(outOfOrder, 0);
  }
}
