/*
 * Parses a WFDB header's lines into a WfdbHeader, and decodes one signal's samples from the bytes
 * of its file. ParseWfdbHeader takes the first line that is not blank or a comment as the record
 * line. It then reads one line per declared signal through ParseFormat and ParseGain, and gives
 * each signal its column and the count of signals sharing its file. WfdbFramesIn and
 * DecodeWfdbSignal use those two fields to step through the interleaved frames. Any unreadable or
 * unsupported field throws VxError.
 */
#include "beatforge/import/wfdb_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

// Accepts only text that from_chars consumes entirely: "12" gives 12, while "12a", "" and " 12"
// give nullopt, so trailing characters in a field are refused rather than ignored.
template <typename T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int DefaultResolution(int format) { return format == 212 ? 12 : format == 80 ? 8 : 16; }

// "212", "16+24", "80:3" ("x" several samples per frame is refused).
void ParseFormat(std::string_view field, WfdbSignal& signal) {
  // The format number is the leading digits, and each later part is one suffix letter followed by
  // digits, so "16+24" gives format 16 and byte offset 24. A suffix with no digits, such as "16+",
  // fails Number and throws.
  size_t end = 0;
  while (end < field.size() && field[end] >= '0' && field[end] <= '9') ++end;
  const auto format = Number<int>(field.substr(0, end));
  if (!format) throw VxError("Invalid WFDB signal format \"" + std::string(field) + "\".");
  if (*format != 16 && *format != 212 && *format != 80)
    throw VxError("WFDB signal format " + std::to_string(*format) + " is not supported (only 16, 212 and 80).");
  signal.format = *format;
  while (end < field.size()) {
    const char kind = field[end++];
    size_t next = end;
    while (next < field.size() && field[next] >= '0' && field[next] <= '9') ++next;
    // A ':' value is checked as a number but not stored, and "x1" passes because one sample per
    // frame is the layout the decoder reads.
    const auto value = Number<int64_t>(field.substr(end, next - end));
    if (!value) throw VxError("Invalid WFDB signal format \"" + std::string(field) + "\".");
    if (kind == 'x' && *value != 1) throw VxError("WFDB signals with several samples per frame are not supported.");
    if (kind == '+') signal.byte_offset = *value;
    if (kind != 'x' && kind != ':' && kind != '+')
      throw VxError("Invalid WFDB signal format \"" + std::string(field) + "\".");
    end = next;
  }
}

// "200", "249(-55)/mV", "7.71711(-963)/mmHg"; returns whether a baseline was given.
bool ParseGain(std::string_view field, WfdbSignal& signal) {
  bool has_baseline = false;
  // Units come off first, then the "(baseline)" part, leaving the gain: "249(-55)/mV" gives units
  // "mV", baseline -55 and gain 249. Without a slash, the units keep their default.
  if (const auto slash = field.find('/'); slash != std::string_view::npos) {
    signal.units = std::string(field.substr(slash + 1));
    field = field.substr(0, slash);
  }
  if (const auto open = field.find('('); open != std::string_view::npos) {
    const auto close = field.find(')', open);
    const auto baseline =
        close == std::string_view::npos ? std::nullopt : Number<int>(field.substr(open + 1, close - open - 1));
    if (!baseline) throw VxError("Invalid WFDB gain \"" + std::string(field) + "\".");
    signal.baseline = *baseline;
    has_baseline = true;
    field = field.substr(0, open);
  }
  const auto gain = ParseReal(field);
  if (!gain || !std::isfinite(*gain) || *gain < 0) throw VxError("Invalid WFDB gain \"" + std::string(field) + "\".");
  signal.gain = *gain == 0 ? 200 : *gain;  // 0 means uncalibrated: the WFDB default
  return has_baseline;
}

}  // namespace

