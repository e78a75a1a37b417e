#pragma once
// The project's one exception type: core code throws it for refused input and I/O
// failures; the window layer catches it in the event handler and shows its text.
#include <stdexcept>
#include <string>

namespace vx {

class VxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vx
