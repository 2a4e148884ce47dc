#include "opennurbs_crc.h"

#include <zlib.h>

// zlib's CRC-32 is the 3DM one; crc32_z takes the whole buffer, whatever its size, in one call.
ON__UINT32 ON_CRC32(ON__UINT32 current_remainder, size_t sizeof_buffer, const void* buffer) {
  if (!buffer || sizeof_buffer == 0) return current_remainder;
  return static_cast<ON__UINT32>(crc32_z(current_remainder, static_cast<const Bytef*>(buffer), sizeof_buffer));
}