WfdbHeader ParseWfdbHeader(const std::vector<std::string>& lines) {
  WfdbHeader header;
  bool record_line = false;
  size_t declared = 0;
  for (const auto& raw : lines) {
    const auto line = TrimSpace(raw);
    if (line.empty()) continue;
    if (line.front() == '#') {
      header.comments.emplace_back(TrimSpace(line.substr(1)));
      continue;
    }
    const auto fields = SplitBlanks(line);
    if (!record_line) {
      record_line = true;
      if (fields.size() < 2) throw VxError("The WFDB header has no signal count.");
      if (fields[0].find('/') != std::string_view::npos) throw VxError("Multi-segment WFDB records are not supported.");
      header.record_name = std::string(fields[0]);
      const auto count = Number<int>(fields[1]);
      if (!count || *count < 1 || *count > 256) throw VxError("Invalid WFDB signal count.");
      declared = static_cast<size_t>(*count);
      if (fields.size() > 2) {
        // The rate field may carry more parts after "/" or "(", as in "360/10(0)". Only the text
        // before them is read, giving 360 Hz; the !(*rate > 0) test below also refuses NaN.
        const auto rate = ParseReal(fields[2].substr(0, fields[2].find_first_of("/(")));
        if (!rate || !(*rate > 0) || *rate > 1e6) throw VxError("Invalid WFDB sampling frequency.");
        header.fs_hz = *rate;
      }
      if (fields.size() > 3) {
        const auto samples = Number<int64_t>(fields[3]);
        if (!samples || *samples < 0) throw VxError("Invalid WFDB sample count.");
        header.samples = *samples;
      }
      if (fields.size() > 4) header.base_time = std::string(fields[4]);
      if (fields.size() > 5) header.base_date = std::string(fields[5]);
      continue;
    }
    // Once the declared count of signal lines has been read, later non-comment lines are skipped,
    // so a repeated record line there does not throw.
    if (header.signals.size() == declared) continue;  // info lines after the signals
    if (fields.size() < 2) throw VxError("Invalid WFDB signal line: " + std::string(line));
    WfdbSignal signal;
    signal.file_name = std::string(fields[0]);
    // Names that hold a control character (NUL included) or a slash or backslash, and the names
    // "~", "." and "..", throw, so a signal file can only be a plain name.
    const bool control = std::any_of(signal.file_name.begin(), signal.file_name.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (signal.file_name == "~" || signal.file_name == "." || signal.file_name == ".." || control ||
        signal.file_name.find_first_of("/\\") != std::string::npos)
      throw VxError("WFDB signal file \"" + signal.file_name + "\" is not supported.");
    ParseFormat(fields[1], signal);
    bool has_baseline = false;
    if (fields.size() > 2) has_baseline = ParseGain(fields[2], signal);
    signal.adc_resolution = DefaultResolution(signal.format);
    if (fields.size() > 3) {
      const auto bits = Number<int>(fields[3]);
      if (!bits || *bits < 0 || *bits > 32) throw VxError("Invalid WFDB ADC resolution.");
      if (*bits > 0) signal.adc_resolution = *bits;
    }
    if (fields.size() > 4) {
      const auto zero = Number<int>(fields[4]);
      if (!zero) throw VxError("Invalid WFDB ADC zero.");
      signal.adc_zero = *zero;
    }
    // Without "(baseline)" the baseline is the ADC zero, so "rec.dat 212 200 11 1024" gives
    // baseline 1024.
    if (!has_baseline) signal.baseline = signal.adc_zero;
    // Fields 5 to 7 are not read. The description is fields 8 onward joined by single spaces, so
    // "ART line" comes back as two words.
    for (size_t i = 8; i < fields.size(); ++i) {
      if (!signal.description.empty()) signal.description += ' ';
      signal.description += fields[i];
    }
    header.signals.push_back(std::move(signal));
  }
  if (!record_line) throw VxError("The WFDB header has no record line.");
  if (header.signals.size() != declared) throw VxError("The WFDB header lists fewer signals than it declares.");
  // Signals of one file are interleaved in the order they are listed.
  for (size_t i = 0; i < header.signals.size(); ++i) {
    auto& s = header.signals[i];
    // file_signals counts every signal naming this file, itself included, and column counts those
    // listed before it from its default of 0. Two rec.dat lines give columns 0 and 1, with
    // file_signals 2 for both. Signals sharing a file must agree on format and byte offset, since
    // DecodeWfdbSignal walks the file with one signal's layout.
    s.file_signals = 0;
    for (size_t j = 0; j < header.signals.size(); ++j) {
      const auto& other = header.signals[j];
      if (other.file_name != s.file_name) continue;
      if (other.format != s.format || other.byte_offset != s.byte_offset)
        throw VxError("The signals of WFDB file " + s.file_name + " differ in format.");
      if (j < i) ++s.column;
      ++s.file_signals;
    }
  }
  return header;
}

WfdbHeader ReadWfdbHeader(const std::filesystem::path& path) {
  const auto lines = ReadTextLines(path);
  if (!lines) throw VxError("Cannot read file " + PathToUtf8(path));
  return ParseWfdbHeader(*lines);
}

int WfdbInvalidSample(int format) { return format == 212 ? -2048 : format == 80 ? -128 : -32768; }

double WfdbBytesPerSample(int format) { return format == 212 ? 1.5 : format == 80 ? 1 : 2; }

int64_t WfdbFramesIn(uint64_t bytes, const WfdbSignal& signal) {
  // Format 212 packs two samples in three bytes, and two leftover bytes still hold one sample, so
  // 8 bytes give 8/3*2 + 1 = 5 samples. Dividing by file_signals, which is at least 1, drops a
  // partial frame: 5 samples make 2 frames of two signals.
  const uint64_t samples = signal.format == 212  ? bytes / 3 * 2 + (bytes % 3 == 2 ? 1 : 0)
                           : signal.format == 80 ? bytes
                                                 : bytes / 2;
  return static_cast<int64_t>(samples / static_cast<uint64_t>(signal.file_signals));
}

void DecodeWfdbSignal(std::span<const uint8_t> file, const WfdbSignal& signal, int64_t first, std::span<int> out) {
  const int64_t frames = WfdbFramesIn(file.size(), signal);
  const int64_t stride = signal.file_signals;
  const uint8_t* bytes = file.data();
  // valid counts the frames from first that lie in the file, capped at out.size(). When first is
  // at or past the end, valid is 0 and every output is the invalid value.
  const int64_t valid = std::clamp<int64_t>(frames - first, 0, static_cast<int64_t>(out.size()));
  int64_t s = first * stride + signal.column;  // index of the sample in the file
  switch (signal.format) {
    case 16:
      for (int64_t i = 0; i < valid; ++i, s += stride)
        out[i] = static_cast<int16_t>(bytes[2 * s] | (bytes[2 * s + 1] << 8));
      break;
    case 80:
      for (int64_t i = 0; i < valid; ++i, s += stride) out[i] = static_cast<int>(bytes[s]) - 128;
      break;
    default:  // 212
      for (int64_t i = 0; i < valid; ++i, s += stride) {
        // Sample s lives in the 3-byte group s/2. An even s takes the first byte plus the low
        // nibble of the middle byte; an odd s takes the third byte plus the middle byte's high
        // nibble. Values of 2048 and above are negative, so 0xFFF becomes -1.
        const uint8_t* pair = bytes + 3 * (s >> 1);
        const int value = (s & 1) ? pair[2] | ((pair[1] & 0xF0) << 4) : pair[0] | ((pair[1] & 0x0F) << 8);
        out[i] = value >= 2048 ? value - 4096 : value;
      }
      break;
  }
  std::fill(out.begin() + valid, out.end(), WfdbInvalidSample(signal.format));
}

std::optional<int> WfdbSignalNumber(const WfdbHeader& header, std::string_view name) {
  // Descriptions are tried before numbers. A name of "2" therefore finds a signal described as "2"
  // even when another signal is number 2.
  for (size_t i = 0; i < header.signals.size(); ++i)
    if (EqualsNoCase(header.signals[i].description, name)) return static_cast<int>(i) + 1;
  if (const auto number = Number<int>(name);
      number && *number >= 1 && *number <= static_cast<int>(header.signals.size()))
    return *number;
  return std::nullopt;
}

}  // namespace vx::beatforge
