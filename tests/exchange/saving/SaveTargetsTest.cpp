// Every writer of the library against the targets a save meets: a disk that fills up while the new
// file is written over a good one, a symbolic link, a folder, a FIFO and character devices.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FifoReader.h"
#include "IgesTestFile.h"
#include "ScratchDirectory.h"
#include "SmallFilesystem.h"
#include "Wyr3DM.h"
#include "Wyr3DS.h"
#include "WyrACIS.h"
#include "WyrACISMesh.h"
#include "WyrDXF.h"
#include "WyrIGES.h"
#include "WyrOBJ.h"
#include "WyrPLT.h"
#include "WyrPoints.h"
#include "WyrSTL.h"
#include "WyrVTK.h"
#include "WyrZyn.h"
#include "opennurbs_extensions.h"

namespace {

// n x n quads with heights that look random, so that compressing writers still write a lot.
ON_Mesh Grid(int n) {
  ON_Mesh mesh((n) * (n), (n + 1) * (n + 1), false, false);
  uint32_t state = 12345;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      state = state * 1664525u + 1013904223u;
      mesh.m_V.Append(ON_3fPoint(static_cast<float>(i), static_cast<float>(j), static_cast<float>(state >> 8) / 16777216.0f));
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const int v = j * (n + 1) + i;
      mesh.SetQuad(mesh.FaceCount(), v, v + 1, v + n + 2, v + n + 1);
    }
  return mesh;
}

// Hundreds of kilobytes in every format: far more than the small filesystem holds.
const ON_Mesh& LargeMesh() {
  static const ON_Mesh mesh = Grid(80);
  return mesh;
}
// The SAT writers pair up edges in time growing with the square of the faces: a smaller mesh.
const ON_Mesh& SatMesh() {
  static const ON_Mesh mesh = Grid(20);
  return mesh;
}

// An IGES file of many lines, for the IGES import that saves a 3DM file.
std::string IgesLines(int count) {
  IgesTestFile file;
  uint32_t state = 777;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return std::to_string(static_cast<double>(state >> 8) / 1000.0);
  };
  for (int i = 0; i < count; ++i) file.Add(110, next() + "," + next() + "," + next() + "," + next() + "," + next() + "," + next() + ";");
  return file.Text();
}

struct Writer {
  const char* name;
  const char* file;  // the target's name
  std::function<int(const std::string& path)> write;
  std::function<std::string()> error;
  std::string openFailure;   // the text when the target cannot be opened (a folder)
  std::string writeFailure;  // the text when the bytes do not all reach it
  bool sameBytes;            // writes the same bytes every time
  bool textNamesPath = false;  // the failure texts end with the target's path
  // The text when a file-size limit, not a full filesystem, stops it (empty: writeFailure): it
  // applies to temporary files elsewhere too.
  std::string limitFailure = "";

  std::string OpenFailure(const std::string& path) const { return openFailure + (textNamesPath ? path : ""); }
  std::string WriteFailure(const std::string& path, bool limited) const {
    return (limited && !limitFailure.empty() ? limitFailure : writeFailure) + (textNamesPath ? path : "");
  }
};

