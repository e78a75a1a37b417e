// varlab-cli fft | ar: the spectrum forms' results files, from the same core
// code as the forms.
#include <ostream>

#include <functional>

#include "common/error.h"
#include "common/strings.h"
#include "varlab/cli/spectral_options.h"
#include "varlab/settings/edition.h"
#include "varlab/spectral/ar_spectrum.h"
#include "varlab/spectral/fft_spectrum.h"
#include "varlab/spectral/poincare_result_file.h"
#include "varlab/spectral/store_inputs.h"
#include "varlab/spectral/window_means.h"

namespace vx::varlab::cli {
namespace {

using spectral::BeatSeriesOf;
using spectral::ChannelSamples;

std::span<const float> Samples(const std::vector<float>& series, const BeatSeriesStore& s) {
  return spectral::StoreSamples(series, s);
}

// Like Take, but it parses a whole number; the option is removed even when its value is bad.
std::optional<int> TakeInt(AnalysisOptions& options, const std::string& name, int low, int high, std::string& error) {
  auto it = options.extra.find(name);
  if (it == options.extra.end()) return std::nullopt;
  const auto value = ParseInt(it->second);
  options.extra.erase(it);
  // An out-of-range value sets `error` but is still returned and stored by the caller. The
  // nonempty error then makes Prepare refuse before the state is used.
  if (!value || *value < low || *value > high)
    error = name + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// Parses, opens and checks; `opened` is empty on a refusal, with `status` set.
struct Prepared {
  std::optional<OpenedFile> opened;
  SpectralOptions spectral;
  // 0 when ready, 2 for an option error, 1 when the file or the window is refused.
  int status = 0;
};

// The steps stop at the first error: shared options, spectral options, the command's own options
// through read_own, then the leftover check. The file is opened only after every option is sound,
// so an option error is reported before any file is read.
Prepared Prepare(CommandContext& context, bool fft, const std::function<std::string(AnalysisOptions&)>& read_own) {
  Prepared p;
  AnalysisOptions options;
  // --nu is the only option without a value for these commands.
  std::optional<std::string> error = ParseAnalysisOptions(context.args, {"--nu"}, options);
  // The edition's sample step is needed for the VHF band's upper limit.
  if (!error) error = ReadSpectralOptions(options, EditionFor(kEdition).sample_step_s, p.spectral);
  if (!error) {
    std::string own = read_own(options);
    if (!own.empty()) error = own;
  }
  if (!error) error = NoOptionsLeft(options);
  if (error) {
    context.err << *error << "\n";
    p.status = 2;
    return p;
  }
  p.opened = OpenAnalysisWindow(options, context.err);
  // A window too short for the chosen analysis drops the opened file, which gives status 1.
  if (p.opened && !CheckSpectrumWindow(*p.opened->store, fft, context.err)) p.opened.reset();
  if (!p.opened) p.status = 1;
  return p;
}

}  // namespace

// Writes the FFT results file to `out` with CRLF line ends. It returns Prepare's status on a
// refusal, 1 when the engine throws a VxError, and 0 otherwise.
int RunFft(CommandContext& context) {
  spectral::FftState state;
  std::optional<double> fmax;
  const auto read_own = [&](AnalysisOptions& options) -> std::string {
    std::string error;
    if (auto it = options.extra.find("--kind"); it != options.extra.end()) {
      const std::string kind = ToUpperAscii(it->second);
      // Case-insensitive: amplitude, rms and power give 1, 2 and 3; any other word gives 0 and is
      // refused.
      state.SpectrumKind = kind == "AMPLITUDE" ? 1 : kind == "RMS" ? 2 : kind == "POWER" ? 3 : 0;
      options.extra.erase(it);
      if (state.SpectrumKind == 0) return "--kind takes amplitude, rms or power";
    }
    if (auto window = TakeInt(options, "--window", 0, 11, error)) state.WindowIndex = *window;
    if (auto smooth = TakeInt(options, "--smooth", 1, 100, error)) state.SmoothIndex = *smooth;
    if (auto it = options.extra.find("--area"); it != options.extra.end()) {
      // These names must match exactly, unlike --kind.
      state.AreaSource = it->second == "smoothed" ? 1 : it->second == "original" ? 0 : -1;
      options.extra.erase(it);
      if (state.AreaSource < 0) return "--area takes original or smoothed";
    }
    if (auto it = options.extra.find("--fmax"); it != options.extra.end()) {
      fmax = ParseRealInRange(it->second, 0, kHighestFrequencyHz);
      options.extra.erase(it);
      // 0 is inside the parse range but cannot serve as an upper limit, so it is refused here.
      if (!fmax || *fmax <= 0) return "--fmax needs a frequency in Hz";
    }
    return error;
  };
  Prepared p = Prepare(context, true, read_own);
  if (!p.opened) return p.status;
  BeatSeriesStore& store = *p.opened->store;
  state.Bands = p.spectral.bands;
  state.NormalizedUnits = p.spectral.normalized_units;
  state.NuLowFreq = p.spectral.nu_low_hz;
  // A typed --fmax sets the frequency axis to 0..fmax; without it, the state's own axis stays.
  if (fmax) state.FrequencyAxis = {false, 0.0, *fmax};

  // The window's beats are found before the means, which read the Win* beat fields.
  FindWindowBeats(store);
  const auto means =
      spectral::ComputeWindowMeans(BeatSeriesOf(store), store.WinFirstBeat, store.WinLastBeat, store.WinBeatCount);
  spectral::FftSpectrumEngine engine;
  try {
    // The RRI and the chosen pressure channel are loaded only from the window's first sample over
    // its sample count.
    engine.LoadSamples(Samples(store.SampRRI, store), ChannelSamples(store, p.spectral.bp_channel),
                       store.WinFirstSample, store.WinSampleCount, store.SampleStep, true);
    const auto result = engine.DrawingPass(state, means.rri, means.Channel(p.spectral.bp_channel));
    const spectral::SpectrumFileInfo info{store.DataFileTitle, store.Tmin, p.spectral.bp_channel};
    for (const auto& line : spectral::FftResultFileLines(result, state, info, p.spectral.file_kind))
      context.out << line << "\r\n";
  } catch (const VxError& error) {
    context.err << error.what() << "\n";
    return 1;
  }
  return 0;
}

// Follows the same steps as RunFft with the autoregressive pass; --order, from 1 to 100, is its
// only own option.
int RunAr(CommandContext& context) {
  spectral::ArState state;
  const auto read_own = [&](AnalysisOptions& options) -> std::string {
    std::string error;
    if (auto order = TakeInt(options, "--order", 1, 100, error)) state.ModelOrder = *order;
    return error;
  };
  Prepared p = Prepare(context, false, read_own);
  if (!p.opened) return p.status;
  BeatSeriesStore& store = *p.opened->store;
  state.Bands = p.spectral.bands;
  state.NormalizedUnits = p.spectral.normalized_units;
  state.NuLowFreq = p.spectral.nu_low_hz;

  FindWindowBeats(store);
  const auto means =
      spectral::ComputeWindowMeans(BeatSeriesOf(store), store.WinFirstBeat, store.WinLastBeat, store.WinBeatCount);
  try {
    const auto result = spectral::ComputeArPass(
        Samples(store.SampRRI, store), ChannelSamples(store, p.spectral.bp_channel), store.WinFirstSample,
        store.WinSampleCount, store.SampleStep, state, means.rri, means.Channel(p.spectral.bp_channel));
    const spectral::SpectrumFileInfo info{store.DataFileTitle, store.Tmin, p.spectral.bp_channel};
    for (const auto& line : spectral::ArResultFileLines(result, state, info, p.spectral.file_kind))
      context.out << line << "\r\n";
  } catch (const VxError& error) {
    context.err << error.what() << "\n";
    return 1;
  }
  return 0;
}

int RunPoincare(CommandContext& context) {
  AnalysisOptions options;
  // Poincaré reads no options of its own and takes no flags, so anything left in `extra` is
  // refused with status 2.
  if (auto error = ParseAnalysisOptions(context.args, {}, options); error || (error = NoOptionsLeft(options))) {
    context.err << *error << "\n";
    return 2;
  }
  auto opened = OpenAnalysisWindow(options, context.err);
  if (!opened) return 1;
  BeatSeriesStore& store = *opened->store;
  FindWindowBeats(store);
  const auto measures = spectral::ComputePoincareAll(BeatSeriesOf(store), store.WinFirstBeat, store.WinLastBeat);
  // The result file uses the extended decimals only.
  const spectral::PoincareFileInfo info{store.DataFileTitle, store.Tmin, store.WinEnd, options.dec_extended};
  for (const auto& line : spectral::PoincareResultFileLines(measures, info)) context.out << line << "\r\n";
  return 0;
}

}  // namespace vx::varlab::cli
