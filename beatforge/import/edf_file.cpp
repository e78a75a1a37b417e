/*
 * Parses an EDF or EDF+ file held in a memory mapping, then reads its samples and annotations. The
 * constructor reads the fixed 256-byte header and the per-signal fields, validates counts and
 * sizes, separates annotation signals from ordinary ones and checks that the file holds every
 * declared data record. Read locates each sample by its data record and the signal's offset within
 * a record, then converts it with Physical. Annotations walks each record's annotation areas
 * through ParseTals and makes onsets relative to the first record's time. Passed and Annotations
 * let already-read parts of the mapping be released, with Passed tracking its progress in
 * released_.
 */
#include "beatforge/import/edf_file.h"

#include <cstdio>

#include "common/error.h"
#include "common/strings.h"

namespace vx::beatforge {
namespace {

constexpr int64_t kTicksPerSecond = 10000000;  // annotation onsets in 100 ns

// Header fields are read as fixed-width text with the surrounding blanks trimmed, so numbers
// padded with blanks still parse.
std::string Field(const ByteView& file, int64_t pos, int length) {
  return std::string(TrimSpace(file.Text(pos, length)));
}

[[noreturn]] void FieldError(const std::string& name, const std::string& text) {
  throw VxError("The EDF header field \"" + name + "\" does not hold a valid number (\"" + text + "\").");
}

// An unparsable numeric field throws VxError naming the field and quoting its text.
double RealField(const ByteView& file, int64_t pos, int length, const std::string& name) {
  const std::string text = Field(file, pos, length);
  const auto value = ParseReal(text);
  if (!value) FieldError(name, text);
  return *value;
}

long long IntField(const ByteView& file, int64_t pos, int length, const std::string& name) {
  const std::string text = Field(file, pos, length);
  const auto value = ParseInt(text);
  if (!value) FieldError(name, text);
  return *value;
}

// "+12.25" -> 122500000; nullopt unless a sign, digits and an optional fraction.
std::optional<int64_t> OnsetTicks(std::string_view text) {
  // The sign is mandatory and must be followed by at least one character.
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  int64_t whole = 0, fraction = 0;
  int fraction_digits = 0;
  bool point = false, digits = false;
  for (char ch : text.substr(1)) {
    if (ch == '.' && !point) {
      point = true;
    } else if (ch >= '0' && ch <= '9') {
      digits = true;
      if (!point) {
        // Rejects the onset once the whole-second part has grown past 100000000000 before another
        // digit is added.
        if (whole > 100000000000LL) return std::nullopt;
        whole = whole * 10 + (ch - '0');
      } else if (fraction_digits < 7) {
        fraction = fraction * 10 + (ch - '0');
        ++fraction_digits;
      }
    } else {
      return std::nullopt;
    }
  }
  // A sign alone, or a sign followed only by a point, is rejected.
  if (!digits) return std::nullopt;
  // The fraction is padded to seven digits, so ".25" becomes 2500000. "+12.25" then gives 12 x
  // 10000000 + 2500000 = 122500000.
  for (; fraction_digits < 7; ++fraction_digits) fraction *= 10;
  const int64_t ticks = whole * kTicksPerSecond + fraction;
  return text[0] == '-' ? -ticks : ticks;
}

// The TALs of one annotation area: "+onset[\x15duration]\x14text\x14...\x14\0".
// The first TAL of a record keeps its time and has no text.
void ParseTals(std::string_view area, std::vector<EdfAnnotation>& out, std::optional<int64_t>& record_start) {
  size_t pos = 0;
  bool first = true;
  // The loop stops at the first empty TAL, which is where the NUL padding after the last TAL
  // begins.
  while (pos < area.size() && area[pos] != '\0') {
    const size_t end = area.find('\0', pos);
    const std::string_view tal = area.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? area.size() : end + 1;
    // The onset ends at the first 0x14 or 0x15. A TAL without either, or with an unreadable onset,
    // is skipped whole.
    const size_t onset_end = tal.find_first_of("\x14\x15");
    if (onset_end == std::string_view::npos) continue;
    const auto onset = OnsetTicks(tal.substr(0, onset_end));
    if (!onset) continue;
    // Texts start after the first 0x14, so a duration introduced by 0x15 before it is passed over
    // and not stored.
    const size_t texts = tal.find('\x14');
    std::string_view rest = tal.substr(texts + 1);
    bool any_text = false;
    while (!rest.empty()) {
      const size_t stop = rest.find('\x14');
      const std::string_view text = rest.substr(0, stop);
      // Empty pieces, such as the one after the closing 0x14, produce no annotation.
      if (!text.empty()) {
        out.push_back({*onset, std::string(text)});
        any_text = true;
      }
      if (stop == std::string_view::npos) break;
      rest = rest.substr(stop + 1);
    }
    // Only a text-less first TAL can set the start, and only while none is set, so the first
    // record's timekeeping TAL fixes the time base for the whole file.
    if (first && !any_text && !record_start) record_start = onset;
    first = false;
  }
}

}  // namespace

// Maps the digital range linearly onto the physical range. With digital -32768..32767 and physical
// -3.2768..3.2767, the gain is 0.0001 and the offset is 0, so 1000 gives 0.1. The constructor
// rejects ordinary signals whose digital max is not above their min, which keeps the division
// defined.
double EdfFileSignal::Physical(int16_t digital) const {
  // The gain and offset form that EDF readers agree on.
  const double gain = (physical_max - physical_min) / (digital_max - digital_min);
  const double offset = physical_max / gain - digital_max;
  return gain * (offset + digital);
}

// mapped_ is declared before file_, so the mapping exists when file_ takes a view of its bytes.
EdfFile::EdfFile(const std::filesystem::path& path) : mapped_(path), file_(mapped_.Bytes()) {
  constexpr int kFixedHeader = 256;
  if (!file_.Has(0, kFixedHeader)) throw VxError(ReadBeyondEnd(0, kFixedHeader, file_.size()));
  const std::string reserved = Field(file_, 192, 44);
  // A discontinuous file is rejected outright rather than read as if it were continuous.
  if (reserved.starts_with("EDF+D")) throw VxError("The EDF+ file is discontinuous (EDF+D).");
  patient_ = Field(file_, 8, 80);
  recording_ = Field(file_, 88, 80);
  const std::string date = file_.Text(168, 8), time = file_.Text(176, 8);
  // Reads two digits at a position within the date or time text. Digits that do not parse become 0
  // instead of failing.
  auto two = [](const std::string& text, size_t at) { return ParseInt(text.substr(at, 2)).value_or(0); };
  const long long year = two(date, 6);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld.%02lld.%04lld", two(date, 0), two(date, 3),
                year + (year >= 85 ? 1900 : 2000));
  start_date_ = text;
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", two(time, 0), two(time, 3), two(time, 6));
  start_time_ = text;
  header_bytes_ = IntField(file_, 184, 8, "number of bytes in header record");
  data_records_ = IntField(file_, 236, 8, "number of data records");
  record_duration_s_ = RealField(file_, 244, 8, "duration of a data record");
  const long long count = IntField(file_, 252, 4, "number of signals");
  if (count < 1 || count > 512) throw VxError("The EDF header gives " + std::to_string(count) + " signals.");
  const int ns = static_cast<int>(count);
  // Each signal adds one 256-byte block, so 3 signals require exactly 1024 header bytes.
  if (header_bytes_ != kFixedHeader + int64_t{ns} * 256)
    throw VxError("The EDF header gives " + std::to_string(header_bytes_) + " header bytes for " + std::to_string(ns) +
                  " signals (" + std::to_string(kFixedHeader + ns * 256) + " expected).");
  // The whole signal header must be inside the file before any per-signal field is read.
  file_.Require(0, header_bytes_);
  // Negative values, NaN (the comparison fails) and durations over 1e6 s are all rejected.
  if (!(record_duration_s_ >= 0) || record_duration_s_ > 1e6)
    FieldError("duration of a data record", Field(file_, 244, 8));

