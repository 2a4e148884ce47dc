#pragma once
// Making a file's contents in numbered chunks on worker threads while the calling thread writes the
// finished chunks in order: the file comes out as if the chunks had been made and written one after
// the other, with only a few chunks in memory at a time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// The bytes of one chunk. Grows as needed and keeps its memory for the next chunk.
class WyrChunkBuffer {
 public:
  // Room for at least size more bytes after the ones already there (their contents undefined).
  uint8_t* Room(size_t size);
  // Counts size bytes written into the room as part of the chunk.
  void Add(size_t size) { m_size += size; }
  void Clear() { m_size = 0; }
  const uint8_t* Data() const { return m_data.get(); }
  size_t Size() const { return m_size; }

 private:
  std::unique_ptr<uint8_t[]> m_data;
  size_t m_capacity = 0;
  size_t m_size = 0;
};

// Worker threads worth using for count chunks: one a chunk, at most one a processor this process may
// run on, at most maxThreads; 1 means the work is done on the calling thread alone.
size_t WyrWorkerThreadsFor(size_t count, size_t maxThreads);

// Calls make(i, buffer) for every chunk i from 0 to count - 1 (buffer arrives empty) and write(buffer)
// for each on the calling thread, in the order of i. With workers > 1 the chunks are made on that many
// threads of its own, at most workers + 2 chunks in memory. Stops at the first write that returns
// false and returns false; true when every chunk was written. An exception from make reaches the
// caller once every thread has stopped.
bool WyrWriteChunksInOrder(size_t count, size_t workers, const std::function<void(size_t, WyrChunkBuffer&)>& make,
                           const std::function<bool(const WyrChunkBuffer&)>& write);
