// The screens' tuning file: the shipped one loads, and each fault is one line naming its field.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/ContentPath.h"
#include "platform/storage/PrefTestSupport.h"
#include "screens/common/ScreensTuning.h"

namespace {

// Runs LoadScreensTuning on real files: first the one under the content root, then small JSON
// texts written to a temporary folder. The loader returns an optional and fills an error string,
// so the result is tested first and the string explains a failure.
TEST(ScreensTuning, TheShippedFileLoads) {
  std::string error;
  const std::optional<ScreensTuning> tuning = LoadScreensTuning(engine::ContentPath("screens/tuning.json"), error);
  ASSERT_TRUE(tuning) << error;
  EXPECT_GT(tuning->maxCoins, 0);
  EXPECT_LE(tuning->minAnimDuration, tuning->maxAnimDuration);
}

TEST(ScreensTuning, EachFaultIsOneLineNamingItsField) {
  engine::test::TempDir dir;
  // Has no outer braces; the first row adds them, and its empty field marks the text that must
  // load.
  const std::string good = R"("coins": {"maxCoins": 20, "minAnimDuration": 0.4, "maxAnimDuration": 0.8,
      "minMove": 0.2, "maxMove": 0.3, "spread": 100}, "arrow": {"amplitude": 60, "period": 1.5})";
  // A reversed range is named by its minimum (0.9 over 0.8 gives coins.minAnimDuration), and a
  // root that is not an object by the file name, so the file written below must stay tuning.json.
  const std::pair<std::string, std::string> cases[] = {
      {"{" + good + "}", ""},
      {R"({"coins": {"maxCoins": -1, "minAnimDuration": 0.4, "maxAnimDuration": 0.8, "minMove": 0.2, "maxMove": 0.3,
           "spread": 100}, "arrow": {"amplitude": 60, "period": 1.5}})", "coins.maxCoins"},
      {R"({"coins": {"maxCoins": 20, "minAnimDuration": 0.9, "maxAnimDuration": 0.8, "minMove": 0.2, "maxMove": 0.3,
           "spread": 100}, "arrow": {"amplitude": 60, "period": 1.5}})", "coins.minAnimDuration"},
      {R"({"coins": {"maxCoins": 20, "minAnimDuration": 0.4, "maxAnimDuration": 0.8, "minMove": 0.2, "maxMove": 0.3,
           "spread": 100}, "arrow": {"amplitude": "wide", "period": 1.5}})", "arrow.amplitude"},
      {R"({"coins": {"maxCoins": 20}})", "coins.minAnimDuration"},
      {"[1, 2]", "tuning.json"},
  };
  for (const auto& [text, field] : cases) {
    const auto file = dir / "tuning.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // loader opens it.
    std::ofstream(file) << text;
    std::string error;
    const std::optional<ScreensTuning> tuning = LoadScreensTuning(file, error);
    if (field.empty()) {
      EXPECT_TRUE(tuning) << error;
      continue;
    }
    EXPECT_FALSE(tuning) << text;
    EXPECT_NE(error.find(field), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
