#pragma once
// Error texts of the 2-D IGES reader. Internal to the library.

namespace iges2d {

constexpr char kErrorReadingFile[] = "Error reading IGES file";
constexpr char kInvalidFile[] = "Invalid IGES file";
constexpr char kFileHasErrors[] = "IGES file has errors";
// The work one conversion may do (entries read, lines joined, values read) is limited, so that a
// file whose entities refer to one another many times over cannot run without end.
constexpr char kTooMuchData[] = "IGES file expands to more data than can be read";

}  // namespace iges2d
