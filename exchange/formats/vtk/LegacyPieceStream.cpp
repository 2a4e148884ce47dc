/*
 * Serves texts and ranges of an open file as one continuous, seekable stream. LegacyStreamPlan
 * collects the pieces in order, and LegacyPieceBuffer adds up their lengths to know where each one
 * starts. Load makes part of a single piece the get area; underflow calls it when that area is
 * used up, while xsgetn reads large file blocks past the window. The stream position is
 * m_areaStart plus the distance walked in the get area, so whoever replaces the area must set
 * m_areaStart to match.
 */
#include "LegacyPieceStream.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <locale>
#include <utility>

namespace {
constexpr size_t kWindowSize = size_t{1} << 16;
}

void LegacyStreamPlan::AddText(std::string text) {
  // Empty pieces are dropped because PieceAt needs every start to differ from the next.
  if (text.empty()) return;
  LegacyPiece piece;
  // The length is taken before the text is moved away.
  piece.length = text.size();
  piece.text = std::move(text);
  m_pieces.push_back(std::move(piece));
}

void LegacyStreamPlan::AddFileRange(uint64_t offset, uint64_t length) {
  if (length == 0) return;
  LegacyPiece piece;
  piece.fileOffset = offset;
  piece.length = length;
  piece.fromFile = true;
  m_pieces.push_back(std::move(piece));
}

void LegacyStreamPlan::AddNarrowedIntegers(uint64_t offset, uint64_t count) {
  if (count == 0) return;
  LegacyPiece piece;
  piece.fileOffset = offset;
  // Counted in stream bytes, not file bytes: 10 values take 40 here and 80 in the file.
  piece.length = 4 * count;
  piece.fromFile = true;
  piece.narrowed = true;
  m_pieces.push_back(std::move(piece));
}

LegacyPieceBuffer::LegacyPieceBuffer(int fd, LegacyStreamPlan plan)
    : m_fd(fd), m_pieces(plan.Pieces()), m_window(kWindowSize) {
  // Lengths 10, 20 and 5 give the starts 0, 10, 30 and the total 35.
  uint64_t start = 0;
  for (const LegacyPiece& piece : m_pieces) {
    m_starts.push_back(start);
    start += piece.length;
  }
  m_starts.push_back(start);
  // An empty get area makes the first read go through Load.
  setg(m_window.data(), m_window.data(), m_window.data());
}

uint64_t LegacyPieceBuffer::Position() const { return m_areaStart + static_cast<uint64_t>(gptr() - eback()); }

size_t LegacyPieceBuffer::PieceAt(uint64_t position) const {
  // The last piece starting at or before the position (pieces are never empty).
  const auto end = m_starts.end() - 1;
  // With starts 0, 10, 30 and total 35, position 10 finds 30 as the first greater start and so
  // gives piece 1. The total is kept out of the search; callers must first check that the position
  // lies before it.
  return static_cast<size_t>(std::upper_bound(m_starts.begin(), end, position) - m_starts.begin()) - 1;
}

bool LegacyPieceBuffer::ReadFile(const LegacyPiece& piece, uint64_t inside, char* target, size_t count) const {
  uint64_t at = piece.fileOffset + inside;
  while (count > 0) {
    // pread leaves the descriptor's own file position alone, and it may deliver less than asked,
    // hence the loop.
    const ssize_t got = ::pread(m_fd, target, count, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // a read error, or the file is shorter than it was
    target += got;
    at += static_cast<uint64_t>(got);
    count -= static_cast<size_t>(got);
  }
  return true;
}

bool LegacyPieceBuffer::ReadNarrowed(const LegacyPiece& piece, uint64_t first, size_t count, char* target) {
  const size_t chunk = m_window.size() / 4;  // values read at a time
  m_wide.resize(8 * chunk);
  while (count > 0) {
    const size_t n = std::min(count, chunk);
    // Values are 8 bytes wide in the file, so the value index is scaled by 8 here and by 4 in
    // target.
    if (!ReadFile(piece, 8 * first, m_wide.data(), 8 * n)) return false;
    for (size_t i = 0; i < n; ++i) {
      const unsigned char* wide = reinterpret_cast<const unsigned char*>(&m_wide[8 * i]);
      // The high half must repeat the sign of the low half.
      const unsigned char sign = (wide[4] & 0x80) ? 0xFF : 0x00;
      // -1 is eight FF bytes and passes. 2147483648 is 00 00 00 00 80 00 00 00 and is refused,
      // since its low half alone would read as a negative number. Values converted before the
      // refusal stay in target, but the callers do not count them.
      if (wide[0] != sign || wide[1] != sign || wide[2] != sign || wide[3] != sign) return false;
      std::copy(wide + 4, wide + 8, target + 4 * i);
    }
    target += 4 * n;
    first += n;
    count -= n;
  }
  return true;
}

bool LegacyPieceBuffer::Load(uint64_t position) {
  // Position and empty area are set before anything can fail, so Position still gives the
  // requested place after a false result.
  m_areaStart = position;
  setg(m_window.data(), m_window.data(), m_window.data());
  if (position >= m_starts.back()) return false;
  const size_t index = PieceAt(position);
  LegacyPiece& piece = m_pieces[index];
  const uint64_t inside = position - m_starts[index];
  if (!piece.fromFile) {
    // The whole text is the get area, so that stepping back inside it costs nothing.
    char* text = &piece.text[0];
    m_areaStart = m_starts[index];
    setg(text, text + inside, text + piece.length);
    return true;
  }
  if (piece.narrowed) {
    // Whole values from the one the position falls in.
    const uint64_t first = inside / 4;
    const size_t values = static_cast<size_t>(std::min<uint64_t>(m_window.size() / 4, piece.length / 4 - first));
    if (!ReadNarrowed(piece, first, values, m_window.data())) return false;
    // The area starts at a value boundary, which may lie before the requested position: 10 bytes
    // inside the piece gives first = 2, an area starting at byte 8 and a read pointer 2 bytes into
    // it.
    m_areaStart = m_starts[index] + 4 * first;
    setg(m_window.data(), m_window.data() + (inside - 4 * first), m_window.data() + 4 * values);
    return true;
  }
  // The area ends with the piece even when the window has room left; the next Load goes on with
  // the following piece.
  const size_t count = static_cast<size_t>(std::min<uint64_t>(m_window.size(), piece.length - inside));
  if (!ReadFile(piece, inside, m_window.data(), count)) return false;
  setg(m_window.data(), m_window.data(), m_window.data() + count);
  return true;
}

LegacyPieceBuffer::int_type LegacyPieceBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!Load(Position())) return traits_type::eof();
  return traits_type::to_int_type(*gptr());
}

