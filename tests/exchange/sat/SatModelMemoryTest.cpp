// The memory a large mesh takes on its way through the model path of the SAT export. A binary of
// its own: memory that earlier tests gave back to the heap would hide the growth.
#include <gtest/gtest.h>

#include <cmath>

#include "PeakMemory.h"
#include "ScratchDirectory.h"
#include "WyrACIS.h"
#include "opennurbs_extensions.h"
#include "opennurbs_mesh.h"

namespace {

// A wavy grid of n x n squares, each cut into two triangles.
ON_Mesh WavyGrid(int n) {
  ON_Mesh mesh;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      mesh.m_V.Append(ON_3fPoint(static_cast<float>(i), static_cast<float>(j),
                                 static_cast<float>(std::sin(0.3 * i) * std::cos(0.2 * j))));
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const int a = j * (n + 1) + i;
      ON_MeshFace& lower = mesh.m_F.AppendNew();
      lower.vi[0] = a;
      lower.vi[1] = a + 1;
      lower.vi[2] = lower.vi[3] = a + n + 2;
      ON_MeshFace& upper = mesh.m_F.AppendNew();
      upper.vi[0] = a;
      upper.vi[1] = a + n + 2;
      upper.vi[2] = upper.vi[3] = a + n + 1;
    }
  }
  return mesh;
}

}  // namespace

TEST(SatModelMemoryTest, AMeshTakesAFewKilobytesPerTriangleOnItsWayToTheFile) {
  ONX_Model model;
  ONX_Model_Object& record = model.m_object_table.AppendNew();
  auto* mesh = new ON_Mesh(WavyGrid(160));  // 51,200 triangles
  record.m_object = mesh;
  record.m_bDeleteObject = true;
  mesh->Topology();  // part of the input: the mesh path builds it too
  model.Polish();
  ScratchDirectory dir;

  const PeakMemoryProbe probe;
  ASSERT_TRUE(probe.Usable()) << "the peak of the resident memory cannot be reset here";
  ASSERT_EQ(WyrACIS::ConvertModelToSAT(model, dir.Path("grid.sat").c_str(), 2, dir.Path("grid.log").c_str()), 1);
  const double kbPerTriangle = static_cast<double>(probe.GrowthKB()) / mesh->FaceCount();
  // About 2.5 KB now; with a brep of the whole mesh beside the entities and the NURBS data of
  // every face's surface and curves held until written, 7.
  EXPECT_LT(kbPerTriangle, 4.0) << probe.GrowthKB() << " KB for " << mesh->FaceCount() << " triangles";
}
