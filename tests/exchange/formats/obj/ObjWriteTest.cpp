// Writing OBJ and MTL files: their exact text, vertex numbering across meshes, materials, failures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FifoReader.h"
#include "FormatTestSupport.h"
#include "SmallFilesystem.h"
#include "WyrOBJ.h"

using formats_test::Exists;
using formats_test::ReadBytes;

namespace {

const std::string kObjHeader = "## Wavefront OBJ file\n## Created by WyrLib from Varnek\n\n";
const std::string kMtlHeader = "## Wavefront MTL file\n## Created by WyrLib from Varnek\n\n";

// A mesh of 3 vertices (one triangle), 4 (one quad) or 5 (a triangle and a quad), the vertices
// at (first + i, i * i, 0).
ON_Mesh Fan(int vertexCount, double first = 0) {
  ON_Mesh mesh;
  for (int i = 0; i < vertexCount; ++i) mesh.SetVertex(i, ON_3dPoint(first + i, i * i, 0));
  if (vertexCount == 3) mesh.SetTriangle(0, 0, 1, 2);
  if (vertexCount == 4) mesh.SetQuad(0, 0, 1, 2, 3);
  if (vertexCount == 5) {
    mesh.SetTriangle(0, 0, 1, 2);
    mesh.SetQuad(1, 0, 2, 3, 4);
  }
  return mesh;
}

std::string MaterialBlock(int index, const char* rgb, const char* tf, const char* d) {
  return "\nnewmtl Material" + std::to_string(index) + "\nKa " + rgb + "\nKd " + rgb + "\nKs " + rgb + "\nTf " + tf +
         "\nd " + d + "\nNs 0\n";
}

}  // namespace

TEST(ObjWriteTest, OneMeshWithMaterialsGivesTheExactTexts) {
  ScratchDirectory dir;
  ON_Mesh mesh;
  mesh.SetVertex(0, ON_3dPoint(0, 0, 0));
  mesh.SetVertex(1, ON_3dPoint(1.5, 0, 0));
  mesh.SetVertex(2, ON_3dPoint(1.5, -2.25, 0));
  mesh.SetVertex(3, ON_3dPoint(0, 1e-7, 1234567));
  mesh.SetQuad(0, 0, 1, 2, 3);
  mesh.SetTriangle(1, 3, 2, 1);
  ASSERT_EQ(WyrOBJ::MeshToOBJ(mesh, dir.Path("my part.obj").c_str(), 1), 1);
  EXPECT_EQ(ReadBytes(dir.Path("my part.obj")),
            kObjHeader +
                "mtllib my-part.mtl\n"
                "v 0.000000 0.000000 0.000000\n"
                "v 1.500000 0.000000 0.000000\n"
                "v 1.500000 -2.250000 0.000000\n"
                "v 0.000000 0.000000 1234567.000000\n"
                "g Object1\nusemtl Material1\n"
                "f 1 2 3 4\nf 4 3 2\n");
  // A mesh without colours is white and opaque.
  EXPECT_EQ(ReadBytes(dir.Path("my-part.mtl")),
            kMtlHeader + MaterialBlock(1, "1.000000 1.000000 1.000000", "0.000000 0.000000 0.000000", "1.000000"));
}

TEST(ObjWriteTest, WithoutMaterialsNoMtlFileAndNoMaterialLines) {
  ScratchDirectory dir;
  CommaLocale comma;  // numbers keep their decimal point
  ASSERT_EQ(WyrOBJ::MeshToOBJ(Fan(3, 0.5), dir.Path("plain.obj").c_str(), 0), 1);
  EXPECT_EQ(ReadBytes(dir.Path("plain.obj")), kObjHeader +
                                                  "v 0.500000 0.000000 0.000000\nv 1.500000 1.000000 0.000000\n"
                                                  "v 2.500000 4.000000 0.000000\ng Object1\nf 1 2 3\n");
  EXPECT_FALSE(Exists(dir.Path("plain.mtl")));
}

