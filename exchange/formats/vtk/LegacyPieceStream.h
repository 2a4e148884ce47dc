#pragma once
// An input stream made of pieces: texts of our own and byte ranges of an open file, read from the
// file as the stream is read. VTK's legacy reader is given the checked parts of a file this way,
// without the file being copied into memory first. Seeking works anywhere in the stream (the
// reader looks ahead and steps back). Internal.
#include <cstdint>
#include <istream>
#include <string>
#include <utility>
#include <vector>

struct LegacyPiece {
  std::string text;         // the piece's bytes when it is a text
  uint64_t fileOffset = 0;  // else its bytes are the file's from here
  uint64_t length = 0;      // bytes in the stream
  bool fromFile = false;
  // The file holds big-endian 64-bit integers here, given to the stream as big-endian 32-bit
  // integers of the same values (4 stream bytes for every 8 file bytes). A value that does not fit
  // in 32 bits ends the stream there.
  bool narrowed = false;
};

// The pieces in stream order.
class LegacyStreamPlan {
 public:
  void AddText(std::string text);
  void AddFileRange(uint64_t offset, uint64_t length);
  // count 64-bit integers from offset on, as 32-bit integers.
  void AddNarrowedIntegers(uint64_t offset, uint64_t count);
  const std::vector<LegacyPiece>& Pieces() const { return m_pieces; }

 private:
  std::vector<LegacyPiece> m_pieces;
};

class LegacyPieceBuffer : public std::streambuf {
 public:
  // The file descriptor is borrowed: it must stay open while the buffer is read.
  LegacyPieceBuffer(int fd, LegacyStreamPlan plan);

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char* target, std::streamsize count) override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode) override;

 private:
  // Makes the bytes at the stream position the get area; false at the end or on a read error.
  bool Load(uint64_t position);
  uint64_t Position() const;
  size_t PieceAt(uint64_t position) const;
  // Reads count bytes of a file piece from inside it straight into target.
  bool ReadFile(const LegacyPiece& piece, uint64_t inside, char* target, size_t count) const;
  // Reads count values of a narrowed piece from value first on into target, 4 bytes each.
  bool ReadNarrowed(const LegacyPiece& piece, uint64_t first, size_t count, char* target);

  int m_fd;
  std::vector<LegacyPiece> m_pieces;
  std::vector<uint64_t> m_starts;  // stream position of each piece, and the total length last
  std::vector<char> m_window;      // file bytes being read
  std::vector<char> m_wide;        // 64-bit values being narrowed
  uint64_t m_areaStart = 0;        // stream position of the get area's first byte
};

struct LegacyPieceBufferHolder {
  LegacyPieceBufferHolder(int fd, LegacyStreamPlan plan) : buffer(fd, std::move(plan)) {}
  LegacyPieceBuffer buffer;
};

// The stream over such a buffer, reading numbers in the "C" locale.
class LegacyPieceStream : private LegacyPieceBufferHolder, public std::istream {
 public:
  LegacyPieceStream(int fd, LegacyStreamPlan plan);
};
