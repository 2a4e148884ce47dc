// The exported C functions of libZynToolkit.so.
#include "ZynToolkit.h"

#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "ZynCodec.h"
#include "ZynFiles.h"
#include "ZynHeader.h"
#include "ZynStatus.h"

namespace {

int Fail(zyn::Status status, char* reason) {
  if (reason) std::snprintf(reason, ZYN_REASON_SIZE, "%s", zyn::ReasonText(status));
  return 0;
}

// The password as given; null is the empty one. Passwords are never copied.
std::string_view Password(const char* password) { return password ? password : ""; }

zyn::Status Convert(const char* source, const char* target, const char* sourcePassword,
                    const char* targetPassword) {
  if (!source || !*source || !target || !*target) return zyn::Status::MissingArgument;
  zyn::SecretBytes input;  // an STL source is a mesh in the clear
  if (!zyn::ReadFileBytes(source, input)) return zyn::Status::SourceUnreadable;
  if (zyn::HasZynMagic(input.data(), input.size())) {
    zyn::SecretBytes stl;
    const zyn::Status status = zyn::DecodeZyn(input.data(), input.size(), Password(sourcePassword), stl);
    if (status != zyn::Status::Ok) return status;
    return zyn::WriteFileAtomically(target, stl.data(), stl.size()) ? zyn::Status::Ok : zyn::Status::TargetUnwritable;
  }
  if (!targetPassword) return zyn::Status::NotZyn;  // an STL target was asked for
  std::vector<uint8_t> zynFile;
  const zyn::Status status = zyn::EncodeZyn(input.data(), input.size(), targetPassword, zynFile);
  if (status != zyn::Status::Ok) return status;
  return zyn::WriteFileAtomically(target, zynFile.data(), zynFile.size()) ? zyn::Status::Ok
                                                                          : zyn::Status::TargetUnwritable;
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
