// ON_BinaryArchive: chunk layout and CRCs, compressed buffers, strings and bounds on what is read.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ScratchDirectory.h"
#include "SmallFilesystem.h"
#include "opennurbs.h"

namespace {

ON__UINT32 U32(const std::vector<unsigned char>& b, size_t offset) {
  ON__UINT32 u = 0;
  std::memcpy(&u, b.data() + offset, 4);
  return u;
}

ON__UINT32 Crc(const unsigned char* p, size_t n) { return static_cast<ON__UINT32>(crc32(0, p, static_cast<uInt>(n))); }

// The CRC of a chunk covers the bytes written directly into it; a nested chunk (its header and
// body) is left out, and the outer CRC resumes after it.
TEST(ArchiveTest, ChunkCrcCoversOnlyItsOwnBytes) {
  ON_Write3dmBufferArchive a;
  ASSERT_TRUE(a.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0));
  ASSERT_TRUE(a.WriteInt(0x11111111));
  ASSERT_TRUE(a.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0));
  ASSERT_TRUE(a.WriteInt(0x22222222));
  ASSERT_TRUE(a.EndWrite3dmChunk());
  ASSERT_TRUE(a.WriteInt(0x33333333));
  ASSERT_TRUE(a.EndWrite3dmChunk());
  const std::vector<unsigned char>& b = a.Bytes();
  // outer: typecode, length, 4 bytes, inner chunk (8 + 4 + 4 CRC), 4 bytes, CRC
  ASSERT_EQ(b.size(), 8u + 4 + 16 + 4 + 4);
  EXPECT_EQ(U32(b, 0), TCODE_ANONYMOUS_CHUNK);
  EXPECT_EQ(U32(b, 4), 4u + 16 + 4 + 4);  // the length includes the CRC
  EXPECT_EQ(U32(b, 16), 8u);              // the inner chunk: 4 bytes and its CRC
  EXPECT_EQ(U32(b, 24), Crc(b.data() + 20, 4));
  unsigned char own[8];
  std::memcpy(own, b.data() + 8, 4);
  std::memcpy(own + 4, b.data() + 28, 4);
  EXPECT_EQ(U32(b, 32), Crc(own, 8));

  // And it reads back, the CRCs checked.
  ON_Read3dmBufferArchive r(b.size(), b.data());
  ON__UINT32 t = 0;
  ON__INT64 v = 0;
  int i = 0;
  ASSERT_TRUE(r.BeginRead3dmBigChunk(&t, &v));
  ASSERT_TRUE(r.ReadInt(&i));
  EXPECT_TRUE(r.SkipChunk());
  ASSERT_TRUE(r.ReadInt(&i));
  EXPECT_EQ(i, 0x33333333);
  EXPECT_TRUE(r.EndRead3dmChunk());
  EXPECT_EQ(r.BadCRCCount(), 0);
}

TEST(ArchiveTest, ShortChunkValuesKeepTheirSign) {
  struct Case {
    ON__UINT32 typecode;
    int value;
    ON__INT64 expected;
  };
  const Case cases[] = {
      {TCODE_SETTINGS_CURRENT_LAYER_INDEX, -1, -1},
      {TCODE_OBJECT_RECORD_TYPE, static_cast<int>(0x80000000u), 0x80000000LL},  // unsigned typecode
      {TCODE_PROPERTIES_OPENNURBS_VERSION, 200612060, 200612060},
  };
  for (const Case& c : cases) {
    ON_Write3dmBufferArchive a;
    ASSERT_TRUE(a.BeginWrite3dmChunk(c.typecode, c.value) && a.EndWrite3dmChunk());
    ON_Read3dmBufferArchive r(a.SizeOfBuffer(), a.Buffer());
    ON__UINT32 t = 0;
    ON__INT64 v = 0;
    ASSERT_TRUE(r.BeginRead3dmBigChunk(&t, &v));
    EXPECT_EQ(t, c.typecode);
    EXPECT_EQ(v, c.expected) << std::hex << c.typecode;
  }
}

