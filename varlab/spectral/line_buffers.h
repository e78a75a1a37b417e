#pragma once
// The buffers of time signals and spectra: Length + kSpareEntries doubles,
// zeroed, SIMD-aligned so that the transform reads them in place. The spare
// entries are never read as data.
#include <cstddef>

#include "varlab/spectral/fft_plan_cache.h"

namespace vx::spectral {

inline constexpr int kSpareEntries = 4;

inline size_t BufferSize(int length) { return static_cast<size_t>(length) + kSpareEntries; }

// (Re)allocates a zeroed buffer of BufferSize(length) doubles; a failure
// throws VxError with the byte count asked for, followed by `advice`.
void AllocateLines(AlignedDoubles& buffer, int length, const char* advice);

}  // namespace vx::spectral
