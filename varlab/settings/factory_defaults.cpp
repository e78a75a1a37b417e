/*
 * Builds the factory settings of an edition: the system file text, the standard, presentation and
 * custom colour schemes, and the common settings row. Each scheme starts from a palette of one
 * colour per role plus two flags. SchemeFrom walks every preference page's colour, check and combo
 * controls to write these into a row, so a control listed on a page gets its factory value from
 * its role. FactoryFiles pairs each of the edition's file names with its text lines.
 */
#include "varlab/settings/factory_defaults.h"

#include <array>

#include "varlab/settings/common_settings.h"
#include "varlab/settings/importer_settings.h"
#include "varlab/settings/main_appearance.h"
#include "varlab/settings/preference_pages.h"
#include "varlab/settings/scheme_table.h"

namespace vx::varlab {
namespace {

// Colours are indexed by ColorRole; the two switches apply to the whole scheme and reach the
// check-box entries through FlagValue.
struct Palette {
  std::array<Rgb, kColorRoleCount> colors;
  bool gradient_visible;
  bool wider_lines;
};

using C = ColorRole;

Palette StandardPalette() {
  // The standard flags: gradient shown, lines not widened.
  Palette p{{}, true, false};
  auto set = [&p](ColorRole role, Rgb rgb) { p.colors[static_cast<size_t>(role)] = rgb; };
  set(C::kPlotBack, {255, 255, 255});
  set(C::kPanel, {214, 224, 238});
  set(C::kGradientStart, {250, 251, 253});
  set(C::kGrid, {210, 210, 210});
  set(C::kAxis, {48, 48, 48});
  set(C::kTitle, {0, 0, 128});
  set(C::kCursor, {64, 64, 64});
  set(C::kRri, {0, 51, 153});
  set(C::kSbp, {192, 0, 0});
  set(C::kMbp, {0, 128, 0});
  set(C::kDbp, {0, 102, 204});
  set(C::kPp, {128, 0, 128});
  set(C::kMarker1, {255, 0, 0});
  set(C::kMarker2, {0, 0, 255});
  set(C::kSegment, {128, 128, 128});
  set(C::kEventMarker, {255, 128, 0});
  set(C::kLinePlot, {0, 51, 153});
  set(C::kBarPlot, {70, 130, 180});
  set(C::kSmooth, {204, 0, 0});
  set(C::kFoot, {96, 96, 96});
  set(C::kUlf, {192, 192, 192});
  set(C::kVlf, {153, 204, 255});
  set(C::kLf, {255, 204, 102});
  set(C::kHf, {153, 221, 153});
  set(C::kVhf, {221, 170, 221});
  set(C::kTrend, {204, 0, 0});
  set(C::kSegmentTrend, {0, 153, 0});
  set(C::kTimeDiagram, {0, 51, 153});
  set(C::kZoomed, {255, 128, 0});
  set(C::kGauss, {204, 0, 0});
  set(C::kStatMarker, {0, 153, 0});
  set(C::kMean, {0, 51, 153});
  set(C::kMeanPlusSd, {102, 153, 255});
  set(C::kMeanPlusMinusSd, {170, 196, 255});
  set(C::kSd, {204, 0, 0});
  set(C::kPoints, {0, 51, 153});
  set(C::kPointBorder, {0, 0, 128});
  set(C::kSd1, {204, 0, 0});
  set(C::kSd2, {0, 153, 0});
  set(C::kEllipse, {255, 128, 0});
  set(C::kTablePanel, {255, 255, 255});
  set(C::kSubtitlesBack, {214, 224, 238});
  set(C::kResultsText, {0, 0, 0});
  return p;
}

Palette PresentationPalette() {
  // The reverse of the standard flags: gradient hidden, lines widened.
  Palette p{{}, false, true};
  auto set = [&p](ColorRole role, Rgb rgb) { p.colors[static_cast<size_t>(role)] = rgb; };
  const Rgb white{255, 255, 255}, black{0, 0, 0};
  // The loops give each group of roles one shared colour, so the roles in a group cannot drift
  // apart.
  for (ColorRole role : {C::kPlotBack, C::kPanel, C::kGradientStart, C::kTablePanel}) set(role, white);
  for (ColorRole role : {C::kAxis, C::kTitle, C::kCursor, C::kResultsText, C::kFoot, C::kPointBorder}) set(role, black);
  set(C::kSubtitlesBack, {255, 255, 160});
  set(C::kGrid, {150, 150, 150});
  set(C::kRri, {0, 0, 220});
  set(C::kSbp, {230, 0, 0});
  set(C::kMbp, {0, 150, 0});
  set(C::kDbp, {0, 120, 255});
  set(C::kPp, {190, 0, 190});
  set(C::kMarker1, {255, 0, 0});
  set(C::kMarker2, {0, 0, 255});
  set(C::kSegment, {90, 90, 90});
  set(C::kEventMarker, {255, 110, 0});
  set(C::kLinePlot, {0, 0, 220});
  set(C::kBarPlot, {0, 90, 200});
  set(C::kSmooth, {230, 0, 0});
  set(C::kUlf, {128, 128, 128});
  set(C::kVlf, {0, 110, 255});
  set(C::kLf, {255, 150, 0});
  set(C::kHf, {0, 170, 0});
  set(C::kVhf, {200, 0, 200});
  set(C::kTrend, {230, 0, 0});
  set(C::kSegmentTrend, {0, 150, 0});
  set(C::kTimeDiagram, {0, 0, 220});
  set(C::kZoomed, {255, 110, 0});
  set(C::kGauss, {230, 0, 0});
  set(C::kStatMarker, {0, 150, 0});
  set(C::kMean, {0, 0, 220});
  set(C::kMeanPlusSd, {0, 120, 255});
  set(C::kMeanPlusMinusSd, {110, 170, 255});
  set(C::kSd, {230, 0, 0});
  set(C::kPoints, {0, 0, 220});
  set(C::kSd1, {230, 0, 0});
  set(C::kSd2, {0, 150, 0});
  set(C::kEllipse, {255, 110, 0});
  return p;
}

// Only the gradient and wider-line switches come from the palette; the other check roles are off
// in both factory schemes.
int32_t FlagValue(FlagRole role, const Palette& palette) {
  switch (role) {
    case FlagRole::kGradientVisible: return palette.gradient_visible ? 1 : 0;
    case FlagRole::kWiderLine: return palette.wider_lines ? 1 : 0;
    case FlagRole::kNoBack:
    case FlagRole::kRectGradient:
    case FlagRole::kStairs: return 0;
  }
  // Reached only by a value outside the listed roles, such as an integer cast to FlagRole; that
  // value is off.
  return 0;
}

SettingsRow SchemeFrom(const Palette& palette) {
  // Entries that no page control names keep the value a default-built SettingsRow holds, apart
  // from the two set after the loop.
  SettingsRow row;
  for (const PreferencePage& page : PreferencePages()) {
    for (const ColorControl& control : page.colors)
      row[control.entry] = ToWinColor(palette.colors[static_cast<size_t>(control.role)]);
    for (const CheckControl& control : page.checks) row[control.entry] = FlagValue(control.role, palette);
    // Gradients run top to bottom, band areas are solid.
    for (const ComboControl& control : page.combos) row[control.entry] = 0;
  }
  // Main window entries without a control of their own.
  row[kMainTitleColor] = ToWinColor(palette.colors[static_cast<size_t>(C::kTitle)]);
  // These are written after the page loop, so they win over any page control that names the same
  // entry.
  row[kMainScaleFactor] = 10000;
  return row;
}

}  // namespace

SettingsRow FactoryStandardScheme() { return SchemeFrom(StandardPalette()); }
SettingsRow FactoryPresentationScheme() { return SchemeFrom(PresentationPalette()); }
// Built afresh as a copy of the standard scheme and returned by value, so changing the custom row
// later leaves the standard file's text untouched.
SettingsRow FactoryCustomScheme() { return FactoryStandardScheme(); }

// Only the listed entries are set. The main window values equal MainViewState's defaults, so
// ReadMainViewState gives the factory view whether or not the file's limits pass its checks.
SettingsRow FactoryCommonSettings() {
  SettingsRow row;
  row[kCommonSegmentsShown] = 0;
  row[kCommonRriAxisMin] = 400;
  row[kCommonRriAxisMax] = 1400;
  row[kCommonTseg] = kDefaultTseg;
  row[kCommonRriAxisAutomatic] = 1;
  row[kCommonGridShown] = 1;
  row[kCommonPressureAxisMin] = 40;
  row[kCommonPressureAxisMax] = 200;
  row[kCommonPressureAxisAutomatic] = 1;
  row[kCommonBPChannel] = kFirstBPChannel;
  // Statistics: decimals of the basic and extended parameters.
  row[6] = 1;
  row[7] = 2;
  // Histogram: the Task Force bin of 1/128 s for RRI, 1 mmHg for pressures
  // (widths x 10 000), full-width bars, Gauss curve, statistics markers, grid
  // and results shown.
  row[59] = 78125;
  row[134] = 10000;
  row[60] = 100;
  row[55] = 1, row[56] = 1, row[57] = 1, row[139] = 1;
  // FFT: 0-0.5 Hz (hundredths), automatic; line and band areas, results shown.
  row[10] = 0, row[11] = 50, row[23] = 1;
  row[21] = 1, row[22] = 1, row[46] = 1, row[38] = 1;
  // AR: model order 16, results shown.
  row[81] = 16, row[82] = 1;
  // Poincare plot: points of 3 pixels, grid, automatic scale, SD lines.
  row[91] = 3, row[92] = 1, row[94] = 1, row[96] = 1, row[97] = 1;
  // Trend: whole-window trend, source, segments and grid shown.
  row[48] = 1, row[50] = 1, row[51] = 1, row[52] = 1;
  // Segmented statistics: mean and SD shown.
  row[9] = 1, row[149] = 1, row[150] = 1;
  return row;
}

FrequencyBands FactoryBands(double sample_step_s) {
  // A step of 0 or below would divide by zero, so 5 Hz stands in; that is also the value a 0.1 s
  // step gives.
  const double nyquist_hz = sample_step_s > 0 ? 0.5 / sample_step_s : 5.0;
  // The edge lists interlock: 0.003, 0.04, 0.15 and 0.4 end one band and start the next, and the
  // last band ends at the Nyquist frequency. Only the first band's flag is false.
  return {{0.0, 0.003, 0.04, 0.15, 0.4}, {0.003, 0.04, 0.15, 0.4, nyquist_hz}, {false, true, true, true, true}};
}

std::vector<std::string> FactorySystemFileLines(const EditionRow& edition) {
  SettingsStore store;  // no file: only builds the text
  // The factory system file asks for settings to be saved.
  store.SetSaveSettingsPolicy(SavePolicy::kSave);
  // Empty folders become "BRHsamples" in the program folder at start.
  store.SetDataDirectory("");
  store.SetResultsDirectory("");
  store.SetDefaultFormat(kFirstInputFormat);
  store.SetActiveScheme(kStandardScheme);
  store.SetReportFormat(0);
  for (ImportFormat format :
       {ImportFormat::kCsv, ImportFormat::kFinometer, ImportFormat::kChart, ImportFormat::kText, ImportFormat::kNexfin})
    store.SetImporter(format, FactoryImporterSettings(format));
  store.SetMarkersShown(true);
  // The top band edge follows the edition's grid step: 0.5 s in row 0 gives 1 Hz, and 0.1 s in row
  // 1 gives 5 Hz.
  store.SetBands(FactoryBands(edition.sample_step_s));
  return store.Ini().ToLines();
}

// One entry for each settings file of the edition, in the order system, standard, presentation,
// custom, common. Each name comes from the edition row, and each text is built afresh on every
// call.
std::vector<FactoryFile> FactoryFiles(const EditionRow& edition) {
  return {{std::string(edition.system_file), FactorySystemFileLines(edition)},
          {std::string(edition.standard_file), SettingsRowLines(FactoryStandardScheme())},
          {std::string(edition.presentation_file), SettingsRowLines(FactoryPresentationScheme())},
          {std::string(edition.custom_file), SettingsRowLines(FactoryCustomScheme())},
          {std::string(edition.common_file), SettingsRowLines(FactoryCommonSettings())}};
}

}  // namespace vx::varlab
