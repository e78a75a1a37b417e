#pragma once
// FFTW plans cached per transform length.
//
// Planning is slow next to execution, so each length is planned once for the
// life of the process and reused through FFTW's new-array execute functions.
// Callers pass buffers from FftwAllocator (SIMD-aligned like the planning
// buffers), so any plan fits any buffer of its length. Planning is guarded by
// a mutex (the FFTW planner is not re-entrant); executing a plan on the
// caller's own buffers needs no lock.
#include <fftw3.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <new>
#include <vector>

namespace vx::spectral {

// std::allocator replacement that hands out fftw_malloc'ed (aligned) memory.
template <typename T>
struct FftwAllocator {
  using value_type = T;
  FftwAllocator() = default;
  template <typename U>
  FftwAllocator(const FftwAllocator<U>&) {}
  T* allocate(std::size_t count) {
    void* memory = fftw_malloc(count * sizeof(T));
    if (memory == nullptr) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t) { fftw_free(memory); }
  template <typename U>
  bool operator==(const FftwAllocator<U>&) const {
    return true;
  }
};

using AlignedDoubles = std::vector<double, FftwAllocator<double>>;

class FftPlanCache {
 public:
  // The process-wide cache.
  static FftPlanCache& Shared();

  FftPlanCache() = default;
  FftPlanCache(const FftPlanCache&) = delete;
  FftPlanCache& operator=(const FftPlanCache&) = delete;
  ~FftPlanCache();

  // Unnormalised forward DFT of `length` real values into length / 2 + 1
  // complex values (interleaved re, im).
  fftw_plan RealForward(int length);
  // Unnormalised forward DFT of `length` complex values (interleaved re, im).
  fftw_plan ComplexForward(int length);

  // Number of plans made so far (both kinds).
  int PlanCount() const;

 private:
  mutable std::mutex mutex_;
  std::map<int, fftw_plan> real_plans_;
  std::map<int, fftw_plan> complex_plans_;
};

// Runs a cached real forward plan: `input` holds `length` doubles, `output`
// receives (length / 2 + 1) interleaved complex values. Both from FftwAllocator.
void ExecuteRealForward(int length, double* input, double* output);
// Runs a cached complex forward plan on interleaved complex buffers.
void ExecuteComplexForward(int length, double* input, double* output);

}  // namespace vx::spectral
