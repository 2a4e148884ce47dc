// Memory running out inside the exported converters: the call returns its failure value with
// "Insufficient memory", and no exception reaches the caller. This program replaces the global
// operator new so that one chosen allocation of a call fails.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "../formats/pix/PixTestFiles.h"
#include "../formats/shapefile/PolylineShapefile.h"
#include "FailingAllocator.h"
#include "ScratchDirectory.h"
#include "Wyr3DM.h"
#include "Wyr3DS.h"
#include "WyrDEM.h"
#include "WyrDXF.h"
#include "WyrESRI.h"
#include "WyrIGES.h"
#include "WyrIGES2D.h"
#include "WyrLib.h"
#include "WyrNC.h"
#include "WyrOBJ.h"
#include "WyrPIX.h"
#include "WyrPLT.h"
#include "WyrPoints.h"
#include "WyrSTL.h"
#include "WyrZyn.h"
#include "opennurbs_extensions.h"

namespace {

constexpr char kInsufficientMemory[] = "Insufficient memory";
constexpr char kZynToolkitOutOfMemory[] = "There is not enough memory to convert the file.";

struct EntryPoint {
  EntryPoint(const char* entryName, std::function<int()> entryCall, std::function<CString()> entryError,
             const char* alsoAcceptedText = nullptr, std::function<void()> prepareCall = {})
      : name(entryName),
        call(std::move(entryCall)),
        error(std::move(entryError)),
        alsoAccepted(alsoAcceptedText),
        prepare(std::move(prepareCall)) {}

  const char* name;
  std::function<int()> call;
  std::function<CString()> error;
  // A text of an outside library that tells the same, where that library meets the failure itself.
  const char* alsoAccepted;
  // Makes what the call fills afresh, before any allocation may fail.
  std::function<void()> prepare;
};

template <class Class>
std::function<CString()> ErrorOf() {
  return [] { return Class::GetError(); };
}

// Allocation failAt of the call fails. Returns the result, -1 when an exception escaped.
int CallFailingAt(const EntryPoint& entry, long failAt) {
  if (entry.prepare) entry.prepare();
  g_allocations = 0;
  g_failAt = failAt;
  int result = -1;
  try {
    result = entry.call();
  } catch (...) {
    result = -1;
  }
  g_failAt = 0;
  return result;
}

// The allocations one call makes when nothing fails.
long CountAllocations(const EntryPoint& entry) {
  const int result = CallFailingAt(entry, 0);
  EXPECT_EQ(result, 1) << entry.name << ": " << entry.error().GetString();
  return g_allocations.load();
}

// Lets each allocation of the call fail in turn (the first and last ones, and a spread between
// them): the call must end normally, and with 0 only for running out of memory.
void ExpectEveryFailureReported(const EntryPoint& entry) {
  const long total = CountAllocations(entry);
  ASSERT_GT(total, 0) << entry.name;
  const long step = total > 400 ? total / 300 : 1;
  int tried = 0, failed = 0;
  for (long failAt = 1; failAt <= total; failAt += (failAt < 20 || failAt > total - 20) ? 1 : step, ++tried) {
    const int result = CallFailingAt(entry, failAt);
    const std::string where =
        std::string(entry.name) + ", allocation " + std::to_string(failAt) + " of " + std::to_string(total);
    ASSERT_NE(result, -1) << where << ": an exception escaped";
    if (result == 0) {
      ++failed;
      const CString text = entry.error();
      if (!entry.alsoAccepted || text != entry.alsoAccepted) {
        EXPECT_STREQ(text.GetString(), kInsufficientMemory) << where;
      }
    }
  }
  // Only a few allocations (with a fallback of their own, or in releasing what is done) may fail
  // unnoticed: a piece of work lost on the way must not pass for a success.
  EXPECT_LE(tried - failed, 4) << entry.name;
}

// A call reading the meshes of the file.
std::function<int()> ReadMeshes(int (*read)(CString, ON_ClassArray<ON_Mesh>&), const char* file) {
  return [read, file] {
    ON_ClassArray<ON_Mesh> meshes;
    return read(CString(file), meshes);
  };
}

ON_Mesh Square() {
  ON_Mesh mesh(2, 4, false, false);
  mesh.m_V.Append(ON_3fPoint(0, 0, 0));
  mesh.m_V.Append(ON_3fPoint(1, 0, 0));
  mesh.m_V.Append(ON_3fPoint(1, 1, 0));
  mesh.m_V.Append(ON_3fPoint(0, 1, 0));
  mesh.SetTriangle(0, 0, 1, 2);
  mesh.SetTriangle(1, 0, 2, 3);
  return mesh;
}

void WriteText(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

}  // namespace

// Each converter's reader and writer with one allocation failing: no exception escapes, and a
// failed call says why.
TEST(AllocationFailureTest, EveryConverterReportsRunningOutOfMemory) {
  ScratchDirectory dir;
  // Working in the scratch directory keeps every path short enough to be copied without allocating:
  // the paths passed by value are copied by the caller, before the library runs.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  struct Restore {
    std::filesystem::path folder;
    ~Restore() { std::filesystem::current_path(folder); }
  } restore{previous};
  const ON_Mesh square = Square();
  ON_ClassArray<ON_Mesh> squares;
  squares.Append(square);
  squares.Append(square);
  ASSERT_EQ(WyrSTL::MeshToSTL(square, CString("in.stl"), 0), 1);
  ASSERT_EQ(WyrOBJ::MeshToOBJ(square, CString("in.obj"), 0), 1);
  ASSERT_EQ(Wyr3DS::MeshTo3DS(square, CString("in.3ds")), 1);
  ASSERT_EQ(WyrZyn::MeshToZyn(square, CString("in.zyn"), ""), 1);
  WriteText(dir.Path("in.plt"), "IN;SP1;PU0,0;PD400,0,400,400;CI100;");
  WriteText(dir.Path("in.asc"),
            "ncols 3\nnrows 2\nxllcorner 0.0000000000000000\nyllcorner 0\ncellsize 1\n1 2 3.0000000000000000\n4 5 6\n");
  WriteText(dir.Path("in.txt"), "1 0 0 0 a\n2 1 0 0 b\n3 1 1 2 c\n");
  WriteText(dir.Path("in.nc"), "G0 X0 Y0 Z0\nG1 X10 Y0\nG2 X20 Y0 I5 J0\n");
  WriteText(dir.Path("in.pix"),
            GridScan("VERSION=5", "1", "1", "2", "0 0 0", {{"0 0 1", "1 0 2"}, {"0 1 3", "1 1 4"}}));
  const PolylineShapefile shapes({{{0}, {{0, 0}, {10, 0}, {10, 5}}}});
  WriteText(dir.Path("in.shp"), shapes.shp);
  WriteText(dir.Path("in.shx"), shapes.shx);
  std::filesystem::copy_file(std::string(WYR_TEST_DATA_DIR) + "/iges2d/lines_arcs.igs", "in2d.igs");
  std::filesystem::copy_file(std::string(WYR_TEST_DATA_DIR) + "/iges/box_solid.igs", "in.igs");
  const CString iges2d("in2d.igs"), iges("in.igs");

