// The exported C functions of libZynToolkit.so.
#include "ZynToolkit.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "ZynCodec.h"
#include "ZynFiles.h"
#include "ZynHeader.h"
#include "ZynReader.h"
#include "ZynStatus.h"
#include "ZynTargetFile.h"

namespace {

int Fail(zyn::Status status, char* reason) {
  if (reason) std::snprintf(reason, ZYN_REASON_SIZE, "%s", zyn::ReasonText(status));
  return 0;
}

// The password as given; null is the empty one. Passwords are never copied.
std::string_view Password(const char* password) { return password ? password : ""; }

// A Zyn source to its STL: everything about the source and the password is settled before the
// target is opened, and the STL goes to it piece by piece.
zyn::Status ConvertZynToStl(zyn::SourceFile& source, const char* target, const char* password) {
  zyn::ZynReader reader(source);
  zyn::Status status = reader.Open(Password(password));
  if (status != zyn::Status::Ok) return status;
  zyn::TargetFile file;
  if (!file.Open(target)) return zyn::Status::TargetUnwritable;
  status = reader.Inflate(file);
  if (status != zyn::Status::Ok) return status;
  return file.Commit() ? zyn::Status::Ok : zyn::Status::TargetUnwritable;
}

zyn::Status ConvertStlToZyn(zyn::SourceFile& source, const char* target, const char* password) {
  zyn::SecretBytes stl;  // a mesh in the clear
  if (!source.ReadStart(stl)) return zyn::Status::SourceUnreadable;
  std::vector<uint8_t> zynFile;
  const zyn::Status status = zyn::EncodeZyn(stl.data(), stl.size(), Password(password), zynFile);
  if (status != zyn::Status::Ok) return status;
  return zyn::WriteFileAtomically(target, zynFile.data(), zynFile.size()) ? zyn::Status::Ok
                                                                          : zyn::Status::TargetUnwritable;
}

zyn::Status Convert(const char* source, const char* target, const char* sourcePassword,
                    const char* targetPassword) {
  if (!source || !*source || !target || !*target) return zyn::Status::MissingArgument;
  zyn::SourceFile file;
  if (!file.Open(source)) return zyn::Status::SourceUnreadable;
  uint8_t magic[zyn::kMagicSize];
  const size_t magicSize = static_cast<size_t>(std::min<uint64_t>(zyn::kMagicSize, file.Size()));
  if (!file.ReadAt(0, magic, magicSize)) return zyn::Status::SourceUnreadable;
  if (zyn::HasZynMagic(magic, magicSize)) return ConvertZynToStl(file, target, sourcePassword);
  if (!targetPassword) return zyn::Status::NotZyn;  // an STL target was asked for
  return ConvertStlToZyn(file, target, targetPassword);
}

}  // namespace

extern "C" int ConvertFile(const char* source, const char* target, const char* sourcePassword,
                           const char* targetPassword, char* reason) {
  zyn::Status status;
  try {
    status = Convert(source, target, sourcePassword, targetPassword);
  } catch (const std::bad_alloc&) {
    status = zyn::Status::OutOfMemory;
  }
  return status == zyn::Status::Ok ? 1 : Fail(status, reason);
}

extern "C" int IsPasswordValid(const char* path, const char* password) {
  if (!path) return 0;
  try {
    zyn::SecretBytes header;
    if (!zyn::ReadFileBytes(path, header, zyn::kHeaderSize)) return 0;
    return zyn::CheckZynPassword(header.data(), header.size(), Password(password)) == zyn::Status::Ok;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
