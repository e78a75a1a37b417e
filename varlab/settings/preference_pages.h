#pragma once
// The nine pages of the Preferences dialog as data: for every appearance page
// its colour buttons, check boxes and combo boxes, each with the entry of the
// appearance set it edits. The dialog is built from this table, and the
// factory sets are filled from the roles given here.
#include <array>
#include <span>
#include <string_view>

namespace vx::varlab {

// `PrefsPage` numbers.
inline constexpr int kTimeDiagramPage = 1;
inline constexpr int kStatisticsPage = 2;
inline constexpr int kSegmentedStatisticsPage = 3;
inline constexpr int kSystemPage = 4;
inline constexpr int kHistogramPage = 5;
inline constexpr int kFftPage = 6;
inline constexpr int kTrendPage = 7;
inline constexpr int kArSpectrumPage = 8;
inline constexpr int kScatterogramPage = 9;
inline constexpr int kPreferencePageCount = 9;

// What a colour stands for; the factory palettes give one colour per role.
enum class ColorRole {
  kPlotBack,
  kPanel,
  kGradientStart,
  kGrid,
  kAxis,
  kTitle,
  kCursor,
  kRri,
  kSbp,
  kMbp,
  kDbp,
  kPp,
  kMarker1,
  kMarker2,
  kSegment,
  kEventMarker,
  kLinePlot,
  kBarPlot,
  kSmooth,
  kFoot,
  kUlf,
  kVlf,
  kLf,
  kHf,
  kVhf,
  kTrend,
  kSegmentTrend,
  kTimeDiagram,
  kZoomed,
  kGauss,
  kStatMarker,
  kMean,
  kMeanPlusSd,
  kMeanPlusMinusSd,
  kSd,
  kPoints,
  kPointBorder,
  kSd1,
  kSd2,
  kEllipse,
  kTablePanel,
  kSubtitlesBack,
  kResultsText,
};
inline constexpr int kColorRoleCount = static_cast<int>(ColorRole::kResultsText) + 1;

enum class FlagRole { kNoBack, kGradientVisible, kWiderLine, kRectGradient, kStairs };
enum class ComboKind { kDirection, kPattern };

struct ColorControl {
  std::string_view caption;
  int entry;
  ColorRole role;
};
struct CheckControl {
  std::string_view caption;
  int entry;
  FlagRole role;
};
struct ComboControl {
  std::string_view caption;
  int entry;
  ComboKind kind;
  std::string_view qualifier;  // the band of a "Pattern:" box, else empty
};

struct PreferencePage {
  int number;              // `PrefsPage`
  std::string_view title;  // the tab caption
  std::span<const ColorControl> colors;
  std::span<const CheckControl> checks;
  std::span<const ComboControl> combos;
  bool legend_note;  // "Note: Legend Back Color is identical with PlotBack"
};

inline constexpr std::string_view kLegendNote = "Note: Legend Back Color is identical with PlotBack";

// Pages by number 1..9; any other number throws std::out_of_range.
const PreferencePage& PreferencePageFor(int number);
std::span<const PreferencePage> PreferencePages();

// True for the pages that edit the appearance set (all but System).
constexpr bool IsAppearancePage(int number) {
  return number >= kTimeDiagramPage && number <= kPreferencePageCount && number != kSystemPage;
}

}  // namespace vx::varlab
