// Memory running out inside the exported SAT functions: the call returns 0 with "Insufficient
// memory", no exception reaches the caller and no SAT file is left behind. This binary replaces
// the global operator new (FailingAllocator) so that one chosen allocation of a call fails.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>

#include "FailingAllocator.h"
#include "SatBrepSupport.h"
#include "SatMeshSupport.h"
#include "WyrACIS.h"
#include "WyrACISMesh.h"
#include "opennurbs_extensions.h"
#include "opennurbs_linecurve.h"

namespace {

struct EntryPoint {
  const char* name;
  std::function<int()> call;
  std::function<CString()> error;
  long callerAllocations = 0;  // made by the caller before the library runs (a path passed by value)
};

// The allocations one call makes when nothing fails.
long CountAllocations(const EntryPoint& entry) {
  g_failAt = 0;
  g_allocations = 0;
  EXPECT_EQ(entry.call(), 1) << entry.name;
  return g_allocations.load();
}

// True when the text ends with the end marker (and blanks after it).
bool IsComplete(std::string text) {
  const std::string end = "End-of-ACIS-data";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Lets allocation failAt of the call fail: the call must end normally, with 0 and the text unless
// the code that met the failure could do without the memory. A file at the target is complete.
// Returns the result.
int ExpectFailureHandled(const EntryPoint& entry, long failAt, ScratchDirectory& dir) {
  const std::string output = dir.Path("out.sat");
  std::filesystem::remove(output);
  g_allocations = 0;
  g_failAt = failAt;
  int result = -1;
  EXPECT_NO_THROW(result = entry.call()) << entry.name << ", allocation " << failAt;
  g_failAt = 0;
  const std::string where = std::string(entry.name) + ", allocation " + std::to_string(failAt);
  if (result == 0) {
    EXPECT_STREQ(static_cast<const char*>(entry.error()), "Insufficient memory") << where;
  }
  if (std::filesystem::exists(output)) {
    EXPECT_TRUE(IsComplete(dir.Read("out.sat"))) << where;
  }
  return result;
}

void AddObjects(ONX_Model& model, std::initializer_list<ON_Object*> objects) {
  for (ON_Object* object : objects) {
    ONX_Model_Object& record = model.m_object_table.AppendNew();
    record.m_object = object;
    record.m_bDeleteObject = true;
    ON_CreateUuid(record.m_attributes.m_uuid);
  }
  model.Polish();
}

}  // namespace

TEST(SatOutOfMemoryTest, EveryEntryPointReportsAnAllocationFailure) {
  ScratchDirectory dir;
  const CString sat(dir.Path("out.sat").c_str()), log(dir.Path("out.log").c_str());
  const CString file3DM((std::string(WYR_TEST_DATA_DIR) + "/3dm/v3_my_mesh.3dm").c_str());
  const ON_Mesh cube = sat_test::UnitCube();
  ON_ClassArray<ON_Mesh> meshes;
  meshes.Append(sat_test::UnitCube());
  meshes.Append(sat_test::UnitCube(2.0));
  ONX_Model model;
  AddObjects(model, {new ON_Mesh(cube), new ON_LineCurve(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0))});
  const std::unique_ptr<ON_Brep> box = sat_test::Box();
  auto acisError = [] { return WyrACIS::GetError(); };
  auto meshError = [] { return WyrACISMesh::GetError(); };
  CArray<WyrBodyStrings, WyrBodyStrings> strings;
  strings.SetSize(1);
  auto writeStrings = [&] {
    strings[0].RemoveAll();
    int body = 0, next = 1;
    return WyrACISMesh::CreateBodyStrings(cube, &strings[0], body, next, 0) &&
           WyrACISMesh::WriteSATFile(1, strings, sat);
  };
  const EntryPoint entries[] = {
      {"model", [&] { return WyrACIS::ConvertModelToSAT(model, sat, 2, log); }, acisError},
      {"3DM file", [&] { return WyrACIS::Convert3DMToSAT(file3DM, sat, 1, log); }, acisError},
      {"brep", [&] { return WyrACIS::ConvertBrepToSAT(*box, sat, 2, log); }, acisError},
      {"mesh", [&] { return WyrACISMesh::MeshToSAT(cube, sat, 0); }, meshError, 1},
      {"meshes", [&] { return WyrACISMesh::MeshToSAT(meshes, sat, 0, 0); }, meshError, 1},
      {"joined meshes", [&] { return WyrACISMesh::MeshToSAT(meshes, sat, 1, 0); }, meshError, 1},
      {"body strings", writeStrings, meshError},
  };
  for (const EntryPoint& entry : entries) {
    const long total = CountAllocations(entry);
    ASSERT_GT(total, 0) << entry.name;
    // The first allocations, the last ones and some spread between them.
    const long step = total > 60 ? total / 30 : 1;
    int tried = 0, failed = 0;
    for (long failAt = entry.callerAllocations + 1; failAt <= total; failAt += (failAt < 10 || failAt > total - 10) ? 1 : step, ++tried)
      failed += ExpectFailureHandled(entry, failAt, dir) == 0 ? 1 : 0;
    // Only a few allocations (after the file is complete, or with a fallback) may fail unnoticed.
    EXPECT_GT(failed, tried * 3 / 4) << entry.name;
  }
}
