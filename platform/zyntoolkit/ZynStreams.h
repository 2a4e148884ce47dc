#pragma once
// Where the toolkit's converters read bytes from and write them to: a file opened once, or memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ZynSecret.h"

namespace zyn {

// Bytes read by position, so that a payload can be gone over twice without holding it.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Reads exactly size bytes from offset; false when they cannot all be read.
  virtual bool ReadAt(uint64_t offset, uint8_t* out, size_t size) = 0;
};

// Bytes written in order.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // False when the bytes did not all reach the sink.
  virtual bool Write(const uint8_t* data, size_t size) = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  uint64_t Size() const override { return m_size; }
  bool ReadAt(uint64_t offset, uint8_t* out, size_t size) override {
    if (offset > m_size || size > m_size - offset) return false;
    if (size > 0) std::memcpy(out, m_data + offset, size);  // an empty source may have no bytes at all
    return true;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
};

class MemorySink : public ByteSink {
 public:
  explicit MemorySink(SecretBytes& bytes) : m_bytes(bytes) { m_bytes.clear(); }
  bool Write(const uint8_t* data, size_t size) override {
    m_bytes.insert(m_bytes.end(), data, data + size);
    return true;
  }

 private:
  SecretBytes& m_bytes;
};

}  // namespace zyn