  // Per-signal fields are grouped: all labels, then all transducers, and so on. A field's group
  // therefore starts at 256 + field_start x ns. With 3 signals, the physical minimum of signal 1
  // sits at 256 + 312 + 8 = 576.
  auto at = [&](int64_t field_start, int width, int i) { return kFixedHeader + field_start * ns + int64_t{width} * i; };
  std::vector<EdfFileSignal> all(ns);
  for (int i = 0; i < ns; ++i) {
    auto& s = all[i];
    s.label = Field(file_, at(0, 16, i), 16);
    s.transducer = Field(file_, at(16, 80, i), 80);
    s.dimension = Field(file_, at(96, 8, i), 8);
    s.physical_min = RealField(file_, at(104, 8, i), 8, "physical minimum");
    s.physical_max = RealField(file_, at(112, 8, i), 8, "physical maximum");
    s.digital_min = static_cast<int>(IntField(file_, at(120, 8, i), 8, "digital minimum"));
    s.digital_max = static_cast<int>(IntField(file_, at(128, 8, i), 8, "digital maximum"));
    s.prefilter = Field(file_, at(136, 80, i), 80);
    const long long per_record = IntField(file_, at(216, 8, i), 8, "number of samples in each data record");
    if (per_record < 1 || per_record > 10000000)
      FieldError("number of samples in each data record", std::to_string(per_record));
    s.samples_per_record = static_cast<int>(per_record);
    // Signals follow one another inside a record in header order, 2 bytes per sample. With 200 and
    // 50 samples per record the offsets are 0 and 400, and record_bytes_ is 500.
    s.record_offset = record_bytes_;
    record_bytes_ += 2 * per_record;
    s.annotations = s.label == "EDF Annotations";
    // Annotation signals are exempt from the check, because their bytes are parsed as text and
    // never passed to Physical.
    if (!s.annotations && s.digital_max <= s.digital_min)
      throw VxError("The EDF signal \"" + s.label + "\" has a digital maximum not above its minimum.");
  }
  // Annotation signals still count in record_bytes_ and in every offset, even though they are
  // moved out of signals_.
  for (auto& s : all) (s.annotations ? annotation_signals_ : signals_).push_back(std::move(s));
  // "EDF+C" without an annotation signal, as some converters write, is plain EDF.
  edf_plus_ = reserved.starts_with("EDF+C") && !annotation_signals_.empty();
  // In plain EDF the annotation signals are dropped altogether. They are not listed and not
  // parsed, but their bytes stay counted in each record.
  if (!edf_plus_) annotation_signals_.clear();

