// Reading a model again in the same process, after the last one was freed.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "TempDir.h"
#include "opennurbs.h"

namespace {

long MinorFaults() {
  rusage usage;
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt : 0;
}

// The face array of this mesh (16 bytes a face) is larger than any block the C library keeps in
// its heap: it is mapped on its own whenever it is allocated.
constexpr int kFaces = 2300000;
constexpr long kFacePages = kFaces * 16L / 4096;

void WriteManyFaces(const std::string& path) {
  ONX_Model model;
  auto* mesh = new ON_Mesh(kFaces, 4, false, false);
  for (int i = 0; i < 4; i++) mesh->SetVertex(i, ON_3fPoint(float(i & 1), float(i >> 1), 0.0f));
  for (int f = 0; f < kFaces; f++) mesh->SetQuad(f, 0, 1, 3, 2);
  ONX_Model_Object& object = model.m_object_table.AppendNew();
  object.m_object = mesh;
  object.m_bDeleteObject = true;
  model.Polish();
  ASSERT_TRUE(model.Write(path.c_str(), 4));
}

void ReadAndFree(const std::string& path) {
  ONX_Model model;
  ASSERT_TRUE(model.Read(path.c_str()));
  ASSERT_EQ(model.m_object_table.Count(), 1);
  const ON_Mesh* mesh = ON_Mesh::Cast(model.m_object_table[0].m_object);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->FaceCount(), kFaces);
}

// A model's large arrays take the memory that the last model's freed: reading the same file again
// faults in no fresh pages for them.
TEST(ModelRereadTest, ASecondReadTakesTheMemoryOfTheFirst) {
  TempDir dir;
  const std::string path = dir.File("faces.3dm");
  WriteManyFaces(path);
  ReadAndFree(path);
  const long before = MinorFaults();
  ReadAndFree(path);
  EXPECT_LT(MinorFaults() - before, kFacePages / 10);
}

}  // namespace
