#include "WyrChunkPipeline.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

uint8_t* WyrChunkBuffer::Room(size_t size) {
  if (m_capacity - m_size < size) {
    const size_t capacity = std::max(m_size + size, 2 * m_capacity);
    std::unique_ptr<uint8_t[]> data(new uint8_t[capacity]);  // not zeroed: every byte used is written first
    if (m_size > 0) std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
  }
  return m_data.get() + m_size;
}

namespace {

// Processors this process may run on: the machine's, fewer when the process is bound to some.
size_t UsableProcessors() {
  size_t processors = std::max(1u, std::thread::hardware_concurrency());
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    if (allowed > 0) processors = std::min(processors, static_cast<size_t>(allowed));
  }
  return processors;
}

// The chunks in flight sit in a ring of slots: chunk i in slot i % slots. A worker takes the next
// chunk only once the chunk that used its slot before has been written. Threads are woken only when
// they wait for what has just happened, and idle workers in groups (once half the slots, or enough
// for all of them, are free): every wake-up costs the writer time.
class ChunkPipeline {
 public:
  ChunkPipeline(size_t count, size_t workers, const std::function<void(size_t, WyrChunkBuffer&)>& make)
      : m_count(count), m_make(make), m_slots(workers + 2) {
    m_threads.reserve(workers);
    try {
      for (size_t i = 0; i < workers; ++i) m_threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      // No more threads to be had: the ones started do the work.
    }
  }
  ChunkPipeline(const ChunkPipeline&) = delete;
  ChunkPipeline& operator=(const ChunkPipeline&) = delete;
  ~ChunkPipeline() { Stop(); }

  bool HasWorkers() const { return !m_threads.empty(); }

  bool WriteAll(const std::function<bool(const WyrChunkBuffer&)>& write) {
    bool ok = true;
    for (size_t i = 0; i < m_count && ok; ++i) {
      Slot& slot = m_slots[i % m_slots.size()];
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_writerWaits = true;
        m_chunkReady.wait(lock, [&] { return slot.ready || m_failure; });
        m_writerWaits = false;
        if (!slot.ready) break;  // a worker failed: nothing more comes
      }
      ok = write(slot.buffer);
      bool wake;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        slot.ready = false;
        m_written = i + 1;
        m_stop = !ok;
        wake = m_idleWorkers > 0 && m_next < m_count && Claimable() >= std::min(m_idleWorkers, m_slots.size() / 2);
      }
      if (wake) m_slotFree.notify_all();
    }
    Stop();
    if (m_failure) std::rethrow_exception(m_failure);
    return ok;
  }

 private:
  struct Slot {
    WyrChunkBuffer buffer;
    bool ready = false;
  };

  void Work() {
    for (;;) {
      size_t chunk;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_idleWorkers;
        m_slotFree.wait(lock, [&] { return m_stop || m_next >= m_count || Claimable() > 0; });
        --m_idleWorkers;
        if (m_stop || m_next >= m_count) return;
        chunk = m_next++;
      }
      Slot& slot = m_slots[chunk % m_slots.size()];
      slot.buffer.Clear();
      bool failed = false;
      try {
        m_make(chunk, slot.buffer);
      } catch (...) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_failure) m_failure = std::current_exception();
        m_stop = true;
        failed = true;
      }
      bool wakeWriter;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_failure) slot.ready = true;
        // The writer waits for the oldest chunk not written; only that one (or a failure) concerns it.
        wakeWriter = m_writerWaits && (failed || chunk == m_written);
      }
      if (wakeWriter) m_chunkReady.notify_one();
      if (failed) {
        m_slotFree.notify_all();
        return;
      }
    }
  }

  // Chunks that may be started now: their slots are free. Call with m_mutex held.
  size_t Claimable() const { return m_written + m_slots.size() - m_next; }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
    }
    m_slotFree.notify_all();
    for (std::thread& thread : m_threads)
      if (thread.joinable()) thread.join();
  }

  const size_t m_count;
  const std::function<void(size_t, WyrChunkBuffer&)>& m_make;
  std::vector<Slot> m_slots;
  std::vector<std::thread> m_threads;
  std::mutex m_mutex;
  std::condition_variable m_chunkReady;  // the writer waits here
  std::condition_variable m_slotFree;    // idle workers wait here
  // Guarded by m_mutex.
  size_t m_next = 0;     // the next chunk to make
  size_t m_written = 0;  // chunks written so far
  size_t m_idleWorkers = 0;
  bool m_writerWaits = false;
  bool m_stop = false;
  std::exception_ptr m_failure;
};

}  // namespace

size_t WyrWorkerThreadsFor(size_t count, size_t maxThreads) {
  return std::max<size_t>(1, std::min({count, maxThreads, UsableProcessors()}));
}

bool WyrWriteChunksInOrder(size_t count, size_t workers, const std::function<void(size_t, WyrChunkBuffer&)>& make,
                           const std::function<bool(const WyrChunkBuffer&)>& write) {
  if (workers > 1 && count > 1) {
    ChunkPipeline pipeline(count, workers, make);
    if (pipeline.HasWorkers()) return pipeline.WriteAll(write);
  }
  WyrChunkBuffer buffer;
  for (size_t i = 0; i < count; ++i) {
    buffer.Clear();
    make(i, buffer);
    if (!write(buffer)) return false;
  }
  return true;
}