TEST(ObjWriteTest, MeshesAreNumberedAfterTheVerticesOfTheMeshesBefore) {
  ScratchDirectory dir;
  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(Fan(3));
  meshes.Append(Fan(4, 10));
  meshes.Append(Fan(5, 20));
  // The second mesh has one vertex colour, a translucent red; the third a colour per vertex.
  meshes[1].m_C.Append(ON_Color(255, 0, 0, 51));
  for (int i = 0; i < 5; ++i) meshes[2].m_C.Append(ON_Color(0, 0, 255));
  ASSERT_EQ(WyrOBJ::MeshToOBJ(meshes, dir.Path("three.obj").c_str(), 1, 0), 1);
  const std::string text = ReadBytes(dir.Path("three.obj"));
  const size_t groups = text.find("g Object1");
  ASSERT_NE(groups, std::string::npos) << text;
  EXPECT_EQ(text.substr(0, groups).find("mtllib three.mtl\n"), kObjHeader.size());
  EXPECT_EQ(text.substr(groups),
            "g Object1\nusemtl Material1\nf 1 2 3\n"
            "g Object2\nusemtl Material2\nf 4 5 6 7\n"
            "g Object3\nusemtl Material3\nf 8 9 10\nf 8 10 11 12\n");
  EXPECT_EQ(ReadBytes(dir.Path("three.mtl")),
            kMtlHeader + MaterialBlock(1, "1.000000 1.000000 1.000000", "0.000000 0.000000 0.000000", "1.000000") +
                MaterialBlock(2, "1.000000 0.000000 0.000000", "0.200000 0.200000 0.200000", "0.800000") +
                MaterialBlock(3, "1.000000 1.000000 1.000000", "0.000000 0.000000 0.000000", "1.000000"));
}