// Everything the writers need that is not the target: the IGES source, the SAT log, the models.
class SaveTargetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_inputs.Write("lines.igs", IgesLines(2000));
    ON_Mesh* mesh = new ON_Mesh(SatMesh());
    ONX_Model_Object& object = m_satModel.m_object_table.AppendNew();
    object.m_object = mesh;
    object.m_bDeleteObject = true;
    m_satModel.Polish();
    for (int i = 0; i < LargeMesh().VertexCount(); ++i) m_points.Append(ON_3dPoint(LargeMesh().m_V[i]));
    for (int i = 0; i < 3000; ++i) m_colors.Append(ON_Color(i % 256, (i / 256) % 256, 7 * i % 256));
    // The Zyn writer's temporary STL goes to a folder of its own, outside the small filesystem.
    if (const char* old = std::getenv("temp")) m_oldTemp = old;
    ::setenv("temp", m_temp.Path().c_str(), 1);
  }
  void TearDown() override {
    if (m_oldTemp.empty()) ::unsetenv("temp");
    else ::setenv("temp", m_oldTemp.c_str(), 1);
  }

  std::vector<Writer> Writers() {
    const std::string igs = m_inputs.Path("lines.igs"), log = m_inputs.Path("sat.log");
    return {
        {"STL, binary", "model.stl", [](const std::string& p) { return WyrSTL::MeshToSTL(LargeMesh(), p.c_str(), 1); },
         [] { return WyrSTL::GetError().str(); }, "Unable to write to STL file", "Unable to write to STL file", true},
        {"STL, ASCII", "model.stl", [](const std::string& p) { return WyrSTL::MeshToSTL(LargeMesh(), p.c_str(), 0); },
         [] { return WyrSTL::GetError().str(); }, "Unable to write to STL file", "Unable to write to STL file", true},
        {"3DM", "model.3dm", [](const std::string& p) { return Wyr3DM::MeshTo3DM(LargeMesh(), p.c_str(), 4); },
         [] { return Wyr3DM::GetError().str(); }, "Unable to write to 3DM file", "Unable to write to 3DM file", false},
        {"IGES to 3DM", "lines.3dm", [igs](const std::string& p) { return WyrIGES::ConvertIGESTo3DM(igs.c_str(), p.c_str()); },
         [] { return WyrIGES::GetError().str(); }, "Unable to write 3DM file ", "Unable to write 3DM file ", false, true},
        {"OBJ", "model.obj", [](const std::string& p) { return WyrOBJ::MeshToOBJ(LargeMesh(), p.c_str(), 0); },
         [] { return WyrOBJ::GetError().str(); }, "Unable to write to OBJ file", "Unable to write to OBJ file", true},
        {"MTL", "model.mtl",
         [this](const std::string& p) {
           CString name;
           return WyrOBJ::WriteMTLFile((p.substr(0, p.size() - 4) + ".obj").c_str(), m_colors, name);
         },
         [] { return WyrOBJ::GetError().str(); }, "Unable to write to MTL file", "Unable to write to MTL file", true},
        {"DXF", "model.dxf", [](const std::string& p) { return WyrDXF::MeshToDXF(LargeMesh(), p.c_str(), 0); },
         [] { return WyrDXF::GetError().str(); }, "Unable to write to DXF file", "Unable to write to DXF file", true},
        {"HP-GL", "model.plt",
         [](const std::string& p) {
           if (!WyrPLT::BeginWrite(p.c_str())) return 0;
           WyrPLT::AddMesh(LargeMesh());
           return WyrPLT::EndWrite();
         },
         [] { return WyrPLT::GetError().str(); }, "Unable to write to target file", "Unable to write to target file", true},
        {"VTK", "model.vtk", [](const std::string& p) { return WyrVTK::MeshToVTK(LargeMesh(), p.c_str(), 1, 0); },
         [] { return WyrVTK::GetError().str(); }, "Unable to write VTK file", "Unable to write VTK file", true},
        {"3DS", "model.3ds", [](const std::string& p) { return Wyr3DS::MeshTo3DS(LargeMesh(), p.c_str()); },
         [] { return Wyr3DS::GetError().str(); }, "Unable to open file", "Unable to write to file", true},
        {"SAT of a mesh", "mesh.sat", [](const std::string& p) { return WyrACISMesh::MeshToSAT(SatMesh(), p.c_str(), 0); },
         [] { return WyrACISMesh::GetError().str(); }, "Unable to write to file", "Unable to write to file", false},
        {"SAT of a model", "model.sat",
         [this, log](const std::string& p) { return WyrACIS::ConvertModelToSAT(m_satModel, p.c_str(), 2, log.c_str()); },
         [] { return WyrACIS::GetError().str(); }, "Unable to convert 3DM to SAT", "Unable to convert 3DM to SAT", false},
        {"point file", "points.txt", [this](const std::string& p) { return WyrPoints::Write(m_points, p.c_str(), ","); },
         [] { return WyrPoints::GetError().str(); }, "Unable to write to file", "Unable to write to file", true},
        {"Zyn", "model.zyn", [](const std::string& p) { return WyrZyn::MeshToZyn(LargeMesh(), p.c_str(), ""); },
         [] { return WyrZyn::GetError().str(); }, "The target file cannot be written.", "The target file cannot be written.",
         true, false, "Unable to write to STL file"},
    };
  }

  ScratchDirectory m_inputs, m_temp;
  std::string m_oldTemp;
  ONX_Model m_satModel;
  ON_3dPointArray m_points;
  ON_SimpleArray<ON_Color> m_colors;
};

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  ASSERT_EQ(std::fclose(file), 0) << path;
}

mode_t TypeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

}  // namespace