// Buffers up to 128 bytes are stored as they are, larger ones as a zlib stream; both come back,
// and a damaged stream is reported.
TEST(ArchiveTest, CompressedBuffersRoundTripAndDetectDamage) {
  for (size_t size : {0u, 7u, 128u, 129u, 100000u}) {
    std::vector<float> data(size / 4 + 1);
    for (size_t i = 0; i < data.size(); i++) data[i] = static_cast<float>(i % 97) * 0.5f;
    const size_t bytes = size;
    ON_Write3dmBufferArchive a;
    ASSERT_TRUE(a.WriteCompressedBuffer(bytes, data.data()));
    if (bytes > 128) {
      EXPECT_LT(a.SizeOfBuffer(), bytes) << "compressed";
    }
    ON_Read3dmBufferArchive r(a.SizeOfBuffer(), a.Buffer());
    size_t stored = 0;
    ASSERT_TRUE(r.ReadCompressedBufferSize(&stored));
    ASSERT_EQ(stored, bytes);
    std::vector<unsigned char> out(bytes + 1);
    bool bFailedCRC = true;
    ASSERT_TRUE(r.ReadCompressedBuffer(stored, out.data(), &bFailedCRC));
    EXPECT_FALSE(bFailedCRC);
    EXPECT_EQ(std::memcmp(out.data(), data.data(), bytes), 0) << size;
  }
  // A claimed size the archive cannot hold is refused before anything is allocated.
  ON_Write3dmBufferArchive a;
  ASSERT_TRUE(a.WriteInt(0x7FFFFFF0));
  ON_Read3dmBufferArchive r(a.SizeOfBuffer(), a.Buffer());
  size_t stored = 0;
  EXPECT_FALSE(r.ReadCompressedBufferSize(&stored));
  EXPECT_TRUE(r.ReadFailed());
}

// A zlib stream longer than what the reader takes from the archive at a time: intact it reads back;
// a damaged byte late in it, or a stream cut short inside its chunk, is reported.
TEST(ArchiveTest, LongCompressedStreamsReadInPiecesAndReportDamage) {
  std::vector<unsigned char> data(3u << 20);
  unsigned int state = 1;
  for (unsigned char& b : data) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<unsigned char>(state >> 24);
  }
  ON_Write3dmBufferArchive a;
  ASSERT_TRUE(a.WriteCompressedBuffer(data.size(), data.data()));
  // Size, CRC and method (9 bytes), the chunk header (8), the stream, the chunk's CRC (4).
  const size_t stream_start = 17;
  const size_t stream_end = a.SizeOfBuffer() - 4;
  ASSERT_GT(stream_end - stream_start, 2u << 20);
  struct Case {
    const char* what;
    size_t damaged_at;     // byte inverted, or 0
    ON__UINT32 new_length; // chunk length written over the stored one, or 0
    bool bReads;
  };
  const Case cases[] = {
      {"intact", 0, 0, true},
      {"damaged late", stream_end - 1000, 0, false},
      {"cut short", 0, static_cast<ON__UINT32>((stream_end - stream_start) / 2 + 4), false},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = a.Bytes();
    if (c.damaged_at) bytes[c.damaged_at] ^= 0xFF;
    if (c.new_length) std::memcpy(bytes.data() + stream_start - 4, &c.new_length, 4);
    ON_Read3dmBufferArchive r(bytes.size(), bytes.data());
    size_t stored = 0;
    ASSERT_TRUE(r.ReadCompressedBufferSize(&stored)) << c.what;
    ASSERT_EQ(stored, data.size()) << c.what;
    std::vector<unsigned char> out(stored);
    bool bFailedCRC = false;
    const bool ok = r.ReadCompressedBuffer(stored, out.data(), &bFailedCRC) && !bFailedCRC;
    EXPECT_EQ(ok, c.bReads) << c.what;
    EXPECT_EQ(out == data, c.bReads) << c.what;
    EXPECT_EQ(r.ErrorCount() == 0, c.bReads) << c.what;
  }
}

