// The Zyn format in memory: damage is told apart from a wrong password, and sealed files give
// nothing away.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "StlTestFiles.h"
#include "ZynCodec.h"
#include "ZynHeader.h"

namespace {

using zyn::Status;

// Cheap key derivation keeps the byte-by-byte tables fast; the format is the same.
const zyn::KeyCost kCheapKey{1, 8192};

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<uint8_t> Encode(const std::string& stl, const std::string& password) {
  std::vector<uint8_t> zyn;
  const std::vector<uint8_t> in = Bytes(stl);
  EXPECT_EQ(zyn::EncodeZyn(in.data(), in.size(), password, zyn, kCheapKey), Status::Ok);
  return zyn;
}

Status Decode(const std::vector<uint8_t>& zyn, const std::string& password) {
  zyn::SecretBytes stl;
  return zyn::DecodeZyn(zyn.data(), zyn.size(), password, stl);
}

}  // namespace

TEST(ZynCodecTest, EveryChangedByteIsDamageNeverAWrongPasswordNorAnotherMesh) {
  const std::string stl = BinaryStl(TriangleRow(3));
  for (const char* password : {"", "pw"}) {
    SCOPED_TRACE(*password ? "protected" : "open");
    const std::vector<uint8_t> good = Encode(stl, password);
    ASSERT_EQ(Decode(good, password), Status::Ok);
    for (size_t i = zyn::kMagicSize; i < good.size(); ++i) {
      std::vector<uint8_t> bad = good;
      bad[i] ^= 0x10;
      zyn::SecretBytes read;
      const Status status = zyn::DecodeZyn(bad.data(), bad.size(), password, read);
      if (i == 8 || i == 9) {  // a changed version reads as a newer one
        ASSERT_EQ(status, Status::NewerVersion) << "byte " << i;
      } else if (status == Status::Ok) {
        // Deflate ignores a few bits (the padding after a block): a change there still gives the
        // very same mesh. A sealed file allows no change at all.
        ASSERT_FALSE(*password) << "byte " << i;
        ASSERT_EQ(std::string(read.begin(), read.end()), stl) << "byte " << i;
      } else {
        ASSERT_EQ(status, Status::Damaged) << "byte " << i;
      }
    }
  }
}

TEST(ZynCodecTest, EveryShorterFileIsDamagedOrNoZynFile) {
  const std::vector<uint8_t> good = Encode(BinaryStl(TriangleRow(3)), "pw");
  for (size_t size = 0; size < good.size(); ++size) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
    const Status expected = size < zyn::kMagicSize ? Status::NotZyn : Status::Damaged;
    ASSERT_EQ(Decode(cut, "pw"), expected) << "size " << size;
  }
}

TEST(ZynCodecTest, PasswordOutcomes) {
  const std::vector<uint8_t> sealed = Encode(BinaryStl(TriangleRow(2)), "right");
  const std::vector<uint8_t> open = Encode(BinaryStl(TriangleRow(2)), "");
  struct Case {
    const std::vector<uint8_t>* file;
    const char* password;
    Status decode;
  } cases[] = {
      {&sealed, "right", Status::Ok},         {&sealed, "wrong", Status::WrongPassword},
      {&sealed, "", Status::PasswordNeeded},  {&sealed, "right ", Status::WrongPassword},
      {&open, "", Status::Ok},                {&open, "any", Status::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    EXPECT_EQ(Decode(*c.file, c.password), c.decode);
    EXPECT_EQ(zyn::CheckZynPassword(c.file->data(), zyn::kHeaderSize, c.password), c.decode);
  }
}

TEST(ZynCodecTest, SealedFilesHideTheMesh) {
  const std::string stl = BinaryStl(TriangleRow(40));
  const std::vector<uint8_t> open = Encode(stl, "");
  const std::vector<uint8_t> a = Encode(stl, "pw");
  const std::vector<uint8_t> b = Encode(stl, "pw");
  const std::string compressed(open.begin() + zyn::kHeaderSize, open.end());
  const std::string payloadA(a.begin() + zyn::kHeaderSize, a.end());
  const std::string payloadB(b.begin() + zyn::kHeaderSize, b.end());
  // The same mesh and password give unrelated bytes (fresh salt and nonce), neither the compressed
  // stream nor anything that inflates.
  EXPECT_NE(payloadA, payloadB);
  EXPECT_EQ(std::string(a.begin(), a.end()).find(compressed.substr(0, 16)), std::string::npos);
  std::vector<uint8_t> out(stl.size());
  uLongf outSize = static_cast<uLongf>(out.size());
  EXPECT_NE(uncompress(out.data(), &outSize, reinterpret_cast<const Bytef*>(payloadA.data()),
                       static_cast<uLong>(payloadA.size())),
            Z_OK);
}

TEST(ZynCodecTest, OnlyBinaryStlIsEncoded) {
  struct Case {
    const char* name;
    std::string bytes;
    Status status;
  } cases[] = {
      {"empty", "", Status::NotZynOrStl},
      {"header only, count 0", BinaryStl({}), Status::Ok},
      {"count beyond the bytes", BinaryStl(TriangleRow(1), "", 2), Status::NotZynOrStl},
      {"83 bytes", std::string(83, 'a'), Status::NotZynOrStl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> zyn;
    const std::vector<uint8_t> in = Bytes(c.bytes);
    EXPECT_EQ(zyn::EncodeZyn(in.data(), in.size(), "", zyn, kCheapKey), c.status);
  }
}
