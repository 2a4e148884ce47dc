#pragma once
// Whole-file reads and all-or-nothing writes for the toolkit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ZynSecret.h"

namespace zyn {

// Reads at most limit bytes from the start of the file (all of it by default). False when it cannot
// be opened or read, or is no regular file.
bool ReadFileBytes(const std::string& path, SecretBytes& bytes, size_t limit = SIZE_MAX);

// Writes the bytes to a new file beside the target, flushes it to the disk and renames it over the
// target, so that the target holds either its old content or all of the new. A symbolic link is
// followed to its final target, which is replaced (the link stays a link); the file keeps the mode
// of the file it replaces (a new one gets 0666 less the umask). A target that exists and is no
// regular file is never replaced: a character device or a FIFO is written directly, anything else
// refused. False, with the target untouched and nothing left behind, when any step fails.
bool WriteFileAtomically(const std::string& path, const uint8_t* data, size_t size);

}  // namespace zyn
