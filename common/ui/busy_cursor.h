#pragma once
// The busy cursor for the length of a scope: long work on the user-interface
// thread shows it and the normal cursor returns however the scope is left.
namespace vx::ui {

class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace vx::ui
