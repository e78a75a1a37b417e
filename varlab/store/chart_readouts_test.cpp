/*
 * Tests the chart readout helpers: the sample under a mouse time and its texts, the difference
 * between two readouts, the event marker in effect at a time with its bar texts and list line, and
 * the fields of the Time Diagram report. Each test fills only the store fields the helper reads
 * and compares the returned numbers or strings.
 */
#include "varlab/store/chart_readouts.h"

#include <gtest/gtest.h>

#include <memory>

#include "varlab/store/time_diagram_fields.h"

namespace vx::varlab {
namespace {

TEST(Readout, SampleUnderTheMouseAndZerosOutsideTheRecord) {
  auto s = std::make_unique<BeatSeriesStore>();
  s->SampleStep = 0.1;
  s->SampleCount = 3;
  s->RecordDuration = 0.3;
  for (size_t i = 0; i < 3; ++i) {
    s->SampRRI[i] = 800.4f + i;
    s->SampSBP[i] = 120.26f;
    s->SampMBP[i] = 90;
    s->SampDBP[i] = 70;
    s->SampPP[i] = 50.26f;
  }
  // With a 0.1 s step, 0.21 s gives sample number 2 (store index 1), so the RRI is 800.4 + 1 =
  // 801.4 and shows as "801", while SBP 120.26 shows as "120.3".
  const ChartReadout at = ReadoutAt(*s, 0.21);  // sample 2, index 1
  EXPECT_EQ(at.q, 2);
  const ReadoutTexts texts = FormatReadout(at);
  EXPECT_EQ(texts.time, "0.2");
  EXPECT_EQ(texts.rri, "801");
  EXPECT_EQ(texts.sbp, "120.3");
  EXPECT_EQ(texts.pp, "50.3");
  // Outside the sampled range the readout gives zeros and sample number 0, not the nearest sample.
  EXPECT_EQ(ReadoutAt(*s, 0.3).rri, 0);   // at the record end
  EXPECT_EQ(ReadoutAt(*s, 0.01).rri, 0);  // before the first sample
  EXPECT_EQ(ReadoutAt(*s, 0.01).q, 0);

  // The difference of the samples at 0.1 s and 0.2 s over a 0.1 s span: RRI 801.4 - 800.4 shows as
  // "1", equal SBP as "0.0", and the span with three decimals.
  const ReadoutTexts difference = FormatDifference(ReadoutAt(*s, 0.1), ReadoutAt(*s, 0.2), 0.1);
  EXPECT_EQ(difference.time, "0.100");
  EXPECT_EQ(difference.rri, "1");
  EXPECT_EQ(difference.sbp, "0.0");
}

TEST(EventMarkers, LatestMarkerOrNearestWithAft) {
  std::vector<EventMarker> latest{{10, "Start"}, {20, "Tilt"}, {40, "End"}};
  std::vector<EventMarker> nearest{{10, "AFT on"}, {20, "Tilt"}, {40, "End"}};
  struct Case {
    double t;
    int latest, nearest;
  };
  // Each case is a time, the marker number expected from the list that starts with "Start", and
  // the one expected from the list that starts with "AFT on". The first list keeps the latest
  // marker at or before t, and marker 1 before the first marker. The second switches halfway
  // between markers, with the midpoint going to the later one: 15 s gives 2 and 30 s gives 3.
  for (const Case& c : {Case{0, 1, 1}, Case{14.9, 1, 1}, Case{15, 1, 2}, Case{19.9, 1, 2}, Case{20, 2, 2},
                        Case{29.9, 2, 2}, Case{30, 2, 3}, Case{40, 3, 3}, Case{100, 3, 3}}) {
    EXPECT_EQ(EventMarkerInEffect(latest, c.t), c.latest) << c.t;
    EXPECT_EQ(EventMarkerInEffect(nearest, c.t), c.nearest) << c.t;
  }
  // An empty marker list gives marker number 0.
  EXPECT_EQ(EventMarkerInEffect({}, 5), 0);
  // At 31 s the nearest list has marker 3 at 40 s in effect, so the bar shows its number out of
  // the total, its time with one decimal and its text.
  const MarkerBarTexts bar = MarkerBarTextsAt(nearest, 31);
  EXPECT_EQ(bar.number, "3/3");
  EXPECT_EQ(bar.time, "40.0");
  EXPECT_EQ(bar.text, "End");
  // The list line holds the time right-aligned in six characters with one decimal, then a tab, " -
  // " and the text.
  EXPECT_EQ(EventMarkerListLine({12.5, "Start"}), "  12.5\t - Start");
}

TEST(TimeDiagram, FieldsShowTheWindowOnScreen) {
  auto s = std::make_unique<BeatSeriesStore>();
  s->DataFileTitle = "rec01.BRH";
  s->DataFileLineCount = 1234;
  s->RecordDuration = 1500.25;
  s->Tmin = 10;
  s->WinEnd = 40.5;
  // The zoom fields come from Tmin and WinEnd, each padded to ten characters with three decimals.
  const auto fields =
      TimeDiagramReportFields(*s, ReportProgramLine("VX-ZAR", "Zentra ZAR Analysis", "Ver. 1.0"), "corvantis", "2/5");
  EXPECT_EQ(fields.title, "Time Diagram");
  EXPECT_EQ(fields.program_line, "VX-ZAR - Zentra ZAR Analysis / Ver. 1.0");
  EXPECT_EQ(fields.size, "1234");
  EXPECT_EQ(fields.duration, "  1500.250");
  EXPECT_EQ(fields.zoom_from, "    10.000");
  EXPECT_EQ(fields.zoom_to, "    40.500");
  EXPECT_EQ(fields.page, "2/5");
}

}  // namespace
}  // namespace vx::varlab