// Wide strings are UTF-16 units with the terminating zero counted; characters outside the basic
// plane are surrogate pairs.
TEST(ArchiveTest, WideStringsAreUtf16WithTheirZero) {
  const ON_wString text(L"A\u00e9\U0001F600");
  ON_Write3dmBufferArchive a;
  ASSERT_TRUE(a.WriteString(text) && a.WriteString(ON_wString()) && a.WriteString(ON_String("ab")));
  const std::vector<unsigned char>& b = a.Bytes();
  ASSERT_EQ(b.size(), 4u + 5 * 2 + 4 + 4 + 3);
  EXPECT_EQ(U32(b, 0), 5u);  // A, e-acute, two surrogates, zero
  const unsigned char expected[10] = {'A', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0};
  EXPECT_EQ(std::memcmp(b.data() + 4, expected, 10), 0);
  EXPECT_EQ(U32(b, 14), 0u);  // the empty string is a zero count
  EXPECT_EQ(U32(b, 18), 3u);
  ON_Read3dmBufferArchive r(b.size(), b.data());
  ON_wString w1, w2;
  ON_String s;
  ASSERT_TRUE(r.ReadString(w1) && r.ReadString(w2) && r.ReadString(s));
  EXPECT_EQ(w1, text);
  EXPECT_TRUE(w2.IsEmpty());
  EXPECT_EQ(s, ON_String("ab"));
}

// Counts from the archive are checked against the bytes that are left before anything is
// allocated, and nothing is read past the end of a chunk.
TEST(ArchiveTest, CountsAndReadsStayInsideTheChunk) {
  struct Case {
    const char* what;
    int count;
  };
  const Case cases[] = {{"huge count", 0x7FFFFFFF}, {"negative count", -5}, {"one too many", 2}};
  for (const Case& c : cases) {
    ON_Write3dmBufferArchive a;
    ASSERT_TRUE(a.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0));
    ASSERT_TRUE(a.WriteInt(c.count) && a.WritePoint(ON_3dPoint(1, 2, 3)));
    ASSERT_TRUE(a.EndWrite3dmChunk());
    ON_Read3dmBufferArchive r(a.SizeOfBuffer(), a.Buffer());
    ON__UINT32 t = 0;
    ON__INT64 v = 0;
    ASSERT_TRUE(r.BeginRead3dmBigChunk(&t, &v));
    ON_3dPointArray points;
    EXPECT_FALSE(r.ReadArray(points)) << c.what;
    EXPECT_EQ(points.Count(), 0) << c.what;
    EXPECT_LT(points.Capacity(), 3) << c.what;
  }
  // A chunk claiming more bytes than its parent holds is refused.
  ON_Write3dmBufferArchive a;
  ASSERT_TRUE(a.BeginWrite3dmChunk(TCODE_ANONYMOUS_CHUNK, 0));
  ASSERT_TRUE(a.WriteInt(TCODE_ANONYMOUS_CHUNK) && a.WriteInt(1000));
  ASSERT_TRUE(a.EndWrite3dmChunk());
  ON_Read3dmBufferArchive r(a.SizeOfBuffer(), a.Buffer());
  ON__UINT32 t = 0;
  ON__INT64 v = 0;
  ASSERT_TRUE(r.BeginRead3dmBigChunk(&t, &v));
  EXPECT_FALSE(r.BeginRead3dmBigChunk(&t, &v));
  EXPECT_TRUE(r.ReadFailed());
  EXPECT_GT(r.ErrorCount(), 0);
}

// A failed write is a failure, not a success.
TEST(ArchiveTest, FailedFileWritesAreReported) {
  ScratchDirectory devices;  // a full device of our own, never the machine's
  FILE* fp = std::fopen(special_files::FullDeviceIn(devices.Path()).c_str(), "wb");
  ASSERT_NE(fp, nullptr);
  ONX_Model model;
  model.m_layer_table.AppendNew().m_name = L"Default";
  model.Polish();
  bool rc = true;
  {
    ON_BinaryFile file(ON::write3dm, fp);
    rc = model.Write(file, 4);
    if (!file.FlushFile()) rc = false;
  }
  std::fclose(fp);
  EXPECT_FALSE(rc);
}

}  // namespace

