#pragma once
// Reads everything written into a FIFO on a thread of its own, so that a writer's open of the FIFO
// finds a reader. Bytes() waits for the writer to close it; a writer that never came is let go.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

class FifoReader {
 public:
  // Makes the FIFO at path and starts reading it.
  explicit FifoReader(const std::string& path) : m_path(path) {
    m_made = ::mkfifo(path.c_str(), 0600) == 0;
    if (m_made) m_thread = std::thread([this] { Read(); });
  }
  ~FifoReader() { Bytes(); }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  bool Made() const { return m_made; }

  // Everything read; call after the writer is done.
  const std::string& Bytes() {
    while (m_thread.joinable() && !m_done) {
      // Releases a reader still waiting for a writer that never opened the FIFO; a reader in the
      // middle of reading just sees one more writer come and go.
      const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (m_thread.joinable()) m_thread.join();
    return m_bytes;
  }

 private:
  void Read() {
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      char buffer[1 << 16];
      ssize_t got;
      while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        m_bytes.append(buffer, static_cast<size_t>(got));
      }
      ::close(fd);
    }
    m_done = true;
  }

  std::string m_path;
  bool m_made = false;
  std::atomic<bool> m_done{false};
  std::string m_bytes;
  std::thread m_thread;
};
