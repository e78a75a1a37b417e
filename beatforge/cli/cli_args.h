#pragma once
// A small argument parser for the verbs: positional arguments, "--name value"
// options and "--flag" switches, checked against the names a verb accepts.
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace vx::beatforge::cli {

class CliArgs {
 public:
  // Throws VxError for an unknown option or an option without its value.
  CliArgs(std::span<const std::string> args, const std::set<std::string>& options, const std::set<std::string>& flags);

  const std::vector<std::string>& Positional() const { return positional_; }
  std::optional<std::string> Text(const std::string& name) const;
  bool Flag(const std::string& name) const { return flags_.count(name) > 0; }
  // Numbers parsed without the locale; VxError names the option when the value is not one.
  std::optional<double> Real(const std::string& name) const;
  std::optional<int> Integer(const std::string& name) const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
};

}  // namespace vx::beatforge::cli
