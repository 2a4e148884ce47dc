// Zyn files made to cost time and memory: huge, sparse, or inflating far beyond their size. Each is
// settled quickly, with memory that does not grow with the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "PeakMemory.h"
#include "ScratchDirectory.h"
#include "StlTestFiles.h"
#include "ZynToolkit.h"

namespace {

constexpr uint64_t kStlHeaderSize = 84;
constexpr uint64_t kFacetSize = 50;
constexpr uint64_t kTwoGiB = uint64_t{2} << 30;

void Put64(std::string& bytes, size_t at, uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// The header of a file without password claiming these sizes, its check sum made to fit.
std::string OpenHeader(uint64_t stlSize, uint64_t payloadSize) {
  std::string header(112, '\0');
  header.replace(0, 8, "\x89ZYN\r\n\x1a\n", 8);
  header[8] = 1;
  Put64(header, 16, stlSize);
  Put64(header, 24, payloadSize);
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(header.data()), 108);
  for (int i = 0; i < 4; ++i) header[108 + static_cast<size_t>(i)] = static_cast<char>(crc >> (8 * i));
  return header;
}

// A zlib stream of start followed by zeros up to size bytes, made without holding them.
std::string ZlibOfZeros(const std::string& start, uint64_t size) {
  z_stream zs{};
  deflateInit(&zs, Z_BEST_COMPRESSION);
  std::vector<unsigned char> out(1 << 20);
  const std::vector<unsigned char> zeros(1 << 20);
  std::string stream;
  const auto feed = [&](const unsigned char* data, size_t n, bool last) {
    zs.next_in = const_cast<unsigned char*>(data);
    zs.avail_in = static_cast<uInt>(n);
    do {
      zs.next_out = out.data();
      zs.avail_out = static_cast<uInt>(out.size());
      deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
      stream.append(reinterpret_cast<char*>(out.data()), out.size() - zs.avail_out);
    } while (zs.avail_out == 0 || zs.avail_in > 0);
  };
  feed(reinterpret_cast<const unsigned char*>(start.data()), start.size(), false);
  for (uint64_t fed = start.size(); fed < size;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(zeros.size(), size - fed));
    fed += n;
    feed(zeros.data(), n, fed == size);
  }
  deflateEnd(&zs);
  return stream;
}

uint64_t StlSizeFor(uint64_t facets) { return kStlHeaderSize + kFacetSize * facets; }

struct Outcome {
  int result;
  std::string reason;
  double seconds;
  long growthKB;  // -1 when it cannot be measured
};

Outcome ConvertMeasured(const std::string& source, const std::string& target) {
  char reason[ZYN_REASON_SIZE] = {};
  PeakMemoryProbe memory;
  const auto start = std::chrono::steady_clock::now();
  const int result = ConvertFile(source.c_str(), target.c_str(), "", nullptr, reason);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {result, result ? "" : reason, seconds, memory.Usable() ? memory.GrowthKB() : -1};
}

}  // namespace

TEST(ZynCraftedFilesTest, HugeAndBombedFilesAreRefusedFastWithoutTheirSizeInMemory) {
  const uint64_t bombFacets = 4000000;  // 200 MB of STL
  struct Case {
    const char* name;
    std::string header;
    std::string payload;
    uint64_t fileSize;  // the payload is followed by a hole up to this size
  } cases[] = {
      {"a sparse 2 GiB file claiming a small mesh", OpenHeader(StlSizeFor(2), kTwoGiB - 112), "", kTwoGiB},
      {"a sparse 2 GiB file claiming a mesh of about its size",
       OpenHeader(StlSizeFor((kTwoGiB - kStlHeaderSize) / kFacetSize), kTwoGiB - 112), "", kTwoGiB},
      {"a stream of zeros that inflates to 200 MB", "", ZlibOfZeros("", StlSizeFor(bombFacets)), 0},
  };
  cases[2].header = OpenHeader(StlSizeFor(bombFacets), cases[2].payload.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    dir.Write("crafted.zyn", c.header + c.payload);
    if (c.fileSize) {
      ASSERT_EQ(::truncate(dir.Path("crafted.zyn").c_str(), static_cast<off_t>(c.fileSize)), 0);
    }
    const Outcome outcome = ConvertMeasured(dir.Path("crafted.zyn"), dir.Path("out.stl"));
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.reason, "The Zyn file is damaged.");
    EXPECT_LT(outcome.seconds, 1.0);
    if (outcome.growthKB >= 0) {
      EXPECT_LT(outcome.growthKB, 16 * 1024);
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"crafted.zyn"});
  }
}

TEST(ZynCraftedFilesTest, AMeshThatInflatesFarBeyondItsFileIsReadInPieces) {
  // 100 MB of facets that are all zeros: a valid mesh from a file of about 100 KB, read into a file
  // without a name; the memory the conversion takes stays far below the mesh's size.
  const uint64_t facets = 2000000;
  ScratchDirectory dir;
  const std::string payload = ZlibOfZeros(BinaryStl({}, "zeros", static_cast<uint32_t>(facets)), StlSizeFor(facets));
  dir.Write("bomb.zyn", OpenHeader(StlSizeFor(facets), payload.size()) + payload);
  const int out = ::memfd_create("out.stl", MFD_CLOEXEC);
  ASSERT_GE(out, 0);
  const Outcome outcome = ConvertMeasured(dir.Path("bomb.zyn"), "/proc/self/fd/" + std::to_string(out));
  EXPECT_EQ(outcome.result, 1) << outcome.reason;
  EXPECT_EQ(::lseek(out, 0, SEEK_END), static_cast<off_t>(StlSizeFor(facets)));
  if (outcome.growthKB >= 0) {
    EXPECT_LT(outcome.growthKB, 16 * 1024);
  }
  ::close(out);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"bomb.zyn"});
}
