/*
 * Allocates the zeroed, aligned line buffers and turns allocation failure into a VxError naming
 * the bytes requested.
 */
#include "varlab/spectral/line_buffers.h"

#include <new>
#include <string>

#include "common/error.h"

namespace vx::spectral {

void AllocateLines(AlignedDoubles& buffer, int length, const char* advice) {
  try {
    buffer.assign(BufferSize(length), 0.0);
  } catch (const std::bad_alloc&) {
    // The byte count is BufferSize times 8: length 512 reports 4128 bytes.
    throw VxError("Out of memory! Attempted to allocate " +
                  std::to_string(static_cast<long long>(BufferSize(length)) * 8) + advice);
  }
}

}  // namespace vx::spectral
