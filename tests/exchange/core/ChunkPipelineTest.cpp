// Chunks made on worker threads and written in order by the calling thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "WyrChunkPipeline.h"

namespace {

// Chunk i holds i + 1 bytes of the value i % 251, some chunks taking longer to make than others,
// so that later chunks are often finished before earlier ones.
void MakeChunk(size_t i, WyrChunkBuffer& out) {
  EXPECT_EQ(out.Size(), 0u) << "chunk " << i << " did not arrive empty";
  if (i % 7 == 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const size_t size = i + 1;
  // In two steps, the second larger than the room left, to grow a buffer that is in use.
  std::memset(out.Room(1), static_cast<int>(i % 251), 1);
  out.Add(1);
  std::memset(out.Room(size - 1), static_cast<int>(i % 251), size - 1);
  out.Add(size - 1);
}

std::string Expected(size_t count) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes.append(i + 1, static_cast<char>(i % 251));
  return bytes;
}

}  // namespace

TEST(ChunkPipelineTest, ChunksAreWrittenInOrderOnTheCallingThread) {
  struct Case {
    size_t count;
    size_t workers;
  } cases[] = {{0, 4}, {1, 4}, {2, 1}, {40, 1}, {40, 2}, {40, 4}, {200, 8}, {3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count) + ", workers " + std::to_string(c.workers));
    std::string written;
    const std::thread::id caller = std::this_thread::get_id();
    bool onCaller = true;
    const bool ok = WyrWriteChunksInOrder(c.count, c.workers, MakeChunk, [&](const WyrChunkBuffer& chunk) {
      onCaller = onCaller && std::this_thread::get_id() == caller;
      written.append(reinterpret_cast<const char*>(chunk.Data()), chunk.Size());
      return true;
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(onCaller);
    EXPECT_EQ(written, Expected(c.count));
  }
}

TEST(ChunkPipelineTest, WorkersStayAFewChunksAheadOfTheWriter) {
  // Made but not yet written: never more than the slots the workers have (workers + 2).
  const size_t workers = 4;
  std::atomic<size_t> made{0};
  size_t written = 0, mostAhead = 0;
  const bool ok = WyrWriteChunksInOrder(
      300, workers, [&](size_t, WyrChunkBuffer&) { ++made; },
      [&](const WyrChunkBuffer&) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // a slow disk
        mostAhead = std::max(mostAhead, made.load() - written);
        ++written;
        return true;
      });
  EXPECT_TRUE(ok);
  EXPECT_EQ(written, 300u);
  EXPECT_LE(mostAhead, workers + 2);
  EXPECT_GE(mostAhead, 2u);  // the workers did run ahead
}

TEST(ChunkPipelineTest, AFailedWriteStopsEverything) {
  for (size_t workers : {size_t{1}, size_t{3}}) {
    SCOPED_TRACE(workers);
    std::atomic<size_t> made{0};
    size_t writes = 0;
    const bool ok = WyrWriteChunksInOrder(
        500, workers,
        [&](size_t i, WyrChunkBuffer& out) {
          ++made;
          MakeChunk(i, out);
        },
        [&](const WyrChunkBuffer&) { return ++writes < 10; });
    EXPECT_FALSE(ok);
    EXPECT_EQ(writes, 10u);
    EXPECT_LE(made.load(), 10 + workers + 2);  // nothing made long after the failure
  }
}

TEST(ChunkPipelineTest, AnExceptionFromMakingAChunkReachesTheCaller) {
  for (size_t workers : {size_t{1}, size_t{4}}) {
    SCOPED_TRACE(workers);
    size_t writes = 0;
    EXPECT_THROW(WyrWriteChunksInOrder(
                     100, workers,
                     [](size_t i, WyrChunkBuffer& out) {
                       if (i == 37) throw std::runtime_error("no memory");
                       MakeChunk(i, out);
                     },
                     [&](const WyrChunkBuffer&) {
                       ++writes;
                       return true;
                     }),
                 std::runtime_error);
    EXPECT_LE(writes, 37u);
  }
}

TEST(ChunkPipelineTest, WorkerThreadsFollowTheWorkAndTheMachine) {
  EXPECT_EQ(WyrWorkerThreadsFor(0, 8), 1u);
  EXPECT_EQ(WyrWorkerThreadsFor(1, 8), 1u);
  EXPECT_EQ(WyrWorkerThreadsFor(100, 1), 1u);
  const size_t most = WyrWorkerThreadsFor(1000, 1000);
  EXPECT_GE(most, 1u);
  EXPECT_LE(most, std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_EQ(WyrWorkerThreadsFor(2, 1000), std::min<size_t>(2, most));
}
