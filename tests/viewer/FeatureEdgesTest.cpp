// The feature edges found on the display data's own arrays against VTK's clean-up and feature-edge
// filters on the data the mesh's facets give: the same points, bit for bit, in the same order, and
// the same lines in the same order.
#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cstring>
#include <string>
#include <vector>

#include "FeatureEdges.h"
#include "MeshToDisplayPolyData.h"
#include "TestMeshes.h"

namespace {

// Lines and their points as plain values: coordinates as bit patterns, so that -0 and +0 differ.
struct Lines {
  int pointType = VTK_VOID;
  std::vector<uint64_t> pointBits;
  std::vector<vtkIdType> ends;
  bool operator==(const Lines& other) const {
    return pointType == other.pointType && pointBits == other.pointBits && ends == other.ends;
  }
};

Lines LinesOf(vtkPolyData* edges) {
  Lines lines;
  if (vtkPoints* points = edges->GetPoints()) {
    lines.pointType = points->GetDataType();
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i)
      for (int axis = 0; axis < 3; ++axis) {
        const double value = points->GetData()->GetComponent(i, axis);
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        lines.pointBits.push_back(bits);
      }
  }
  EXPECT_EQ(edges->GetNumberOfPolys() + edges->GetNumberOfVerts() + edges->GetNumberOfStrips(), 0);
  vtkNew<vtkIdList> ids;
  for (vtkIdType c = 0; c < edges->GetNumberOfLines(); ++c) {
    edges->GetLines()->GetCellAtId(c, ids);
    EXPECT_EQ(ids->GetNumberOfIds(), 2);
    lines.ends.insert(lines.ends.end(), ids->begin(), ids->end());
  }
  return lines;
}

std::string Describe(const Lines& lines) {
  return std::to_string(lines.pointBits.size() / 3) + " points, " + std::to_string(lines.ends.size() / 2) + " lines";
}

vtkSmartPointer<vtkPolyData> Facets(const ON_Mesh& mesh) {
  auto data = vtkSmartPointer<vtkPolyData>::New();
  EXPECT_EQ(MeshToDisplayPolyData(mesh, data), 1);
  return data;
}

vtkSmartPointer<vtkPolyData> Merged(const ON_Mesh& mesh) {
  auto data = vtkSmartPointer<vtkPolyData>::New();
  EXPECT_EQ(MeshToMergedPolyData(mesh, data), 1);
  return data;
}

// The same polygons in VTK's own default cell storage (64-bit), built cell by cell.
vtkSmartPointer<vtkPolyData> InDefaultStorage(vtkPolyData* data) {
  vtkNew<vtkCellArray> cells;
  vtkNew<vtkIdList> ids;
  for (vtkIdType c = 0; c < data->GetNumberOfPolys(); ++c) {
    data->GetPolys()->GetCellAtId(c, ids);
    cells->InsertNextCell(ids);
  }
  auto copy = vtkSmartPointer<vtkPolyData>::New();
  copy->SetPoints(data->GetPoints());
  copy->SetPolys(cells);
  return copy;
}

struct Model {
  const char* what;
  ON_Mesh mesh;
};

std::vector<Model> Models() {
  std::vector<Model> models;
  models.push_back({"facet cube", FacetCube()});
  models.push_back({"open square plate", FacetMesh({{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}, {{{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}}})});
  models.push_back({"awkward faces over shared vertices", AwkwardMesh()});
  models.push_back({"awkward faces as facets", ToFacets(AwkwardMesh())});
  models.push_back({"bumpy grid over shared vertices", BumpyGrid(40, 7)});
  models.push_back({"bumpy grid as facets", ToFacets(BumpyGrid(40, 8))});
  models.push_back({"sample model", SampleModel()});
  models.push_back({"folds by the feature angle, give or take the normals' rounding", FoldsNear(30.0, 4000, 3)});
  return models;
}

}  // namespace

TEST(FeatureEdgesTest, TheSameLinesAsVtksFiltersOnEveryFacet) {
  for (const Model& model : Models()) {
    SCOPED_TRACE(model.what);
    ASSERT_GT(model.mesh.FaceCount(), 0);
    const vtkSmartPointer<vtkPolyData> facets = Facets(model.mesh);
    const vtkSmartPointer<vtkPolyData> merged = Merged(model.mesh);
    // At 0 degrees the faces in one plane meet at exactly the feature angle's cosine.
    for (const double angle : {30.0, 5.0, 60.0, 89.5, 0.0}) {
      SCOPED_TRACE(angle);
      const Lines expected = LinesOf(FindFeatureEdgesWithVtkFilters(facets, angle));
      ASSERT_FALSE(expected.ends.empty());
      EXPECT_EQ(expected.pointType, VTK_FLOAT);
      const Lines fromFacets = LinesOf(FindFeatureEdges(facets, angle));
      EXPECT_TRUE(fromFacets == expected) << Describe(fromFacets) << " against " << Describe(expected);
      const Lines fromMerged = LinesOf(FindFeatureEdges(merged, angle));
      EXPECT_TRUE(fromMerged == expected) << Describe(fromMerged) << " against " << Describe(expected);
      const Lines fromDefaultStorage = LinesOf(FindFeatureEdges(InDefaultStorage(merged), angle));
      EXPECT_TRUE(fromDefaultStorage == expected) << Describe(fromDefaultStorage) << " against " << Describe(expected);
    }
  }
}

TEST(FeatureEdgesTest, ALargeModelFoundOnSeveralThreadsGivesTheSameLines) {
  const ON_Mesh grid = ToFacets(BumpyGrid(420, 11));  // about 300,000 faces, a million corners
  const vtkSmartPointer<vtkPolyData> facets = Facets(grid);
  const Lines expected = LinesOf(FindFeatureEdgesWithVtkFilters(facets, 30.0));
  const Lines fromFacets = LinesOf(FindFeatureEdges(facets, 30.0));
  EXPECT_TRUE(fromFacets == expected) << Describe(fromFacets) << " against " << Describe(expected);
  const Lines fromMerged = LinesOf(FindFeatureEdges(Merged(grid), 30.0));
  EXPECT_TRUE(fromMerged == expected) << Describe(fromMerged) << " against " << Describe(expected);
}

TEST(FeatureEdgesTest, DataTheArraysDoNotCoverGoesThroughTheFilters) {
  // Double-precision points and a line cell: the filters' result, whatever it is.
  vtkSmartPointer<vtkPolyData> data = Facets(AwkwardMesh());
  vtkNew<vtkPoints> doubles;
  doubles->SetDataTypeToDouble();
  doubles->DeepCopy(data->GetPoints());
  data->SetPoints(doubles);
  EXPECT_TRUE(LinesOf(FindFeatureEdges(data, 30.0)) == LinesOf(FindFeatureEdgesWithVtkFilters(data, 30.0)));
  vtkNew<vtkCellArray> lines;
  const vtkIdType line[2] = {0, 1};
  lines->InsertNextCell(2, line);
  data->SetLines(lines);
  EXPECT_TRUE(LinesOf(FindFeatureEdges(data, 30.0)) == LinesOf(FindFeatureEdgesWithVtkFilters(data, 30.0)));
  // Nothing to find in empty data.
  vtkNew<vtkPolyData> empty;
  EXPECT_EQ(FindFeatureEdges(empty, 30.0)->GetNumberOfLines(), 0);
  EXPECT_EQ(FindFeatureEdges(nullptr, 30.0)->GetNumberOfLines(), 0);
}