  const int64_t room = static_cast<int64_t>(file_.size()) - header_bytes_;
  // A count of -1 is derived from the file size, with a trailing partial record ignored. For
  // example, 10000 data bytes with 500-byte records give 20 records.
  if (data_records_ == -1) data_records_ = room / record_bytes_;
  if (data_records_ < 0) FieldError("number of data records", Field(file_, 236, 8));
  // A declared count larger than the file can hold fails here, at open time, rather than during a
  // later Read.
  if (data_records_ > room / record_bytes_)
    throw VxError("The data is shorter than the header declares: " + std::to_string(data_records_) +
                  " data records of " + std::to_string(record_bytes_) + " bytes, but the file holds " +
                  std::to_string(room / record_bytes_) + ".");
}

// index refers to signals_, which excludes annotation signals. Sample k lies in record k /
// per_record at position k % per_record. For example, with 500-byte records, offset 400 and 50
// samples per record, sample 123 is at header + 1000 + 400 + 46.
std::vector<double> EdfFile::Read(int index, int64_t first, int64_t count) const {
  const auto& s = signals_[index];
  std::vector<double> values;
  values.reserve(static_cast<size_t>(count));
  const int64_t end = std::min(first + count, SamplesInFile(s));
  for (int64_t k = first; k < end; ++k) {
    const int64_t pos =
        header_bytes_ + k / s.samples_per_record * record_bytes_ + s.record_offset + k % s.samples_per_record * 2;
    values.push_back(s.Physical(file_.I16At(pos)));
  }
  // A request running past the data returns nothing: the samples already read are discarded when
  // this throws.
  if (end < first + count) throw VxError(ReadBeyondEnd(header_bytes_ + data_records_ * record_bytes_, 2, file_.size()));
  return values;
}

std::vector<EdfAnnotation> EdfFile::Annotations() const {
  std::vector<EdfAnnotation> annotations;
  std::optional<int64_t> file_start;
  for (int64_t r = 0; r < data_records_; ++r) {
    // Every 256 records, the part of the mapping before the current record is handed to Release,
    // so a long annotation pass does not keep the whole file in memory.
    if (r % 256 == 255) mapped_.Release(0, static_cast<uint64_t>(header_bytes_ + r * record_bytes_));
    for (const auto& s : annotation_signals_) {
      const auto area =
          file_.Slice(header_bytes_ + r * record_bytes_ + s.record_offset, int64_t{2} * s.samples_per_record);
      ParseTals(std::string_view(reinterpret_cast<const char*>(area.data()), area.size()), annotations, file_start);
    }
  }
  // Onsets are made relative to the first record's time, or left unchanged when no record carried
  // a time.
  for (auto& annotation : annotations) annotation.onset_100ns -= file_start.value_or(0);
  mapped_.Release(0, file_.size());
  return annotations;
}

// Everything before the record preceding the one that holds the sample may go. For example, sample
// 1000 at 200 per record is in record 5, so release reaches the start of record 4.
void EdfFile::Passed(int index, int64_t sample) const {
  const int64_t record = sample / signals_[index].samples_per_record;
  const int64_t end = header_bytes_ + std::max<int64_t>(record - 1, 0) * record_bytes_;
  // An end below the last release means a pass has restarted, so tracking starts again from the
  // file's start.
  if (end < released_) released_ = 0;  // a new pass
  if (end <= released_) return;
  mapped_.Release(static_cast<uint64_t>(released_), static_cast<uint64_t>(end));
  released_ = end;
}

}  // namespace vx::beatforge
