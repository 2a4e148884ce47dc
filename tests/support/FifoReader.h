#pragma once
// Reads everything written into a FIFO, so that a writer's open of the FIFO finds a reader and its
// bytes can be compared. The FIFO is opened when it is made; a thread reads it until the writer has
// closed it. Bytes() waits for that, and gives up on a writer that never came.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

class FifoReader {
 public:
  // Makes the FIFO at path and starts reading it.
  explicit FifoReader(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) return;
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd >= 0) m_thread = std::thread([this] { Read(); });
  }
  ~FifoReader() { Bytes(); }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  bool Made() const { return m_fd >= 0; }

  // Everything read; call when the writer is done.
  const std::string& Bytes() {
    m_writerDone = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    return m_bytes;
  }

 private:
  void Read() {
    char buffer[1 << 16];
    for (;;) {
      struct pollfd p = {m_fd, POLLIN, 0};
      const int ready = ::poll(&p, 1, 20);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0) return;
      if (ready == 0) {
        if (m_writerDone) return;  // no writer came (the last one has closed: poll says hang-up)
        continue;
      }
      const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
      if (got > 0) m_bytes.append(buffer, static_cast<size_t>(got));
      else if (got == 0 || errno != EAGAIN) return;  // the writer closed the FIFO
    }
  }

  int m_fd = -1;
  std::atomic<bool> m_writerDone{false};
  std::string m_bytes;
  std::thread m_thread;
};