  ON_3dPointArray threePoints;
  for (int i = 0; i < 3; ++i) threePoints.Append(ON_3dPoint(i, 2.0 * i, 0.5));
  ON_NurbsCurve circle;
  ASSERT_GT(ON_Circle(ON_xy_plane, 5.0).GetNurbForm(circle), 0);
  auto drawPlot = [&] {
    if (!WyrPLT::BeginWrite(CString("out.plt"))) return 0;
    WyrPLT::AddNurbsCurve(circle, 16);
    return WyrPLT::EndWrite();
  };
  std::unique_ptr<ONX_Model> model;
  // VTK's reader and writer are left out: VTK's own objects are not safe against an allocation
  // failure inside them (they crash while being unwound).
  const EntryPoint entries[] = {
      {"STL read", ReadMeshes(&WyrSTL::STLToMesh, "in.stl"), ErrorOf<WyrSTL>()},
      {"STL write", [&] { return WyrSTL::MeshToSTL(squares, CString("out.stl"), 1); }, ErrorOf<WyrSTL>()},
      {"Zyn read",
       [] {
         ON_Mesh mesh;
         return WyrZyn::ZynToMesh(CString("in.zyn"), mesh, "", 0, nullptr);
       },
       ErrorOf<WyrZyn>(), kZynToolkitOutOfMemory},
      {"Zyn write", [&] { return WyrZyn::MeshToZyn(squares, CString("out.zyn"), ""); }, ErrorOf<WyrZyn>(),
       kZynToolkitOutOfMemory},
      {"OBJ read", ReadMeshes(&WyrOBJ::OBJToMesh, "in.obj"), ErrorOf<WyrOBJ>()},
      {"OBJ write", [&] { return WyrOBJ::MeshToOBJ(squares, CString("out.obj"), 1, 0); }, ErrorOf<WyrOBJ>()},
      {"3DS read", ReadMeshes(&Wyr3DS::_3DSToMesh, "in.3ds"), ErrorOf<Wyr3DS>()},
      {"3DS write", [&] { return Wyr3DS::MeshTo3DS(squares, CString("out.3ds")); }, ErrorOf<Wyr3DS>()},
      {"3DM write", [&] { return Wyr3DM::MeshTo3DM(squares, CString("out.3dm"), 0, 4); }, ErrorOf<Wyr3DM>()},
      {"3DM read", ReadMeshes(&Wyr3DM::_3DMToMesh, "out.3dm"), ErrorOf<Wyr3DM>()},
      {"3DM read session",
       [] {
         ON_3dmProperties properties;
         return Wyr3DM::Get3DMProperties(CString("out.3dm"), properties);
       },
       ErrorOf<Wyr3DM>()},
      {"HP-GL read",
       [] {
         ON_ClassArray<ON_NurbsCurve> curves;
         ON_SimpleArray<int> pens;
         return WyrPLT::PLTToNurbsCurves(CString("in.plt"), 0, curves, pens, nullptr);
       },
       ErrorOf<WyrPLT>()},
      {"HP-GL write", drawPlot, ErrorOf<WyrPLT>()},
      {"DXF write", [&] { return WyrDXF::MeshToDXF(squares, CString("out.dxf"), 0); }, ErrorOf<WyrDXF>()},
      {"points read",
       [] {
         ON_ClassArray<Wyr3dPoint> records;
         return WyrPoints::Read(CString("in.txt"), 0, " ", &records);
       },
       ErrorOf<WyrPoints>()},
      {"points write", [&] { return WyrPoints::Write(threePoints, CString("out.txt"), " "); }, ErrorOf<WyrPoints>()},
      {"ESRI grid read",
       [] {
         int rows = 0, columns = 0;
         ON_3dPointArray points;
         return WyrDEM::DEMToPointMatrix(CString("in.asc"), rows, columns, points);
       },
       ErrorOf<WyrDEM>()},
      {"shapefile read",
       [] {
         ON_3dPointArray points;
         ON_ClassArray<ON_Polyline> polylines, rings;
         return WyrESRI::ESRIToObjects(CString("in.shp"), points, polylines, rings);
       },
       ErrorOf<WyrESRI>()},
      {"NC read",
       [] {
         ON_ClassArray<ON_NurbsCurve> curves;
         return WyrNC::NCToNurbsCurves(CString("in.nc"), curves);
       },
       ErrorOf<WyrNC>()},
      {"PIX read",
       [] {
         ON_ClassArray<ON_Mesh> meshes;
         return WyrPIX::PIXToMesh(CString("in.pix"), meshes);
       },
       ErrorOf<WyrPIX>()},
      {"2-D IGES read", [&] { return WyrIGES2D().IGESTo3DM(iges2d, CString("out2d.3dm"), 4); }, ErrorOf<WyrIGES2D>()},
      {"IGES read", [&] { return WyrIGES::ConvertIGESToModel(iges, *model, nullptr); }, ErrorOf<WyrIGES>(), nullptr,
       [&] { model = std::make_unique<ONX_Model>(); }},
  };
  for (const EntryPoint& entry : entries) ExpectEveryFailureReported(entry);
}

// The error texts themselves: setting one that cannot be stored leaves "Insufficient memory", and
// a copy that cannot be made is empty.
TEST(AllocationFailureTest, ErrorTextsSurviveRunningOutOfMemory) {
  const char* longText = "A text too long to be kept without an allocation of its own";
  g_allocations = 0;
  g_failAt = 1;
  EXPECT_NO_THROW(WyrLib::SetError("%s", longText));
  g_failAt = 0;
  EXPECT_STREQ(WyrLib::GetError().GetString(), kInsufficientMemory);

  WyrLib::SetError("%s", longText);
  CString copy("unchanged");
  g_allocations = 0;
  g_failAt = 1;
  EXPECT_NO_THROW(copy = WyrLib::GetError());
  g_failAt = 0;
  EXPECT_STREQ(copy.GetString(), "");
}