TEST(ObjWriteTest, JoiningOrASingleMeshGivesOneGroup) {
  const struct {
    const char* name;
    int meshCount, join;
    const char* faces;
  } cases[] = {
      {"two meshes joined", 2, 1, "g Object1\nusemtl Material1\nf 1 2 3\nf 4 5 6\n"},
      {"one mesh, join not looked at", 1, 0, "g Object1\nusemtl Material1\nf 1 2 3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    ON_ClassArray<ON_Mesh> meshes;
    for (int i = 0; i < c.meshCount; ++i) meshes.Append(Fan(3, 10 * i));
    ASSERT_EQ(WyrOBJ::MeshToOBJ(meshes, dir.Path("out.obj").c_str(), 1, c.join), 1);
    const std::string text = ReadBytes(dir.Path("out.obj"));
    EXPECT_EQ(text.substr(text.find("g ")), c.faces);
    EXPECT_EQ(ReadBytes(dir.Path("out.mtl")),
              kMtlHeader + MaterialBlock(1, "1.000000 1.000000 1.000000", "0.000000 0.000000 0.000000", "1.000000"));
  }
}

TEST(ObjWriteTest, AnEmptyArrayWritesTheHeadersOnly) {
  ScratchDirectory dir;
  ON_ClassArray<ON_Mesh> none;
  ASSERT_EQ(WyrOBJ::MeshToOBJ(none, dir.Path("empty.obj").c_str(), 1, 0), 1);
  EXPECT_EQ(ReadBytes(dir.Path("empty.obj")), kObjHeader + "mtllib empty.mtl\n");
  EXPECT_EQ(ReadBytes(dir.Path("empty.mtl")), kMtlHeader);
}

TEST(ObjWriteTest, TheMtlNameComesFromTheLastDotOfTheFileName) {
  const struct {
    const char* objName;
    const char* mtlName;
  } cases[] = {
      {"my part.obj", "my-part.mtl"},
      {"a.b c.obj", "a.b-c.mtl"},
      {"noextension", "noextension.mtl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.objName);
    ScratchDirectory dir;
    ON_SimpleArray<ON_Color> colors;
    CString name = "unset";
    ASSERT_EQ(WyrOBJ::WriteMTLFile(dir.Path(c.objName).c_str(), colors, name), 1);
    EXPECT_EQ(name, c.mtlName);
    EXPECT_TRUE(Exists(dir.Path(c.mtlName)));
  }
}

TEST(ObjWriteTest, NumbersArePrintedAsPrintfPrintsThem) {
  // Rounding ties, tiny negatives and large values, against the C library's "%f".
  const double values[] = {0.0078125, -0.0078125, 2.5e-7, -1e-9, 0.1, 1.0 / 3, 16777216.0, -3.4e38, 1e-30};
  ON_Mesh mesh;
  for (int i = 0; i < 9; ++i) mesh.SetVertex(i, ON_3dPoint(values[i], values[(i + 1) % 9], values[(i + 2) % 9]));
  mesh.SetTriangle(0, 0, 1, 2);
  ScratchDirectory dir;
  ASSERT_EQ(WyrOBJ::MeshToOBJ(mesh, dir.Path("n.obj").c_str(), 0), 1);
  std::string expected = kObjHeader;
  char line[400];
  for (int i = 0; i < 9; ++i) {
    const ON_3fPoint& v = mesh.m_V[i];
    std::snprintf(line, sizeof line, "v %f %f %f\n", double(v.x), double(v.y), double(v.z));
    expected += line;
  }
  expected += "g Object1\nf 1 2 3\n";
  EXPECT_EQ(ReadBytes(dir.Path("n.obj")), expected);
}

TEST(ObjWriteTest, FailedWritesAreReported) {
  ScratchDirectory dir;
  ScratchDirectory devices;  // a full device of our own, never the machine's
  const std::string full = special_files::FullDeviceIn(devices.Path());
  std::filesystem::create_directory(dir.Path("taken.obj"));  // the OBJ name is a directory
  ON_ClassArray<ON_Mesh> two;
  two.Append(Fan(3));
  two.Append(Fan(3, 5));
  const struct {
    const char* name;
    std::string path;
    int materials;
    const char* error;
  } cases[] = {
      {"MTL file cannot be created", dir.Path("missing/out.obj"), 1, "Unable to write to MTL file"},
      {"OBJ file cannot be created", dir.Path("missing/out.obj"), 0, "Unable to write to OBJ file"},
      {"OBJ name taken by a directory", dir.Path("taken.obj"), 1, "Unable to write to OBJ file"},
      {"device full", full, 0, "Unable to write to OBJ file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WyrOBJ::SetError("%s", "");
    EXPECT_EQ(WyrOBJ::MeshToOBJ(Fan(3), c.path.c_str(), c.materials), 0);
    EXPECT_EQ(WyrOBJ::GetError(), c.error);
    WyrOBJ::SetError("%s", "");
    EXPECT_EQ(WyrOBJ::MeshToOBJ(two, c.path.c_str(), c.materials, 0), 0);
    EXPECT_EQ(WyrOBJ::GetError(), c.error);
  }
  EXPECT_FALSE(Exists(dir.Path("missing")));
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"taken.obj"});  // no MTL file without its OBJ file
}

TEST(ObjWriteTest, WrittenMeshesReadBackGroupByGroup) {
  ScratchDirectory dir;
  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(Fan(4));
  meshes.Append(Fan(5, 100));
  ASSERT_EQ(WyrOBJ::MeshToOBJ(meshes, dir.Path("round.obj").c_str(), 1, 0), 1);
  ON_ClassArray<ON_Mesh> back;
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("round.obj").c_str(), back), 1);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back[0].QuadCount(), 1);
  EXPECT_EQ(back[1].TriangleCount(), 1);
  EXPECT_EQ(back[1].QuadCount(), 1);
  ON_Mesh joined;
  ASSERT_EQ(WyrOBJ::OBJToMesh(dir.Path("round.obj").c_str(), joined), 1);
  EXPECT_EQ(joined.VertexCount(), 9);
  EXPECT_EQ(joined.FaceCount(), 3);
  EXPECT_EQ(ON_3dPoint(joined.m_V[5]), ON_3dPoint(101, 1, 0));
}

