// The tuning file: the shipped and built-in copies, the checks that guard it, and its table in
// content/README.md.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "flow/content/Tuning.h"

namespace {

// Checks the tuning numbers from the file to the members of Tuning. The shipped file must load and
// equal the built-in text, and VisitTuningFields, which pairs a field's path and range with its
// member, is used to prove that each number lands in its own place. The error cases change one
// field of the built-in document and compare the whole message. The table in content/README.md is
// held to the one generated from the code.
std::filesystem::path Shipped(const char* relative) {
  return std::filesystem::path(THRONG_SOURCE_DIR) / relative;
}

// A file that cannot be opened gives an empty string, so the comparisons that use it fail instead
// of throwing.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Tuning, ShippedFileIsValidAndIsTheBuiltInCopy) {
  std::string error;
  const auto shipped = LoadTuning(Shipped("content/gameplay/tuning.json"), error);
  ASSERT_TRUE(shipped) << error;
  // Compared as text, not as parsed values: a change of spacing or order in one copy alone fails
  // too.
  EXPECT_EQ(ReadText(Shipped("content/gameplay/tuning.json")), BuiltInTuningText());
  EXPECT_EQ(shipped->economy.levelReward, Tuning::Get().economy.levelReward);
  EXPECT_GT(shipped->timedReward.firstWait, 0.0f);
  // The waits must grow strictly from claim to claim, so two equal ones fail.
  EXPECT_LT(shipped->timedReward.firstWait, shipped->timedReward.secondWait);
  EXPECT_LT(shipped->timedReward.secondWait, shipped->timedReward.thirdWait);
}

// Each field of the file reaches its member: a changed number comes back changed.
TEST(Tuning, EveryFieldIsReadIntoItsOwnMember) {
  nlohmann::json document = nlohmann::json::parse(BuiltInTuningText());
  int next = 1;
  // Supplies the members' types for the visit; its values are not used.
  const Tuning none;
  VisitTuningFields(none, [&](const TuningField& field, const auto& member) {
    const std::string path(field.path);
    const std::string section = path.substr(0, path.find('.')), name = path.substr(path.find('.') + 1);
    // The k-th field gets k hundredths of its range above the minimum: for a range of 0..80, the
    // first would get 0.8 and the second 1.6. Neighbours with the same range thus differ, and a
    // swapped pair shows up. This stays inside the range for up to 100 fields.
    const double value = field.min + (field.max - field.min) * next++ / 100.0;  // inside the range
    // Whole-number members get a truncated value, because a fraction would be refused by the
    // parser.
    if constexpr (std::is_same_v<std::decay_t<decltype(member)>, int>) document[section][name] = static_cast<int>(value);
    else document[section][name] = value;
  });
  std::string error;
  const auto parsed = ParseTuning(document, "tuning.json", error);
  ASSERT_TRUE(parsed) << error;
  // The count starts again, so the second visit, in the same order, works out the same values.
  next = 1;
  VisitTuningFields(*parsed, [&](const TuningField& field, const auto& member) {
    const double value = field.min + (field.max - field.min) * next++ / 100.0;
    // The same cast as when the value was written, so an exact comparison holds.
    if constexpr (std::is_same_v<std::decay_t<decltype(member)>, int>) EXPECT_EQ(member, static_cast<int>(value)) << field.path;
    else EXPECT_EQ(member, static_cast<float>(value)) << field.path;
  });
}

// One broken document and its message. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct BrokenTuning {
  const char* name;
  const char* pointer;  // the field changed in the shipped document
  nlohmann::json value;  // null: the field is removed
  const char* error;
};

class TuningErrors : public ::testing::TestWithParam<BrokenTuning> {};

TEST_P(TuningErrors, OneLineNamesFileAndField) {
  const BrokenTuning& broken = GetParam();
  nlohmann::json document = nlohmann::json::parse(BuiltInTuningText());
  const nlohmann::json::json_pointer pointer(broken.pointer);
  // Erasing goes through the parent object. Assigning through the pointer creates a member that is
  // not there, which is how the unknown field and section get in.
  if (broken.value.is_null()) document[pointer.parent_pointer()].erase(pointer.back());
  else document[pointer] = broken.value;
  std::string error;
  EXPECT_FALSE(ParseTuning(document, "tuning.json", error));
  EXPECT_EQ(error, broken.error);
}

// A pair in the wrong order is reported on its upper field, even when the lower one was changed:
// raising fewestDiamonds to 1000 names mostDiamonds. A section that is a plain number is reported
// as its first field missing.
INSTANTIATE_TEST_SUITE_P(
    Fields, TuningErrors,
    ::testing::Values(
        BrokenTuning{"Missing", "/economy/levelReward", nullptr, "tuning.json: economy.levelReward: is missing"},
        BrokenTuning{"Fraction", "/economy/levelReward", 1.5,
                     "tuning.json: economy.levelReward: must be a whole number"},
        BrokenTuning{"Text", "/giant/speed", "fast", "tuning.json: giant.speed: must be a number"},
        BrokenTuning{"Negative", "/timedReward/firstWait", -1,
                     "tuning.json: timedReward.firstWait: must be a number within 0..1e+09 (got -1)"},
        BrokenTuning{"OutOfRange", "/camera/fightPitch", 95,
                     "tuning.json: camera.fightPitch: must be a number within 0..80 (got 95)"},
        BrokenTuning{"NoShare", "/camera/fill", 0, "tuning.json: camera.fill: must be a number within 0.1..1 (got 0)"},
        BrokenTuning{"UnknownField", "/giant/sped", 5, "tuning.json: giant.sped: is not a tuning field"},
        BrokenTuning{"UnknownSection", "/gaint", nlohmann::json::object({{"speed", 5}}),
                     "tuning.json: gaint: is not a tuning field"},
        BrokenTuning{"SectionNotObject", "/giant", 5, "tuning.json: giant.longestMerge: is missing"},
        BrokenTuning{"MostBelowFewest", "/adCrowd/mostMembers", 7,
                     "tuning.json: adCrowd.mostMembers: is below adCrowd.fewestMembers"},
        BrokenTuning{"FewestAboveMost", "/adMachine/fewestDiamonds", 1000,
                     "tuning.json: adMachine.mostDiamonds: is below adMachine.fewestDiamonds"},
        BrokenTuning{"FogEndsWhereItStarts", "/fog/end", 45, "tuning.json: fog.end: must be beyond fog.start"}),
    [](const ::testing::TestParamInfo<BrokenTuning>& info) { return std::string(info.param.name); });

TEST(Tuning, ReadmeTableIsTheFieldList) {
  const std::string readme = ReadText(Shipped("content/README.md"));
  const std::string begin = "<!-- tuning fields: begin -->\n", end = "<!-- tuning fields: end -->";
  const size_t from = readme.find(begin), to = readme.find(end);
  // Both markers must be found, or the slice below would be cut at meaningless positions.
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  // The slice leaves out both markers. The begin marker is 30 characters with its line break, so
  // with from at 100 and to at 500 it starts at 130 and is 370 long.
  EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), TuningTable())
      << "paste this table between the markers in content/README.md:\n"
      << TuningTable();
}

TEST(Tuning, ABrokenFileIsReportedWithItsName) {
  std::string error;
  EXPECT_FALSE(LoadTuning(Shipped("content/gameplay/no-such-tuning.json"), error));
  // Searched for anywhere in the message, because the folder may stand before the file name.
  EXPECT_NE(error.find("no-such-tuning.json: cannot be read"), std::string::npos) << error;
}

}  // namespace
