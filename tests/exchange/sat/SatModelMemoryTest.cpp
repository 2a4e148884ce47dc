// The memory a large mesh takes on its way through the model path of the SAT export. A binary of
// its own: memory that earlier tests gave back to the heap would hide the growth.
#include <gtest/gtest.h>

#include "PeakMemory.h"
#include "ScratchDirectory.h"
#include "WavyGrid.h"  // the SAT benchmarks' grid
#include "WyrACIS.h"
#include "opennurbs_extensions.h"
#include "opennurbs_mesh.h"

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
  // About 1.1 KB now, the bound a little above that; with a brep of the whole mesh beside the
  // entities and the NURBS data of every face's surface and curves held until written, 7.
  EXPECT_LT(kbPerTriangle, 1.5) << probe.GrowthKB() << " KB for " << mesh->FaceCount() << " triangles";
}
