#pragma once
// Marks on a spectrum or a time signal: a frequency with the amplitude and
// phase read there, kept in lists that the peak pass moves.
#include <vector>

namespace vx::spectral {

// A mark: a frequency (Hz) and the amplitude and phase (degrees) read there.
struct TMark {
  double frequency = 0.0;
  double amplitude = 0.0;
  double phase = 0.0;
};

class TMarkList {
 public:
  int Count() const { return static_cast<int>(marks_.size()); }
  TMark& operator[](int index) { return marks_[static_cast<size_t>(index)]; }
  const TMark& operator[](int index) const { return marks_[static_cast<size_t>(index)]; }
  void Add(const TMark& mark) { marks_.push_back(mark); }
  void Clear() { marks_.clear(); }
  std::vector<TMark>::iterator begin() { return marks_.begin(); }
  std::vector<TMark>::iterator end() { return marks_.end(); }

 private:
  std::vector<TMark> marks_;
};

// Every time signal and spectrum carries this many mark lists.
inline constexpr int kMarkListCount = 3;

}  // namespace vx::spectral
