// IGES drawings come from anywhere: reading any bytes must be safe, end in bounded time and leave
// the 3DM write session closed. The input and the 3DM output are files in memory.
#include <cstdint>
#include <cstdlib>

#include "FuzzInputFile.h"
#include "Wyr3DM.h"
#include "WyrIGES2D.h"

namespace {

// A smaller work limit than a user gets, so that each input runs in a fraction of a second.
class FuzzedIGES2D : public WyrIGES2D {
 public:
  FuzzedIGES2D() {
    m_work_limit = 200000;
    m_work_per_line = 50;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInputFile input(data, size);
  FuzzInputFile output(nullptr, 0);
  if (!input.Ok() || !output.Ok()) return 0;
  FuzzedIGES2D reader;
  reader.IGESTo3DM(input.Path(), output.Path(), 4);
  // Whatever happened, the session is closed again.
  if (!Wyr3DM::WriteStart()) std::abort();
  Wyr3DM::WriteEnd(output.Path(), 4, nullptr);
  return 0;
}
