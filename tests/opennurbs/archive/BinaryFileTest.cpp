// ON_BinaryFile writing: in place on regular files (chunk lengths filled in where the bytes already
// are), from memory on targets that cannot seek; the same bytes either way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "opennurbs.h"

namespace {

// A model whose object table spans several of the file's write blocks: a mesh with vertices that
// do not compress (its zlib streams and its face indices are larger than a block) between many
// small objects, so chunk lengths are filled in both in memory and in the file.
void FillLargeModel(ONX_Model& model) {
  model.m_layer_table.AppendNew().m_name = L"Default";
  auto* mesh = new ON_Mesh();
  unsigned int state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 65536.0f;
  };
  const int vcount = 70000;
  for (int i = 0; i < vcount; i++) {
    mesh->m_V.Append(ON_3fPoint(next(), next(), next()));
    ON_3dVector n(next() - 128.0, next() - 128.0, 1.0);
    n.Unitize();
    mesh->m_N.Append(ON_3fVector(static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)));
  }
  for (int i = 0; i + 2 < vcount; i++) mesh->SetTriangle(i, i, i + 1, i + 2);
  for (int i = 0; i < 300; i++) {
    ONX_Model_Object& before = model.m_object_table.AppendNew();
    before.m_object = new ON_Point(ON_3dPoint(i, 0, 0));
    before.m_bDeleteObject = true;
  }
  ONX_Model_Object& mo = model.m_object_table.AppendNew();
  mo.m_object = mesh;
  mo.m_bDeleteObject = true;
  for (int i = 0; i < 300; i++) {
    ONX_Model_Object& after = model.m_object_table.AppendNew();
    after.m_object = new ON_LineCurve(ON_Line(ON_3dPoint(i, 0, 0), ON_3dPoint(i, 1, 0)));
    after.m_bDeleteObject = true;
  }
  model.Polish();
}

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the model through ON_BinaryFile on fp; false when the write or the flush failed.
bool WriteModel(ONX_Model& model, FILE* fp, bool* bInPlace) {
  ON_BinaryFile file(ON::write3dm, fp);
  *bInPlace = file.WritesInPlace();
  const bool rc = model.Write(file, 4);
  return file.FlushFile() && rc;
}

TEST(BinaryFileTest, FilesHoldTheBytesWrittenInMemory) {
  ONX_Model model;
  FillLargeModel(model);
  ON_Write3dmBufferArchive memory;
  ASSERT_TRUE(model.Write(memory, 4));
  ASSERT_GT(memory.SizeOfBuffer(), 2 * ON_BinaryFile::kWriteBlock);
  const std::vector<unsigned char>& expected = memory.Bytes();

  TempDir dir;
  const std::string lead = "leading bytes";
  struct Case {
    const char* what;
    const char* mode;
    bool bLeadingBytes;  // the archive starts after bytes already in the file
    bool bInPlace;
  };
  const Case cases[] = {
      {"new file", "wb", false, true},
      {"after leading bytes", "wb", true, true},
      {"appending", "ab", true, false},  // every write lands at the end: no seeking back
  };
  for (const Case& c : cases) {
    const std::string path = dir.File(std::string(c.what) + ".3dm");
    if (c.bLeadingBytes && c.mode[0] == 'a') std::ofstream(path, std::ios::binary) << lead;
    FILE* fp = std::fopen(path.c_str(), c.mode);
    ASSERT_NE(fp, nullptr) << c.what;
    if (c.bLeadingBytes && c.mode[0] == 'w') std::fputs(lead.c_str(), fp);
    bool bInPlace = !c.bInPlace;
    EXPECT_TRUE(WriteModel(model, fp, &bInPlace)) << c.what;
    EXPECT_EQ(std::fclose(fp), 0) << c.what;
    EXPECT_EQ(bInPlace, c.bInPlace) << c.what;
    std::vector<unsigned char> want(c.bLeadingBytes ? lead.begin() : lead.end(), lead.end());
    want.insert(want.end(), expected.begin(), expected.end());
    EXPECT_TRUE(FileBytes(path) == want) << c.what;
  }

  // A pipe cannot seek: each top-level chunk goes out from memory when it ends.
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::vector<unsigned char> piped;
  std::thread reader([&] { piped = FileBytes(fifo); });
  FILE* fp = std::fopen(fifo.c_str(), "wb");
  bool bInPlace = true;
  const bool written = fp && WriteModel(model, fp, &bInPlace);
  if (fp)
    std::fclose(fp);
  else
    std::ofstream{fifo};  // lets the reader finish
  reader.join();
  EXPECT_TRUE(written);
  EXPECT_FALSE(bInPlace);
  EXPECT_TRUE(piped == expected);

  ONX_Model back;
  EXPECT_TRUE(back.Read(dir.File("new file.3dm").c_str()));
  EXPECT_EQ(back.m_object_table.Count(), model.m_object_table.Count());
}

}  // namespace
