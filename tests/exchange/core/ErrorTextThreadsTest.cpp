// Error texts of conversions on two threads at once: each thread reads back the text of its own
// last failure, whatever the other thread does meanwhile. scripts/tsan runs this suite under
// ThreadSanitizer, which also reports any unguarded sharing of a text between the threads.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "ScratchDirectory.h"
#include "StlTestFiles.h"
#include "WyrESRI.h"
#include "WyrSTL.h"

namespace {

// Lets a fixed number of threads wait for each other, as often as needed.
class Barrier {
 public:
  explicit Barrier(int threads) : m_threads(threads) {}
  void Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    const int round = m_round;
    if (++m_waiting == m_threads) {
      m_waiting = 0;
      ++m_round;
      m_allThere.notify_all();
    } else {
      m_allThere.wait(lock, [&] { return m_round != round; });
    }
  }

 private:
  const int m_threads;
  int m_waiting = 0;
  int m_round = 0;
  std::mutex m_mutex;
  std::condition_variable m_allThere;
};

constexpr int kRoundsAtOnce = 200;

// One converter class: a call that fails with one text, a call that succeeds (or, where none is
// given, the failing call again), and a call that fails with another text.
struct Case {
  const char* name;
  std::function<int()> fail;
  std::function<int()> succeed;
  std::function<int()> failOtherwise;
  std::function<CString()> error;
  CString failText;
  CString otherText;
};

// What each thread read back.
struct Texts {
  CString first, afterOther, afterSuccess, atOnce;
  int succeeded = 1;
};

// Thread one fails and waits while thread two fails otherwise; then thread one reads its text, and
// again after a successful call; then both call at the same moment, many times over. A text shared
// by the threads would give thread one thread two's text.
void RunOnTwoThreads(const Case& c, Texts& one, Texts& two) {
  Barrier barrier(2);
  const std::function<int()>& again = c.succeed ? c.succeed : c.fail;
  std::thread first([&] {
    c.fail();
    one.first = c.error();
    barrier.Wait();  // the other thread fails now
    barrier.Wait();
    one.afterOther = one.afterSuccess = c.error();
    if (c.succeed) {
      one.succeeded = c.succeed();
      one.afterSuccess = c.error();
    }
    barrier.Wait();
    one.atOnce = one.first;
    for (int i = 0; i < kRoundsAtOnce && one.atOnce == one.first; ++i) {
      again();
      one.atOnce = c.error();
    }
  });
  std::thread second([&] {
    barrier.Wait();
    c.failOtherwise();
    two.first = c.error();
    barrier.Wait();
    barrier.Wait();
    two.atOnce = two.first;
    for (int i = 0; i < kRoundsAtOnce && two.atOnce == two.first; ++i) {
      c.failOtherwise();
      two.atOnce = c.error();
    }
  });
  first.join();
  second.join();
}

}  // namespace

TEST(ErrorTextThreadsTest, ConversionsOnTwoThreadsKeepTheirOwnTexts) {
  ScratchDirectory dir;
  const std::string goodStl = dir.Path("good.stl");
  std::ofstream(goodStl, std::ios::binary) << BinaryStl(TriangleRow(2));
  const std::string folderStl = dir.Path("folder.stl");  // opens, but cannot be read
  ASSERT_TRUE(std::filesystem::create_directory(folderStl));
  const std::string withoutIndex = dir.Path("roads.shp");  // a main file without its .shx
  std::ofstream(withoutIndex).put('\0');
  ON_Mesh triangle;
  triangle.SetVertex(0, ON_3dPoint(0, 0, 0));
  triangle.SetVertex(1, ON_3dPoint(1, 0, 0));
  triangle.SetVertex(2, ON_3dPoint(0, 1, 0));
  triangle.SetTriangle(0, 0, 1, 2);

  const auto readStl = [](const std::string& path) {
    ON_ClassArray<ON_Mesh> meshes;
    return WyrSTL::STLToMesh(path.c_str(), meshes);
  };
  const auto readShapes = [](const std::string& path) {
    ON_3dPointArray points;
    ON_ClassArray<ON_Polyline> polylines, rings;
    return WyrESRI::ESRIToObjects(path.c_str(), points, polylines, rings);
  };
  const Case cases[] = {
      {"stl", [&] { return WyrSTL::MeshToSTL(triangle, dir.Path("no-such-folder/out.stl").c_str(), 1); },
       [&] { return readStl(goodStl); }, [&] { return readStl(folderStl); }, &WyrSTL::GetError,
       "Unable to write to STL file", "Unable to read STL file"},
      {"shapefile", [&] { return readShapes(dir.Path("missing.shp")); }, nullptr,
       [&] { return readShapes(withoutIndex); }, &WyrESRI::GetError, "Unable to open .shp file",
       "Unable to open associated .shx file. An ESRI Shape file (.shp) requires an Index file (.shx) with the "
       "same name in the same folder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texts one, two;
    RunOnTwoThreads(c, one, two);
    EXPECT_EQ(one.first, c.failText);
    EXPECT_EQ(one.succeeded, 1);
    EXPECT_EQ(one.afterOther, c.failText);
    EXPECT_EQ(one.afterSuccess, c.failText);
    EXPECT_EQ(one.atOnce, c.failText);
    EXPECT_EQ(two.first, c.otherText);
    EXPECT_EQ(two.atOnce, c.otherText);
  }
}