TEST_F(SaveTargetsTest, AFullDiskLeavesTheOldFileAsItWas) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    SmallFilesystem fs(64 * 1024);
    const std::string target = fs.Path(w.file);
    const std::string old = std::string("the good old ") + w.name + " file";
    WriteFile(target, old);
    int result;
    {
      const SmallFilesystem::Full full(fs);
      result = w.write(target);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(w.error(), w.WriteFailure(target, !fs.Mounted()));
    EXPECT_EQ(ScratchDirectory::ReadFile(target), old);
    EXPECT_EQ(Entries(fs.Path()), std::vector<std::string>{w.file});  // no temporary file left
  }
}

TEST_F(SaveTargetsTest, ALinkIsFollowedAndStaysALink) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    ScratchDirectory dir;
    ASSERT_EQ(::mkdir(dir.Path("real").c_str(), 0700), 0);
    dir.Write(std::string("real/") + w.file, "old");
    ASSERT_EQ(::symlink((std::string("real/") + w.file).c_str(), dir.Path(w.file).c_str()), 0);
    ASSERT_EQ(w.write(dir.Path(w.file)), 1) << w.error();
    EXPECT_EQ(TypeOf(dir.Path(w.file)), static_cast<mode_t>(S_IFLNK));
    EXPECT_GT(dir.Read(std::string("real/") + w.file).size(), 1000u);
    EXPECT_EQ(Entries(dir.Path("real")), std::vector<std::string>{w.file});
  }
}

TEST_F(SaveTargetsTest, AFolderIsNeverATarget) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    ScratchDirectory dir;
    ASSERT_EQ(::mkdir(dir.Path(w.file).c_str(), 0700), 0);
    EXPECT_EQ(w.write(dir.Path(w.file)), 0);
    EXPECT_EQ(w.error(), w.OpenFailure(dir.Path(w.file)));
    EXPECT_EQ(TypeOf(dir.Path(w.file)), static_cast<mode_t>(S_IFDIR));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{w.file});
  }
}

TEST_F(SaveTargetsTest, FifosAndDevicesAreWrittenInPlace) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    // Each kind of target in a folder of its own, under the writer's file name.
    ScratchDirectory regular, fifo, null, full;
    if (!special_files::MakeNullDevice(null.Path(w.file)) || !special_files::MakeFullDevice(full.Path(w.file)))
      GTEST_SKIP() << "device nodes need root";
    ASSERT_EQ(w.write(regular.Path(w.file)), 1) << w.error();
    {
      FifoReader reader(fifo.Path(w.file));
      ASSERT_TRUE(reader.Made());
      EXPECT_EQ(w.write(fifo.Path(w.file)), 1) << w.error();
      if (w.sameBytes) EXPECT_TRUE(reader.Bytes() == regular.Read(w.file));
      else EXPECT_GT(reader.Bytes().size(), 1000u);
    }
    EXPECT_EQ(TypeOf(fifo.Path(w.file)), static_cast<mode_t>(S_IFIFO));
    EXPECT_EQ(w.write(null.Path(w.file)), 1) << w.error();
    EXPECT_EQ(w.write(full.Path(w.file)), 0);
    EXPECT_EQ(w.error(), w.WriteFailure(full.Path(w.file), false));
    for (const ScratchDirectory* dir : {&fifo, &null, &full}) EXPECT_EQ(dir->Entries(), std::vector<std::string>{w.file});
    EXPECT_TRUE(special_files::IsCharacterDevice(null.Path(w.file)));
    EXPECT_TRUE(special_files::IsCharacterDevice(full.Path(w.file)));
  }
}

TEST_F(SaveTargetsTest, AProcessKilledWhileSavingLeavesNothingBehind) {
  for (const Writer& w : Writers()) {
    // The Zyn writer's own temporary files are its toolkit's business.
    if (std::string(w.name) == "Zyn") continue;
    SCOPED_TRACE(w.name);
    ScratchDirectory dir, temporary;
    const std::string target = dir.Path(w.file);
    WriteFile(target, "the old file");
    const pid_t child = ::fork();
    if (child == 0) {
      // The kernel kills the process as soon as a file grows past a few kilobytes: mid-save.
      ::setenv("TMPDIR", temporary.Path().c_str(), 1);
      const struct rlimit noCore = {0, 0}, small = {16 * 1024, 16 * 1024};
      ::setrlimit(RLIMIT_CORE, &noCore);
      ::signal(SIGXFSZ, SIG_DFL);
      ::setrlimit(RLIMIT_FSIZE, &small);
      w.write(target);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save ended before it was killed";
    EXPECT_EQ(ScratchDirectory::ReadFile(target), "the old file");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{w.file});
    EXPECT_TRUE(temporary.Entries().empty());
  }
}
