/*
 * Keeps one FFTW forward plan per transform length and kind, in two maps behind one mutex. Each
 * plan is made on its first request and destroyed with the cache. The Execute functions fetch a
 * plan from the process-wide instance and run it on the caller's buffers through FFTW's new-array
 * execute calls, so only lookup and planning take the lock.
 */
#include "varlab/spectral/fft_plan_cache.h"

#include "common/error.h"

namespace vx::spectral {
namespace {

// FFTW_ESTIMATE plans at once and never touches the planning buffers'
// contents, so a new length costs microseconds, not a measuring run.
constexpr unsigned kPlanFlags = FFTW_ESTIMATE;

}  // namespace

FftPlanCache& FftPlanCache::Shared() {
  // A function-local static is initialised once, even under concurrent first calls, and destroyed
  // at program exit, which runs the destructor that frees every plan.
  static FftPlanCache cache;
  return cache;
}

FftPlanCache::~FftPlanCache() {
  for (auto& [length, plan] : real_plans_) fftw_destroy_plan(plan);
  for (auto& [length, plan] : complex_plans_) fftw_destroy_plan(plan);
}

fftw_plan FftPlanCache::RealForward(int length) {
  std::lock_guard lock(mutex_);
  auto found = real_plans_.find(length);
  if (found != real_plans_.end()) return found->second;
  AlignedDoubles input(static_cast<size_t>(length));
  // r2c output holds length / 2 + 1 complex values as interleaved doubles: for length 512 that is
  // 257 values, 514 doubles.
  AlignedDoubles output(2 * (static_cast<size_t>(length) / 2 + 1));
  fftw_plan plan =
      fftw_plan_dft_r2c_1d(length, input.data(), reinterpret_cast<fftw_complex*>(output.data()), kPlanFlags);
  // A failed plan is not stored, so a later call for the same length tries planning again.
  if (plan == nullptr) throw VxError("FFT plan failed for length " + std::to_string(length));
  real_plans_.emplace(length, plan);
  return plan;
}

fftw_plan FftPlanCache::ComplexForward(int length) {
  std::lock_guard lock(mutex_);
  auto found = complex_plans_.find(length);
  if (found != complex_plans_.end()) return found->second;
  // Interleaved complex data needs two doubles per value on both sides.
  AlignedDoubles input(2 * static_cast<size_t>(length));
  AlignedDoubles output(2 * static_cast<size_t>(length));
  fftw_plan plan = fftw_plan_dft_1d(length, reinterpret_cast<fftw_complex*>(input.data()),
                                    reinterpret_cast<fftw_complex*>(output.data()), FFTW_FORWARD, kPlanFlags);
  if (plan == nullptr) throw VxError("FFT plan failed for length " + std::to_string(length));
  complex_plans_.emplace(length, plan);
  return plan;
}

int FftPlanCache::PlanCount() const {
  std::lock_guard lock(mutex_);
  // A length planned both as real and as complex counts twice.
  return static_cast<int>(real_plans_.size() + complex_plans_.size());
}

void ExecuteRealForward(int length, double* input, double* output) {
  // The lock is released once RealForward returns, so the transform itself runs unlocked on the
  // caller's buffers.
  fftw_execute_dft_r2c(FftPlanCache::Shared().RealForward(length), input, reinterpret_cast<fftw_complex*>(output));
}

void ExecuteComplexForward(int length, double* input, double* output) {
  fftw_execute_dft(FftPlanCache::Shared().ComplexForward(length), reinterpret_cast<fftw_complex*>(input),
                   reinterpret_cast<fftw_complex*>(output));
}

}  // namespace vx::spectral
