#pragma once
// A small argument parser for the verbs: positional arguments, "--name value"
// options and "--flag" switches, checked against the names a verb accepts.
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/error.h"

namespace vx::beatforge::cli {

// A command line the verb cannot take as given (unknown option, missing or
// out-of-range value); the program answers it with the usage exit status.
class CliUsageError : public VxError {
 public:
  using VxError::VxError;
};

class CliArgs {
 public:
  // Throws CliUsageError for an unknown option or an option without its value.
  CliArgs(std::span<const std::string> args, const std::set<std::string>& options, const std::set<std::string>& flags);

  const std::vector<std::string>& Positional() const { return positional_; }
  std::optional<std::string> Text(const std::string& name) const;
  bool Flag(const std::string& name) const { return flags_.count(name) > 0; }
  // Numbers parsed without the locale. CliUsageError names the option when the
  // value is not a finite number inside [min, max].
  std::optional<double> Real(const std::string& name, double min, double max) const;
  std::optional<int> Integer(const std::string& name, int min, int max) const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
};

}  // namespace vx::beatforge::cli
