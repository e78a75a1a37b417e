/*
 * Exercises the store helpers on small word vectors, and the writer and loader on a real folder.
 * The folder tests check file sizes, trailer detection, which rate is chosen, the removal of
 * partial files and the removal of a stale channel at Commit().
 */
#include "beatforge/store/raw_sample_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/error.h"

namespace vx::beatforge {
namespace {

// Gives each test its own folder under the temp directory, named after the test, so the store
// files of one test never meet another's.
class StoreFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.program_dir = std::filesystem::temp_directory_path() /
                         ("bf_store_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears whatever an earlier aborted run left there, so every test starts without a store.
    std::filesystem::remove_all(files_.program_dir);
    std::filesystem::create_directories(files_.program_dir);
  }
  void TearDown() override { std::filesystem::remove_all(files_.program_dir); }
  WorkFiles files_;
};

TEST(TrailerFsTest, RecognisesOnlyTheExactMarks) {
  const std::vector<int16_t> good = {5, -3, 500, 500, 11, 111};
  EXPECT_EQ(TrailerFs(good), 500);
  const std::vector<int16_t> wrong_mark = {5, -3, 500, 500, 11, 112};
  EXPECT_FALSE(TrailerFs(wrong_mark));
  const std::vector<int16_t> too_short = {11, 111};
  EXPECT_FALSE(TrailerFs(too_short));
  // A rate of 0 is refused, because the trailer's rate must be at least 1.
  const std::vector<int16_t> zero_rate = {0, 0, 11, 111};
  EXPECT_FALSE(TrailerFs(zero_rate));
}

TEST(RoundToSampleTest, RoundsTiesToEvenAndSaturates) {
  // Ties go to even, so 2.5 gives 2 but 3.5 gives 4; values beyond the 16-bit range saturate
  // instead of wrapping.
  EXPECT_EQ(RoundToSample(2.5), 2);
  EXPECT_EQ(RoundToSample(3.5), 4);
  EXPECT_EQ(RoundToSample(-1.6), -2);
  EXPECT_EQ(RoundToSample(40000.0), 32767);
  EXPECT_EQ(RoundToSample(-40000.0), -32768);
}

TEST(StoreArithmeticTest, CountsSecondsAndPressure) {
  EXPECT_EQ(StoreSampleCount(2008), 1004);
  // 3008 bytes at 500 Hz is 3008 / 1000 = 3.008 s, which rounds to 3; the eight trailer bytes
  // count too.
  EXPECT_EQ(RecordSecondsOf(2 * 1500 + 8, 500.0), 3);
  EXPECT_EQ(RecordSecondsOf(100, 0.0), 0);
  // 2 x 1.0 x 1024 x 1000 / 2048 = 1000 mmHg, which is 1.024 counts per mmHg.
  EXPECT_DOUBLE_EQ(BpCountToMmHg(1024, 1.0), 1000.0);
  EXPECT_NEAR(BpCountToMmHg(123, 1.0), 123 / 1.024, 1e-9);
  EXPECT_NEAR(BpCountToMmHg(10, 0.2) * 5, BpCountToMmHg(50, 0.2), 1e-9);
}

TEST_F(StoreFolder, WritesTrailerAndReadsBack) {
  {
    RawSampleStoreWriter writer(files_, {.bp_trailer = true});
    for (int16_t k = 0; k < 10; ++k) {
      writer.AppendEcg(k);
      writer.AppendBp(static_cast<int16_t>(-k));
    }
    writer.Commit(250);
  }
  // Ten samples plus four trailer words make 14 words (28 bytes) in both files, since the BP
  // trailer is on as well.
  EXPECT_EQ(std::filesystem::file_size(files_.EcgStore()), 28u);
  EXPECT_EQ(std::filesystem::file_size(files_.BpStore()), 28u);
  const auto store = LoadRawSampleStore(files_, 100);
  // The trailer's 250 Hz wins over the importer's 100 Hz.
  EXPECT_EQ(store.fs_hz, 250);
  EXPECT_TRUE(store.ecg_has_trailer);
  ASSERT_EQ(store.EcgSignal().size(), 10u);
  EXPECT_EQ(store.EcgSignal()[9], 9);
  EXPECT_EQ(store.bp[3], -3);
  EXPECT_FALSE(std::filesystem::exists(files_.program_dir / "Temp1.tmp.part"));
}

TEST_F(StoreFolder, WithoutTrailerKeepsTheImporterRate) {
  {
    RawSampleStoreWriter writer(files_, {.ecg_trailer = false});
    writer.AppendEcg(std::vector<int16_t>{1, 2, 3, 4, 5});
    writer.AppendBp(std::vector<int16_t>{1, 2, 3, 4, 5});
    // With no trailer in the layout, a rate of 0 is accepted at Commit().
    writer.Commit(0);
  }
  const auto store = LoadRawSampleStore(files_, 400);
  EXPECT_EQ(store.fs_hz, 400);
  EXPECT_FALSE(store.ecg_has_trailer);
  EXPECT_EQ(store.EcgSignal().size(), 5u);
}

TEST_F(StoreFolder, AbandonedWriterLeavesThePreviousStore) {
  {
    RawSampleStoreWriter writer(files_, {});
    writer.AppendEcg(7);
    writer.AppendBp(8);
    writer.Commit(100);
  }
  {
    RawSampleStoreWriter writer(files_, {});
    writer.AppendEcg(1);  // the import fails before Commit()
  }
  // The second writer never committed, so the first store's words 7 and 8 are still there.
  const auto store = LoadRawSampleStore(files_, 1);
  EXPECT_EQ(store.ecg.front(), 7);
  EXPECT_EQ(store.bp.front(), 8);
  for (const auto& entry : std::filesystem::directory_iterator(files_.program_dir))
    EXPECT_NE(entry.path().extension(), ".part");
}

TEST_F(StoreFolder, BpOnlyStoreRemovesAStaleEcgFile) {
  { std::ofstream(files_.EcgStore()) << "old"; }
  {
    RawSampleStoreWriter writer(files_, {.write_ecg = false, .bp_trailer = true});
    writer.AppendBp(100);
    writer.Commit(200);
  }
  EXPECT_FALSE(std::filesystem::exists(files_.EcgStore()));
  // BP readers never look for the trailer: the rate is the importer's.
  const auto store = LoadRawSampleStore(files_, 2);
  EXPECT_EQ(store.fs_hz, 2);
  // One BP sample plus four trailer words is 5 words (10 bytes); 10 / (2 x 2 Hz) = 2.5 s, which
  // rounds to 3.
  EXPECT_EQ(store.bp.size(), 5u);
  EXPECT_EQ(store.RecordSeconds(), 3);
}

TEST_F(StoreFolder, RefusesARateTheTrailerCannotHold) {
  RawSampleStoreWriter writer(files_, {});
  writer.AppendEcg(1);
  // 40000 is above the 32767 that one signed trailer word can hold.
  EXPECT_THROW(writer.Commit(40000), VxError);
}

}  // namespace
}  // namespace vx::beatforge