TEST(ObjWriteTest, TheMaterialFileGoesBesideTheFileItself) {
  ScratchDirectory dir;
  ASSERT_EQ(::mkdir(dir.Path("real").c_str(), 0700), 0);
  ASSERT_EQ(::symlink("real/model.obj", dir.Path("linked.obj").c_str()), 0);
  ASSERT_EQ(WyrOBJ::MeshToOBJ(Fan(3), dir.Path("linked.obj").c_str(), 1), 1);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"linked.obj", "real"}));
  EXPECT_EQ(ReadBytes(dir.Path("real/model.obj")).find("mtllib linked.mtl\n"), kObjHeader.size());
  EXPECT_EQ(ReadBytes(dir.Path("real/linked.mtl")).rfind(kMtlHeader, 0), 0u);

  // A pipe has nothing beside it: the OBJ text alone goes down the pipe.
  FifoReader reader(dir.Path("pipe.obj"));
  ASSERT_TRUE(reader.Made());
  ASSERT_EQ(WyrOBJ::MeshToOBJ(Fan(3), dir.Path("pipe.obj").c_str(), 1), 1);
  EXPECT_EQ(reader.Bytes().find("mtllib pipe.mtl\n"), kObjHeader.size());
  CString name;
  ON_SimpleArray<ON_Color> colors;
  EXPECT_EQ(WyrOBJ::WriteMTLFile(dir.Path("pipe.obj").c_str(), colors, name), 0);
  EXPECT_EQ(WyrOBJ::GetError(), "Unable to write to MTL file");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"linked.obj", "pipe.obj", "real"}));
}

TEST(ObjWriteTest, ANameThatCannotStandOnOneMtllibLineIsRefused) {
  for (const char* file : {"two\nlines.obj", "carriage\rreturn.obj", "tab\tbed.obj", "bell\a.obj"}) {
    SCOPED_TRACE(file);
    ScratchDirectory dir;
    WyrOBJ::SetError("%s", "");
    EXPECT_EQ(WyrOBJ::MeshToOBJ(Fan(3), dir.Path(file).c_str(), 1), 0);
    EXPECT_EQ(WyrOBJ::GetError(), "Unable to write to MTL file");
    CString name;
    ON_SimpleArray<ON_Color> colors;
    EXPECT_EQ(WyrOBJ::WriteMTLFile(dir.Path(file).c_str(), colors, name), 0);
    EXPECT_TRUE(dir.Entries().empty());
    ASSERT_EQ(WyrOBJ::MeshToOBJ(Fan(3), dir.Path(file).c_str(), 0), 1);  // without materials the name is fine
  }
}

TEST(ObjWriteTest, AModelThatFailsKeepsTheOldMaterialsToo) {
  SmallFilesystem fs(64 * 1024);
  for (const char* name : {"model.obj", "model.mtl"}) {
    std::FILE* old = std::fopen(fs.Path(name).c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fputs("old", old);
    std::fclose(old);
  }
  ON_Mesh big;  // far more OBJ text than the file system holds; its one material is small
  for (int i = 0; i < 6000; ++i) big.SetVertex(i, ON_3dPoint(i, 2 * i, 3 * i));
  big.SetTriangle(0, 0, 1, 2);
  {
    const SmallFilesystem::Full full(fs);
    EXPECT_EQ(WyrOBJ::MeshToOBJ(big, fs.Path("model.obj").c_str(), 1), 0);
  }
  EXPECT_EQ(WyrOBJ::GetError(), "Unable to write to OBJ file");
  EXPECT_EQ(ReadBytes(fs.Path("model.obj")), "old");
  EXPECT_EQ(ReadBytes(fs.Path("model.mtl")), "old");
}

TEST(ObjWriteTest, AReadOnlyModelIsNotReplacedAndTheTextSaysWhy) {
  ScratchDirectory dir;
  dir.Write("kept.obj", "old");
  ASSERT_EQ(::chmod(dir.Path("kept.obj").c_str(), 0444), 0);
  EXPECT_EQ(WyrOBJ::MeshToOBJ(Fan(3), dir.Path("kept.obj").c_str(), 1), 0);
  EXPECT_EQ(WyrOBJ::GetError().str(), "Unable to write to OBJ file: " + dir.Path("kept.obj") + " is read-only");
  EXPECT_EQ(ReadBytes(dir.Path("kept.obj")), "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"kept.obj"});
}
