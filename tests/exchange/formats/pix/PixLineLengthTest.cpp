// Long lines of PIX files: every line is read whole, so text after a reader's usual line length
// (99 characters in grid scans, 254 in scanner documents) never becomes a line of its own.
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

TEST(PixLineLengthTest, AScanPointLineIsOneLineWhateverItsLength) {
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

TEST(PixLineLengthTest, AVertexLineOfADocumentIsOneLineWhateverItsLength) {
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
