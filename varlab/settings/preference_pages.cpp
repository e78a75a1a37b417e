/*
 * Holds the Preferences dialog's layout as constant tables: per appearance page one array each of
 * colour, check and combo controls, every control pairing its caption with the entry number of the
 * appearance row it edits and the role or kind of that entry. kPages gathers these spans into one
 * PreferencePage per tab, in page-number order, and the two lookup functions read only from it.
 * The Statistics page has colours only, the System page has no controls, and legend_note is set
 * only for Segmented Statistics and Trend.
 */
#include "varlab/settings/preference_pages.h"

#include <stdexcept>

namespace vx::varlab {
namespace {

using C = ColorRole;
using F = FlagRole;
using K = ComboKind;

// Captions keep the '&' that marks the next letter as the keyboard mnemonic in Windows captions.
// Entry numbers follow no caption order (PP at 49 and End Color at 48 sit far from their
// neighbours), so an entry cannot be derived from its position in the array.
constexpr ColorControl kTimeDiagramColors[] = {
    {"RRI", 1, C::kRri},
    {"SBP", 12, C::kSbp},
    {"MBP", 13, C::kMbp},
    {"DBP", 14, C::kDbp},
    {"PP", 49, C::kPp},
    {"Pa&nel", 2, C::kPanel},
    {"Plot&Back", 3, C::kPlotBack},
    {"&Grid", 4, C::kGrid},
    {"&Axis", 5, C::kAxis},
    {"Marker1", 7, C::kMarker1},
    {"Marker2", 8, C::kMarker2},
    {"&Cursor", 9, C::kCursor},
    {"Segment", 18, C::kSegment},
    {"Event m.", 24, C::kEventMarker},
    {"End Color", 48, C::kGradientStart},
};
// Each check box edits its own entry; on other pages several boxes share one role while keeping
// separate entries.
constexpr CheckControl kTimeDiagramChecks[] = {
    {"No B&ack", 10, F::kNoBack}, {"Gradient &Visible", 11, F::kGradientVisible}, {"Wider Pen", 47, F::kWiderLine}};
// The combo box stores the chosen item's index in its entry; the qualifier stays empty because
// only band Pattern boxes name a band.
constexpr ComboControl kTimeDiagramCombos[] = {{"Direction:", 46, K::kDirection, {}}};

// The Statistics page has colours only; kPages gives it empty check and combo spans.
constexpr ColorControl kStatisticsColors[] = {{"Panel", 20, C::kTablePanel},
                                              {"Subtitles Back", 21, C::kSubtitlesBack},
                                              {"Title", 22, C::kTitle},
                                              {"Results", 23, C::kResultsText}};

// Colour entries run 102 to 116 with 115 not used by any control and the direction combo at 105 in
// between; the checks sit apart at 39 to 41.
constexpr ColorControl kSegmentedColors[] = {{"Plot&Back", 102, C::kPlotBack},
                                             {"Pa&nel", 103, C::kPanel},
                                             {"End Color", 104, C::kGradientStart},
                                             {"m", 106, C::kMean},
                                             {"m + std", 107, C::kMeanPlusSd},
                                             {"m +/- std", 108, C::kMeanPlusMinusSd},
                                             {"Time D.", 109, C::kTimeDiagram},
                                             {"Segment", 110, C::kSegment},
                                             {"&Cursor", 111, C::kCursor},
                                             {"&Grid", 112, C::kGrid},
                                             {"&Axis", 113, C::kAxis},
                                             {"&Title", 114, C::kTitle},
                                             {"&std", 116, C::kSd}};
constexpr CheckControl kSegmentedChecks[] = {
    {"Wider Lines", 39, F::kWiderLine}, {"No B&ack", 40, F::kNoBack}, {"Gradient &Visible", 41, F::kGradientVisible}};
constexpr ComboControl kSegmentedCombos[] = {{"Direction:", 105, K::kDirection, {}}};

constexpr ColorControl kHistogramColors[] = {
    {"Plot&Back", 147, C::kPlotBack}, {"Pa&nel", 148, C::kPanel},       {"End Color", 149, C::kGradientStart},
    {"Bar Plot", 150, C::kBarPlot},   {"Line Plot", 151, C::kLinePlot}, {"Gauss", 152, C::kGauss},
    {"Stat.", 153, C::kStatMarker},   {"&Cursor", 154, C::kCursor},     {"&Grid", 155, C::kGrid},
    {"&Axis", 156, C::kAxis},         {"&Title", 157, C::kTitle}};
// Two boxes share kWiderLine, the plot line at 161 and the Gauss line at 164, so the role alone
// does not identify a control; the entry does.
constexpr CheckControl kHistogramChecks[] = {{"No B&ack", 159, F::kNoBack},
                                             {"Gradient &Visible", 160, F::kGradientVisible},
                                             {"Wider Plot Line", 161, F::kWiderLine},
                                             {"Rect. Gradient", 162, F::kRectGradient},
                                             {"Stairs", 163, F::kStairs},
                                             {"Wider Gauss Line", 164, F::kWiderLine}};
// This Pattern box has no qualifier, unlike the band pattern boxes of the FFT and AR pages.
constexpr ComboControl kHistogramCombos[] = {{"Direction:", 158, K::kDirection, {}},
                                             {"Pattern:", 165, K::kPattern, {}}};

// ULF and VHF sit at 15 and 16, outside the 78 to 98 block the other FFT colours use.
constexpr ColorControl kFftColors[] = {{"Line Plot", 78, C::kLinePlot},
                                       {"Pa&nel", 79, C::kPanel},
                                       {"Plot&Back", 80, C::kPlotBack},
                                       {"&Grid", 81, C::kGrid},
                                       {"&Axis", 82, C::kAxis},
                                       {"&Title", 83, C::kTitle},
                                       {"&Cursor", 84, C::kCursor},
                                       {"End Color", 86, C::kGradientStart},
                                       {"Bar Plot", 87, C::kBarPlot},
                                       {"ULF", 15, C::kUlf},
                                       {"VLF", 88, C::kVlf},
                                       {"LF", 89, C::kLf},
                                       {"HF", 90, C::kHf},
                                       {"VHF", 16, C::kVhf},
                                       {"Foot", 92, C::kFoot},
                                       {"Smooth", 97, C::kSmooth}};
constexpr CheckControl kFftChecks[] = {{"No B&ack", 93, F::kNoBack},
                                       {"Gradient &Visible", 94, F::kGradientVisible},
                                       {"Wider Plot Line", 95, F::kWiderLine},
                                       {"Wider Smooth Line", 98, F::kWiderLine}};
// One Pattern box per band, told apart by the qualifier; their entries 31, 171 to 173 and 25 are
// scattered, so a band's entry comes from this table and not from arithmetic.
constexpr ComboControl kFftCombos[] = {{"Direction:", 96, K::kDirection, {}}, {"Pattern:", 31, K::kPattern, "ULF"},
                                       {"Pattern:", 171, K::kPattern, "VLF"}, {"Pattern:", 172, K::kPattern, "LF"},
                                       {"Pattern:", 173, K::kPattern, "HF"},  {"Pattern:", 25, K::kPattern, "VHF"}};

// The Zoomed colour is at 140, after the combo at 128 and the checks at 129 to 131.
constexpr ColorControl kTrendColors[] = {
    {"Plot&Back", 117, C::kPlotBack}, {"Pa&nel", 118, C::kPanel},           {"End Color", 119, C::kGradientStart},
    {"Trend", 120, C::kTrend},        {"Sg. Trend", 121, C::kSegmentTrend}, {"Time D.", 122, C::kTimeDiagram},
    {"Segment", 123, C::kSegment},    {"&Cursor", 124, C::kCursor},         {"&Grid", 125, C::kGrid},
    {"&Axis", 126, C::kAxis},         {"&Title", 127, C::kTitle},           {"Zoomed", 140, C::kZoomed}};
constexpr CheckControl kTrendChecks[] = {{"No B&ack", 129, F::kNoBack},
                                         {"Gradient &Visible", 130, F::kGradientVisible},
                                         {"Wider Plot Line", 131, F::kWiderLine}};
constexpr ComboControl kTrendCombos[] = {{"Direction:", 128, K::kDirection, {}}};

constexpr ColorControl kArColors[] = {{"Line Plot", 198, C::kLinePlot},
                                      {"Foot", 199, C::kFoot},
                                      {"VLF", 200, C::kVlf},
                                      {"LF", 201, C::kLf},
                                      {"HF", 202, C::kHf},
                                      {"&Cursor", 203, C::kCursor},
                                      {"&Grid", 204, C::kGrid},
                                      {"&Axis", 205, C::kAxis},
                                      {"Plot&Back", 207, C::kPlotBack},
                                      {"Pa&nel", 208, C::kPanel},
                                      {"End Color", 209, C::kGradientStart},
                                      {"ULF", 17, C::kUlf},
                                      {"VHF", 19, C::kVhf}};
constexpr CheckControl kArChecks[] = {{"No B&ack", 210, F::kNoBack},
                                      {"Gradient &Visible", 211, F::kGradientVisible},
                                      {"Wider Plot Line", 212, F::kWiderLine}};
// Same band layout as the FFT page with its own entries: ULF 42, VLF to HF 213 to 215, VHF 30.
constexpr ComboControl kArCombos[] = {{"Direction:", 216, K::kDirection, {}}, {"Pattern:", 42, K::kPattern, "ULF"},
                                      {"Pattern:", 213, K::kPattern, "VLF"},  {"Pattern:", 214, K::kPattern, "LF"},
                                      {"Pattern:", 215, K::kPattern, "HF"},   {"Pattern:", 30, K::kPattern, "VHF"}};

constexpr ColorControl kScatterColors[] = {{"Plot&Back", 51, C::kPlotBack},
                                           {"Pa&nel", 52, C::kPanel},
                                           {"End Color", 53, C::kGradientStart},
                                           {"Points", 54, C::kPoints},
                                           {"Trend", 55, C::kTrend},
                                           {"&Cursor", 56, C::kCursor},
                                           {"&Grid", 57, C::kGrid},
                                           {"&Axis", 58, C::kAxis},
                                           {"P. Border", 64, C::kPointBorder},
                                           {"SD1", 65, C::kSd1},
                                           {"SD2", 66, C::kSd2},
                                           {"Ellipse", 68, C::kEllipse}};
// Three boxes share kWiderLine for the trend, SD and ellipse lines, at entries 62, 67 and 69.
constexpr CheckControl kScatterChecks[] = {{"No B&ack", 60, F::kNoBack},
                                           {"Gradient &Visible", 61, F::kGradientVisible},
                                           {"Wider Trend Line", 62, F::kWiderLine},
                                           {"Wider SD Line", 67, F::kWiderLine},
                                           {"Wider Ellipse Line", 69, F::kWiderLine}};
constexpr ComboControl kScatterCombos[] = {{"Direction:", 59, K::kDirection, {}}};

// Listed in page-number order so that PreferencePageFor can index by number minus one; moving a
// row would make a number return another page. Across all these tables no entry number is given to
// two controls, so each control edits its own value of the appearance row.
const std::array<PreferencePage, kPreferencePageCount> kPages = {{
    {kTimeDiagramPage, "Time Diagram", kTimeDiagramColors, kTimeDiagramChecks, kTimeDiagramCombos, false},
    {kStatisticsPage, "Statistics", kStatisticsColors, {}, {}, false},
    {kSegmentedStatisticsPage, "Segmented Statistics", kSegmentedColors, kSegmentedChecks, kSegmentedCombos, true},
    {kSystemPage, "System", {}, {}, {}, false},
    {kHistogramPage, "Histogram", kHistogramColors, kHistogramChecks, kHistogramCombos, false},
    {kFftPage, "FFT", kFftColors, kFftChecks, kFftCombos, false},
    {kTrendPage, "Trend", kTrendColors, kTrendChecks, kTrendCombos, true},
    {kArSpectrumPage, "AR Spectrum", kArColors, kArChecks, kArCombos, false},
    {kScatterogramPage, "Scatterogram", kScatterColors, kScatterChecks, kScatterCombos, false},
}};

}  // namespace

const PreferencePage& PreferencePageFor(int number) {
  // The range check runs before the subtraction and cast, so 0 or a negative number throws instead
  // of wrapping to a huge index; number 6 reads kPages[5], the FFT page.
  if (number < 1 || number > kPreferencePageCount) throw std::out_of_range("preferences page");
  return kPages[static_cast<size_t>(number - 1)];
}

// All nine pages in number order, viewing the namespace-scope table, so the span stays valid for
// the program's whole run.
std::span<const PreferencePage> PreferencePages() { return kPages; }

}  // namespace vx::varlab
