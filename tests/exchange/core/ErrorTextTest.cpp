#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "ScratchDirectory.h"
#include "WyrOBJ.h"
#include "WyrPoints.h"
#include "WyrSTL.h"
#include "WyrVTK.h"

#include "WyrLib.h"
#include "WyrUtils.h"
#include "opennurbs_uuid.h"

// Two classes with their own texts, as the converters have.
class FirstHolder {
  WYR_DECLARE_ERROR_TEXT()
};
class SecondHolder {
  WYR_DECLARE_ERROR_TEXT()
};
WYR_IMPLEMENT_ERROR_TEXT(FirstHolder)
WYR_IMPLEMENT_ERROR_TEXT(SecondHolder)

TEST(ErrorTextTest, EmptyUntilSetThenReplacedAndKeptPerClass) {
  EXPECT_EQ(FirstHolder::GetError(), "");
  FirstHolder::SetError("Unable to read %s file", "STL");
  EXPECT_EQ(FirstHolder::GetError(), "Unable to read STL file");
  EXPECT_EQ(SecondHolder::GetError(), "");
  SecondHolder::SetError("other");
  FirstHolder::SetError("Error %d", 7);
  EXPECT_EQ(SecondHolder::GetError(), "other");
  EXPECT_EQ(FirstHolder::GetError(), "Error 7");
}

// Converters keep the text of their last failure through later successful calls (it is never
// cleared), and a failure of one class leaves the others' texts alone.
TEST(ErrorTextTest, SuccessfulConverterCallsKeepThePreviousFailure) {
  ScratchDirectory dir;
  ON_Mesh triangle;
  triangle.SetVertex(0, ON_3dPoint(0, 0, 0));
  triangle.SetVertex(1, ON_3dPoint(1, 0, 0));
  triangle.SetVertex(2, ON_3dPoint(0, 1, 0));
  triangle.SetTriangle(0, 0, 1, 2);
  struct Case {
    const char* name;
    std::function<int(const std::string&)> read;
    std::function<int(const std::string&)> write;
    std::function<CString()> error;
    const char* readFailure;
  } cases[] = {
      {"stl", [](const std::string& p) { ON_Mesh m; return WyrSTL::STLToMesh(p.c_str(), m); },
       [&](const std::string& p) { return WyrSTL::MeshToSTL(triangle, p.c_str(), 0); }, &WyrSTL::GetError,
       "Unable to read STL file"},
      {"obj", [](const std::string& p) { ON_Mesh m; return WyrOBJ::OBJToMesh(p.c_str(), m); },
       [&](const std::string& p) { return WyrOBJ::MeshToOBJ(triangle, p.c_str(), 0); }, &WyrOBJ::GetError,
       "Unable to read OBJ file"},
      {"vtk", [](const std::string& p) { ON_Mesh m; return WyrVTK::VTKToMesh(p.c_str(), m); },
       [&](const std::string& p) { return WyrVTK::MeshToVTK(triangle, p.c_str(), 0, 0); }, &WyrVTK::GetError,
       "VTK file does not contain any mesh objects"},
  };
  const CString otherBefore = WyrPoints::GetError();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string missing = dir.Path(std::string("missing.") + c.name);
    const std::string good = dir.Path(std::string("good.") + c.name);
    ASSERT_EQ(c.read(missing), 0);
    const CString failure = c.error();
    EXPECT_EQ(failure, c.readFailure);
    ASSERT_EQ(c.write(good), 1);
    ASSERT_EQ(c.read(good), 1);
    EXPECT_EQ(c.error(), failure);
  }
  EXPECT_EQ(WyrPoints::GetError(), otherBefore);
}

TEST(ErrorTextTest, OutsideTextWithDirectivesIsStoredUnchanged) {
  const char* outside = "100% done %s %n %d%%";
  WyrLib::SetError("%s", outside);
  EXPECT_EQ(WyrLib::GetError(), outside);
  FirstHolder::SetError("%s", WyrLib::GetError().GetString());
  EXPECT_EQ(FirstHolder::GetError(), outside);
}

TEST(ErrorTextTest, TrivialMembersDoNothing) {
  WyrLib a, b;
  EXPECT_EQ(&(a = b), &a);
  WyrUtils u;
  (void)u;
}

TEST(WyrUtilsTest, ContainsFindsTheFirstExactMatch) {
  CStringArray items;
  EXPECT_EQ(WyrUtils::Contains(items, "A"), -1);
  items.Add("LAYER");
  items.Add("Solid");
  items.Add("Solid");
  struct Case {
    const char* text;
    int index;
  } cases[] = {{"Solid", 1}, {"LAYER", 0}, {"layer", -1}, {"Sol", -1}, {"", -1}};
  for (const Case& c : cases) EXPECT_EQ(WyrUtils::Contains(items, c.text), c.index) << c.text;
}

TEST(WyrUtilsTest, CreateUuidGivesDistinctVersion4Ids) {
  GUID a{}, b{};
  WyrUtils::CreateUUID(a);
  WyrUtils::CreateUUID(b);
  EXPECT_NE(0, std::memcmp(&a, &b, sizeof a));
  EXPECT_EQ(a.Data3 >> 12, 4);
  EXPECT_EQ(a.Data4[0] & 0xC0, 0x80);
  ON_UUID u;
  std::memcpy(&u, &a, sizeof u);
  char text[37];
  EXPECT_EQ(ON_UuidFromString(ON_UuidToString(u, text)), u);
}