std::streamsize LegacyPieceBuffer::xsgetn(char* target, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    // Loaded bytes are used up first, so below this block the position is the end of the area.
    const std::streamsize available = egptr() - gptr();
    if (available > 0) {
      const std::streamsize n = std::min(available, count - done);
      std::copy(gptr(), gptr() + n, target + done);
      gbump(static_cast<int>(n));
      done += n;
      continue;
    }
    const uint64_t position = Position();
    if (position >= m_starts.back()) break;
    const size_t index = PieceAt(position);
    const LegacyPiece& piece = m_pieces[index];
    const uint64_t inside = position - m_starts[index];
    const uint64_t wanted = static_cast<uint64_t>(count - done);
    // A narrowed piece can be read directly only from a value boundary; elsewhere Load supplies
    // the rest of the split value first.
    if (piece.fromFile && wanted >= m_window.size() && (!piece.narrowed || inside % 4 == 0)) {
      // A large block (binary data) goes from the file straight to its place.
      uint64_t n = std::min(wanted, piece.length - inside);
      // Only whole values can be converted: of 70001 wanted bytes 70000 go this way, and the last
      // one comes through Load.
      if (piece.narrowed) n -= n % 4;
      const bool read = piece.narrowed ? ReadNarrowed(piece, inside / 4, static_cast<size_t>(n / 4), target + done)
                                       : ReadFile(piece, inside, target + done, static_cast<size_t>(n));
      // Bytes of a failed block are not added to done, and the stream position stays in front of
      // the block.
      if (!read || n == 0) break;
      done += static_cast<std::streamsize>(n);
      // The result can be ignored: even when Load fails it has moved the position past the block,
      // and the next round, if bytes are still wanted, finds the end or the error again.
      Load(position + n);
      continue;
    }
    if (!Load(position)) break;
  }
  return done;
}

LegacyPieceBuffer::pos_type LegacyPieceBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                       std::ios_base::openmode) {
  const uint64_t total = m_starts.back();
  const int64_t base = direction == std::ios_base::beg   ? 0
                       : direction == std::ios_base::cur ? static_cast<int64_t>(Position())
                                                         : static_cast<int64_t>(total);
  const int64_t target = base + static_cast<int64_t>(offset);
  // The total itself is a valid target, as in a seek to the end; reading there gives end of file.
  if (target < 0 || static_cast<uint64_t>(target) > total) return pos_type(off_type(-1));
  const uint64_t position = static_cast<uint64_t>(target);
  const uint64_t areaEnd = m_areaStart + static_cast<uint64_t>(egptr() - eback());
  if (position >= m_areaStart && position <= areaEnd) {
    // Within what is loaded: a step back or ahead costs no read.
    setg(eback(), eback() + (position - m_areaStart), egptr());
  } else {
    // Nothing is read yet. The next read loads from here, so a read error shows up then and not in
    // the seek.
    m_areaStart = position;
    setg(m_window.data(), m_window.data(), m_window.data());
  }
  return pos_type(static_cast<off_type>(position));
}

LegacyPieceBuffer::pos_type LegacyPieceBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
  return seekoff(off_type(position), std::ios_base::beg, which);
}

// The holder is the first base, so the buffer exists before std::istream receives its address and
// outlives it on destruction.
LegacyPieceStream::LegacyPieceStream(int fd, LegacyStreamPlan plan)
    : LegacyPieceBufferHolder(fd, std::move(plan)), std::istream(&buffer) {
  // A new stream takes the global locale, whose decimal sign or digit grouping could change how
  // the numbers are parsed.
  imbue(std::locale::classic());
}
