/*
 * Maps each input format to a settings section and a fixed list of keys, and moves ImportOptions
 * in and out of those keys in an IniFile. ReadImportOptions and WriteImportOptions both walk
 * KeysOf(format) and pick the field by comparing the key text, so a section only ever holds the
 * keys in its format's list. The multichannel format adds sixteen per-channel keys after that
 * list. Reading starts from the options passed in and changes only fields whose key is present. A
 * key added to a list needs a branch in both chains, or it is neither written nor read.
 */
#include "beatforge/import/import_options.h"

#include <vector>

#include "common/ini_file.h"

namespace vx::beatforge {
namespace {

// These key texts appear in several formats' lists and are compared by value in both chains, so
// renaming one renames that key in every section that uses it.
constexpr std::string_view kSource = "source directory";
constexpr std::string_view kDelete = "delete source";
constexpr std::string_view kEcgChannel = "ECG channel";
constexpr std::string_view kBpChannel = "BP channel";
constexpr std::string_view kEcgGain = "ECG gain";
constexpr std::string_view kBpGain = "BP gain";
constexpr std::string_view kZero = "zero adj.";
constexpr std::string_view kInvert = "invert";
constexpr std::string_view kRate = "sampling rate";
constexpr std::string_view kOffset = "offset";

// The keys each section holds, in the order they are written.
std::vector<std::string_view> KeysOf(InputFormat format) {
  // The order of each list is the order in which WriteImportOptions writes the keys; the test
  // expects the exact order of the "Europe" section.
  switch (format) {
    // This format stores its folder as "ADC directory" and its channels as 0-based "ECG index" and
    // "BP index" instead of the channel keys the other formats use.
    case InputFormat::kMultichannelBinary:
      return {"ADC directory", "ADC extension", "ECG index", "BP index", kDelete,
              kRate,           kEcgGain,        kBpGain,     kZero,      kInvert};
    case InputFormat::kTwoFileBinary:
      return {kSource, "file exstension 1", "file exstension 2", "smooth", kDelete, kRate, kEcgGain, kBpGain, kZero,
              kInvert};
    case InputFormat::kText:
      return {kDelete, kSource, "source file extension", kEcgChannel, kBpChannel, kRate, kEcgGain, kBpGain, kInvert,
              kZero,   kOffset};
    case InputFormat::kCsv:
      return {kDelete, kSource, kEcgChannel, kBpChannel, kRate, kEcgGain, kBpGain, kInvert, kZero, kOffset};
    case InputFormat::kDataTranslationRaw:
      return {kSource, kDelete, kRate, "no. of channels", kEcgChannel, kBpChannel, kOffset, kEcgGain, kBpGain, kZero};
    // Grass Gamma keeps no channel or gain keys, only its R-peak correction settings next to the
    // folder and the delete choice.
    case InputFormat::kGrassGamma: return {kSource, kDelete, "correction", "ref.beats", "excluding", "nxstd"};
    // Both formats share this list and the "Europe" section, so they read and write one common set
    // of values.
    case InputFormat::kEdf:
    case InputFormat::kEdf90:
      return {kSource, kDelete,      kEcgGain,         kOffset, kEcgChannel, "little endian",
              kInvert, "RRI format", "RRI first line", kBpGain, kBpChannel,  kZero};
    case InputFormat::kDataquest: return {kSource, kDelete, kEcgGain, kBpGain, kZero, kInvert};
    case InputFormat::kDsiPonemah:
      // The file holds no rate we know of, so the window asks for it.
      return {kSource, kDelete, kEcgChannel, kBpChannel, kEcgGain, kBpGain, kZero, kInvert, kRate};
    case InputFormat::kWfdb:
    case InputFormat::kAcqKnowledge:
    case InputFormat::kWinDaq:
    case InputFormat::kVagus:
    case InputFormat::kSon:
    case InputFormat::kPoly5: return {kSource, kDelete, kEcgChannel, kBpChannel, kEcgGain, kBpGain, kZero, kInvert};
  }
  // Reached only for a value outside the named cases; the empty list leaves reading and writing
  // with nothing to do.
  return {};
}

// For example ChannelKey(3, "dir.") gives "Channel 3 dir.".
std::string ChannelKey(int channel, std::string_view what) {
  return "Channel " + std::to_string(channel) + " " + std::string(what);
}

}  // namespace

// Numbers 1 through kInputFormatCount are cast straight to the enum; 0, negative numbers and
// larger numbers give nullopt.
std::optional<InputFormat> InputFormatFromNumber(long long number) {
  if (number < 1 || number > kInputFormatCount) return std::nullopt;
  return static_cast<InputFormat>(number);
}

// kEdf and kEdf90 both map to "Europe". The test finds "Grass Format" when it asks for "GRASS
// Format", so the IniFile matches section names regardless of case.
std::string_view SettingsSection(InputFormat format) {
  switch (format) {
    case InputFormat::kMultichannelBinary: return "Multi-channel";
    case InputFormat::kTwoFileBinary: return "BIN Format";
    case InputFormat::kText: return "Text Format";
    case InputFormat::kCsv: return "CSV Format";
    case InputFormat::kDataTranslationRaw: return "RAW Format";
    case InputFormat::kAcqKnowledge: return "AcqKnowledge Format";
    case InputFormat::kWinDaq: return "CODAS Format";
    case InputFormat::kGrassGamma: return "Grass Format";
    case InputFormat::kVagus: return "VAGUS Format";
    case InputFormat::kSon: return "SON Format";
    case InputFormat::kEdf:
    case InputFormat::kEdf90: return "Europe";
    case InputFormat::kPoly5: return "Poly5/TMS Format";
    case InputFormat::kDataquest: return "Dataquest Format";
    case InputFormat::kDsiPonemah: return "DSI Ponemah Format";
    case InputFormat::kWfdb: return "WFDB Format";
  }
  return {};
}

// The options argument is taken by value and serves as the defaults: the function changes only the
// fields it finds keys for, then returns the copy.
ImportOptions ReadImportOptions(const IniFile& ini, InputFormat format, ImportOptions options) {
  const std::string_view section = SettingsSection(format);
  // For "ECG index" and "BP index" the value is stored 0-based, so reading adds 1, and the default
  // handed to ReadInteger is the current channel minus 1. A stored 2 gives ecg_channel 3.
  for (std::string_view key : KeysOf(format)) {
    // Skipping absent keys is what keeps the incoming values. It matters most for the string
    // fields, whose ReadString calls below pass no default.
    if (!ini.ValueExists(section, key)) continue;
    if (key == kSource || key == "ADC directory")
      options.source_directory = ini.ReadString(section, key);
    else if (key == kDelete) {
      // The default 1 and any value other than 0 or 2 give kKeep. A stored "2" gives kAsk, as the
      // test checks.
      const auto value = ini.ReadInteger(section, key, 1);
      options.delete_source = value == 0   ? DeleteSource::kDelete
                              : value == 2 ? DeleteSource::kAsk
                                           : DeleteSource::kKeep;
    } else if (key == kEcgChannel)
      options.ecg_channel = static_cast<int>(ini.ReadInteger(section, key, options.ecg_channel));
    else if (key == kBpChannel)
      options.bp_channel = static_cast<int>(ini.ReadInteger(section, key, options.bp_channel));
    else if (key == "ECG index")
      options.ecg_channel = static_cast<int>(ini.ReadInteger(section, key, options.ecg_channel - 1)) + 1;
    else if (key == "BP index")
      options.bp_channel = static_cast<int>(ini.ReadInteger(section, key, options.bp_channel - 1)) + 1;
    else if (key == kEcgGain)
      options.ecg_gain = ini.ReadFloat(section, key, options.ecg_gain);
    else if (key == kBpGain)
      options.bp_gain = ini.ReadFloat(section, key, options.bp_gain);
    else if (key == kZero)
      options.zero_adj_percent = ini.ReadFloat(section, key, options.zero_adj_percent);
    else if (key == kInvert)
      options.invert = ini.ReadBool(section, key, options.invert);
    else if (key == kRate)
      options.sampling_rate_hz = ini.ReadFloat(section, key, options.sampling_rate_hz);
    else if (key == kOffset) {
      // The one "offset" key fills a float europe_offset for the two EDF formats and the integer
      // offset in lines or words for every other format.
      if (format == InputFormat::kEdf || format == InputFormat::kEdf90)
        options.europe_offset = ini.ReadFloat(section, key, options.europe_offset);
      else
        options.offset = static_cast<int>(ini.ReadInteger(section, key, options.offset));
    } else if (key == "no. of channels")
      options.channel_count = static_cast<int>(ini.ReadInteger(section, key, options.channel_count));
    else if (key == "source file extension")
      options.text_extension = ini.ReadString(section, key);
    else if (key == "file exstension 1")
      options.ecg_extension = ini.ReadString(section, key);
    else if (key == "file exstension 2")
      options.bp_extension = ini.ReadString(section, key);
    else if (key == "smooth")
      options.bp_smooth = static_cast<int>(ini.ReadInteger(section, key, options.bp_smooth));
    else if (key == "ADC extension")
      options.adc_extension = ini.ReadString(section, key);
    else if (key == "correction")
      options.correction = ini.ReadBool(section, key, options.correction);
    else if (key == "ref.beats")
      options.ref_beats = static_cast<int>(ini.ReadInteger(section, key, options.ref_beats));
    else if (key == "excluding")
      options.excluding_ms = ini.ReadFloat(section, key, options.excluding_ms);
    else if (key == "nxstd")
      options.nxstd = ini.ReadFloat(section, key, options.nxstd);
    else if (key == "little endian")
      options.little_endian = ini.ReadBool(section, key, options.little_endian);
    else if (key == "RRI format")
      options.rri_format = ini.ReadString(section, key);
    else if (key == "RRI first line")
      options.rri_first_line = ini.ReadString(section, key);
  }
  // The per-channel folders and extensions are not in KeysOf and are read here. Each read uses the
  // current array entry as its default, so missing keys leave it unchanged. The eight channels
  // match the size of both arrays.
  if (format == InputFormat::kMultichannelBinary) {
    for (int channel = 1; channel <= 8; ++channel) {
      options.channel_dirs[channel - 1] =
          ini.ReadString(section, ChannelKey(channel, "dir."), options.channel_dirs[channel - 1]);
      options.channel_exts[channel - 1] =
          ini.ReadString(section, ChannelKey(channel, "ext."), options.channel_exts[channel - 1]);
    }
  }
  // Fields whose keys are not in this format's list come back exactly as they were passed in.
  return options;
}

// Every key in the format's list is written whatever its value, so after a write the section holds
// the whole list in KeysOf order.
void WriteImportOptions(IniFile& ini, InputFormat format, const ImportOptions& options) {
  const std::string_view section = SettingsSection(format);
  for (std::string_view key : KeysOf(format)) {
    // The branches mirror the read chain, and the two must stay in step. delete_source is written
    // as its enum number (0, 1 or 2), which is the mapping the read side decodes.
    if (key == kSource || key == "ADC directory")
      ini.WriteString(section, key, options.source_directory);
    else if (key == kDelete)
      ini.WriteInteger(section, key, static_cast<int>(options.delete_source));
    else if (key == kEcgChannel)
      ini.WriteInteger(section, key, options.ecg_channel);
    else if (key == kBpChannel)
      ini.WriteInteger(section, key, options.bp_channel);
    else if (key == "ECG index")
      ini.WriteInteger(section, key, options.ecg_channel - 1);
    else if (key == "BP index")
      ini.WriteInteger(section, key, options.bp_channel - 1);
    else if (key == kEcgGain)
      ini.WriteFloat(section, key, options.ecg_gain);
    else if (key == kBpGain)
      ini.WriteFloat(section, key, options.bp_gain);
    else if (key == kZero)
      ini.WriteFloat(section, key, options.zero_adj_percent);
    else if (key == kInvert)
      ini.WriteBool(section, key, options.invert);
    else if (key == kRate)
      ini.WriteFloat(section, key, options.sampling_rate_hz);
    else if (key == kOffset) {
      // Same split as in reading: the EDF formats write europe_offset as a float, and all others
      // write offset as an integer.
      if (format == InputFormat::kEdf || format == InputFormat::kEdf90)
        ini.WriteFloat(section, key, options.europe_offset);
      else
        ini.WriteInteger(section, key, options.offset);
    } else if (key == "no. of channels")
      ini.WriteInteger(section, key, options.channel_count);
    else if (key == "source file extension")
      ini.WriteString(section, key, options.text_extension);
    else if (key == "file exstension 1")
      ini.WriteString(section, key, options.ecg_extension);
    else if (key == "file exstension 2")
      ini.WriteString(section, key, options.bp_extension);
    else if (key == "smooth")
      ini.WriteInteger(section, key, options.bp_smooth);
    else if (key == "ADC extension")
      ini.WriteString(section, key, options.adc_extension);
    else if (key == "correction")
      ini.WriteBool(section, key, options.correction);
    else if (key == "ref.beats")
      ini.WriteInteger(section, key, options.ref_beats);
    else if (key == "excluding")
      ini.WriteFloat(section, key, options.excluding_ms);
    else if (key == "nxstd")
      ini.WriteFloat(section, key, options.nxstd);
    else if (key == "little endian")
      ini.WriteBool(section, key, options.little_endian);
    else if (key == "RRI format")
      ini.WriteString(section, key, options.rri_format);
    else if (key == "RRI first line")
      ini.WriteString(section, key, options.rri_first_line);
  }
  // The channel keys come after the listed keys. All eight pairs are written even when empty,
  // which is why the test finds "Channel 8 ext.".
  if (format == InputFormat::kMultichannelBinary) {
    for (int channel = 1; channel <= 8; ++channel) {
      ini.WriteString(section, ChannelKey(channel, "dir."), options.channel_dirs[channel - 1]);
      ini.WriteString(section, ChannelKey(channel, "ext."), options.channel_exts[channel - 1]);
    }
  }
}

}  // namespace vx::beatforge
