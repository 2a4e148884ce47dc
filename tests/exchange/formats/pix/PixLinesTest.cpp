// How PIX files are split into lines: every line is read whole, so text after a reader's usual
// line length (99 characters in grid scans, 254 in scanner documents) never becomes a line of its
// own; a keyword line is exactly its keyword once cleaned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PixTestFiles.h"
#include "ScratchDirectory.h"
#include "WyrPIX.h"

namespace {

// text padded with blanks to length characters, then tail.
std::string PaddedTo(const std::string& text, size_t length, const std::string& tail) {
  return text + std::string(length - text.size(), ' ') + tail;
}

}  // namespace

TEST(PixLinesTest, AScanPointLineIsOneLineWhateverItsLength) {
  // An "S" after the point would start the next scan line if it stood on a line of its own.
  for (const size_t before : {98, 99, 100, 254, 255, 5000}) {
    SCOPED_TRACE(before);
    ScratchDirectory dir;
    dir.Write("scan.pix", GridScan("VERSION=5", "1", "2", "2", "0 10 0",
                                   {{PaddedTo("1 0 2", before, "S"), "3 0 4"}, {"4.5 1 0"}}));
    int rows = 0, columns = 0;
    ON_3dPointArray points;
    ASSERT_EQ(WyrPIX::ReadPIXFile_Version1Or2(dir.Path("scan.pix").c_str(), rows, columns, points), 1)
        << WyrPIX::GetError();
    ASSERT_EQ(rows * columns, 10);
    std::vector<double> z;
    for (int i = 0; i < points.Count(); ++i) z.push_back(points[i].z);
    EXPECT_EQ(z, (std::vector<double>{0, 2, 4, 4, 0, 0, 0, 0, 0, 0}));
  }
}

TEST(PixLinesTest, AVertexLineOfADocumentIsOneLineWhateverItsLength) {
  // Three more numbers after the vertex would be a fifth vertex of a block of four if they stood
  // on a line of their own.
  for (const size_t before : {253, 254, 255, 5000}) {
    SCOPED_TRACE(before);
    const std::vector<std::string> vertices = {"0,0,0", PaddedTo("\t\t1,0,0", before, "9,9,9").substr(2), "1,1,0",
                                               "0,1,0"};
    ScratchDirectory dir;
    dir.Write("doc.pix", DocumentHeader() + RectScan("1,1,1", "0,0,0", 4, vertices, {"4,0,1,2,3"}));
    ON_ClassArray<ON_Mesh> meshes;
    ASSERT_EQ(WyrPIX::PIXToMesh(dir.Path("doc.pix").c_str(), meshes), 1) << WyrPIX::GetError();
    ASSERT_EQ(meshes.Count(), 1);
    ASSERT_EQ(meshes[0].VertexCount(), 4);
    EXPECT_EQ(ON_3dPoint(meshes[0].m_V[1]), ON_3dPoint(1, 0, 0));
    EXPECT_EQ(meshes[0].QuadCount(), 1);
  }
}

TEST(PixLinesTest, AKeywordLineIsExactlyTheKeyword) {
  // The X pitch keyword written in ways that are not it: the pitch is then missing. Cleaning turns
  // tabs, quotes, commas and semicolons into blanks; a CR LF line end is no part of the line.
  const struct {
    const char* name;
    const char* keyword;
    const char* error;
  } cases[] = {
      {"exactly", "X", nullptr},
      {"with a CR LF end", "X\r", nullptr},
      {"lower case", "x", "Error reading X Pitch"},
      {"a blank after it", "X ", "Error reading X Pitch"},
      {"a tab before it", "\tX", "Error reading X Pitch"},
      {"a comma after it", "X,", "Error reading X Pitch"},
      {"a longer word", "XP", "Error reading X Pitch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = GridScan("VERSION=5", "1", "1", "1", "0 0 0", {{"0 0 1", "4 0 2"}});
    text.replace(text.find("\nX\n"), 3, std::string("\n") + c.keyword + "\n");
    ScratchDirectory dir;
    dir.Write("scan.pix", text);
    int rows = 0, columns = 0;
    ON_3dPointArray points;
    WyrPIX::SetError("before");
    EXPECT_EQ(WyrPIX::ReadPIXFile_Version1Or2(dir.Path("scan.pix").c_str(), rows, columns, points), c.error ? 0 : 1);
    EXPECT_EQ(WyrPIX::GetError(), c.error ? c.error : "before");
  }
}