namespace {

// Objects stored inside objects too deeply are refused before the reader runs out of stack.
TEST(ArchiveTest, DeeplyNestedObjectsAreRefused) {
  struct Case {
    int depth;
    bool readable;
  };
  for (const Case c : {Case{20, true}, Case{150, false}}) {
    ON_PolyCurve* inner = new ON_PolyCurve();
    inner->Append(new ON_LineCurve(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0))));
    for (int i = 1; i < c.depth; i++) {
      ON_PolyCurve* outer = new ON_PolyCurve();
      outer->Append(inner);
      inner = outer;
    }
    ON_Write3dmBufferArchive a;
    a.Write3dmStartSection(4, nullptr);
    ASSERT_TRUE(a.WriteObject(*inner));
    delete inner;
    ON_Read3dmBufferArchive r(a.SizeOfBuffer(), a.Buffer());
    int version = 0;
    ON_String comment;
    ASSERT_TRUE(r.Read3dmStartSection(&version, comment));
    ON_Object* object = nullptr;
    EXPECT_EQ(r.ReadObject(&object) == 1, c.readable) << c.depth;
    EXPECT_EQ(r.ReadFailed(), !c.readable) << c.depth;
    delete object;
  }
}

}  // namespace

namespace {

// Class UUIDs of older toolkits that real files contain are read as the classes that replaced
// them.
TEST(ArchiveTest, OldClassUuidsReadAsTheirClasses) {
  struct Case {
    const char* stored;
    ON_Object* written;
    const char* read_as;
  };
  auto* poly = new ON_PolyCurve();
  poly->Append(new ON_LineCurve(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0))));
  const Case cases[] = {
      {"5EAF1119-0B51-11d4-BFFE-0010830122F0", new ON_NurbsCurve(3, false, 2, 2), "ON_NurbsCurve"},
      {"76A709D5-1550-11d4-8000-0010830122F0", new ON_NurbsCurve(3, false, 2, 2), "ON_NurbsCurve"},
      {"EF638317-154B-11d4-8000-0010830122F0", poly, "ON_PolyCurve"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<ON_Object> written(c.written);
    if (ON_NurbsCurve* nurbs = ON_NurbsCurve::Cast(written.get())) nurbs->MakeClampedUniformKnotVector();
    ON_Write3dmBufferArchive a;
    a.Write3dmStartSection(4, nullptr);
    ASSERT_TRUE(a.WriteObject(*written));
    std::vector<unsigned char> bytes = a.Bytes();
    // Put the old UUID in the class UUID chunk and renew the chunk's CRC.
    const ON_UUID current = written->ClassId()->Uuid(), old = ON_UuidFromString(c.stored);
    const auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const unsigned char*>(&current),
                                reinterpret_cast<const unsigned char*>(&current) + 16);
    ASSERT_NE(at, bytes.end());
    std::memcpy(&*at, &old, 16);
    const ON__UINT32 crc = Crc(&*at, 16);
    std::memcpy(&*at + 16, &crc, 4);
    ON_Read3dmBufferArchive r(bytes.size(), bytes.data());
    int version = 0;
    ON_String comment;
    ASSERT_TRUE(r.Read3dmStartSection(&version, comment));
    ON_Object* object = nullptr;
    ASSERT_EQ(r.ReadObject(&object), 1) << c.stored;
    std::unique_ptr<ON_Object> read(object);
    EXPECT_STREQ(read->ClassId()->ClassName(), c.read_as);
    EXPECT_EQ(r.BadCRCCount(), 0);
  }
}

}  // namespace

namespace {

// Stored dimensions other than 2 and 3 make line and polyline curves damaged records (a huge
// dimension would make their NURBS forms huge).
TEST(ArchiveTest, CurvesWithImpossibleDimensionsAreRefused) {
  ON_3dPointArray points;
  points.Append(ON_3dPoint(0, 0, 0));
  points.Append(ON_3dPoint(1, 0, 0));
  for (int dim : {2, 3, 0, 1000000000}) {
    ON_LineCurve line(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)));
    ON_PolylineCurve polyline(points);
    line.m_dim = polyline.m_dim = dim;
    for (const ON_Curve* curve : {static_cast<const ON_Curve*>(&line), static_cast<const ON_Curve*>(&polyline)}) {
      ON_Write3dmBufferArchive a;
      a.Write3dmStartSection(4, nullptr);
      ASSERT_TRUE(a.WriteObject(*curve));
      ON_Read3dmBufferArchive r(a.SizeOfBuffer(), a.Buffer());
      int version = 0;
      ON_String comment;
      ASSERT_TRUE(r.Read3dmStartSection(&version, comment));
      ON_Object* object = nullptr;
      EXPECT_EQ(r.ReadObject(&object) == 1, dim == 2 || dim == 3) << curve->ClassId()->ClassName() << " " << dim;
      delete object;
    }
  }
}

}  // namespace
