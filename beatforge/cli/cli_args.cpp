/*
 * Splits a verb's words in one pass and then serves typed lookups of what it found. A word not
 * starting with "--" is positional, a known flag is recorded, and a known option takes the next
 * word as its value. Anything else throws CliUsageError. Text, Real and Integer read the stored
 * values, and the numeric readers throw CliUsageError naming the option, so a bad number is
 * reported as a usage error.
 */
#include "beatforge/cli/cli_args.h"

#include <cmath>

#include "common/number_format.h"
#include "common/strings.h"

namespace vx::beatforge::cli {

CliArgs::CliArgs(std::span<const std::string> args, const std::set<std::string>& options,
                 const std::set<std::string>& flags) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      positional_.push_back(arg);
      continue;
    }
    const std::string name = arg.substr(2);
    // Flags are looked up before options, so a name placed in both sets acts as a flag and takes
    // no value.
    if (flags.count(name)) {
      flags_.insert(name);
    } else if (options.count(name)) {
      // An option given as the last word has no value, e.g. "--out" alone throws instead of
      // reading past the end.
      if (i + 1 >= args.size()) throw CliUsageError("Option " + arg + " needs a value.");
      // The value word is consumed here even if it starts with "-" (so "--offset -1" gives "-1"),
      // and a repeated option keeps its last value.
      values_[name] = args[++i];
    } else {
      throw CliUsageError("Unknown option " + arg + ".");
    }
  }
}

std::optional<std::string> CliArgs::Text(const std::string& name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::optional<double> CliArgs::Real(const std::string& name, double min, double max) const {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  const auto value = ParseRealLenient(*text);
  // The comparisons are false for NaN, so it is refused with the rest.
  if (!value || !std::isfinite(*value) || !(*value >= min && *value <= max))
    throw CliUsageError("Option --" + name + " needs a number from " + FloatToStr(min) + " to " + FloatToStr(max) +
                        ", not \"" + *text + "\".");
  return value;
}

std::optional<int> CliArgs::Integer(const std::string& name, int min, int max) const {
  const auto text = Text(name);
  if (!text) return std::nullopt;
  const auto value = ParseInt(*text);
  // The range check is done before the cast to int, so the cast never changes an accepted value.
  if (!value || *value < min || *value > max)
    throw CliUsageError("Option --" + name + " needs a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", not \"" + *text + "\".");
  return static_cast<int>(*value);
}

}  // namespace vx::beatforge::cli
