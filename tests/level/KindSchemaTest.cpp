// The kinds that declare a schema: every field the schema names is read and checked by the
// kind's reader, and content/README.md shows the tables the schemas give.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/levels/LevelFile.h"
#include "level/entries/EntrySchema.h"
#include "level/entries/LevelKinds.h"

namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json Template() {
  std::string error;
  nlohmann::json templ = LoadLevelTemplate(std::filesystem::path(THRONG_SOURCE_DIR) / "content/levels/template.json", error);
  EXPECT_EQ(error, "");
  return templ;
}

// The groups of kinds that have a schema, each a table in content/README.md.
constexpr const char* kGroups[] = {"gates", "traps", "enemies", "bosses"};

// The fields without which an entry of `kind` is refused whatever else it holds.
nlohmann::json RequiredFields(const std::string& kind) {
  if (kind == "activeInDistance") return {{"activateAt", 5}, {"path", {{0, 0, 0}, {1, 0, 0}}}};
  if (kind == "enemyCrowd") return {{"amountEnemy", 4}};
  const nlohmann::json port = {{"typePort", "Plus"}, {"value", 1}};
  if (kind == "gate") return port;
  if (kind == "gatePair") return {{"portIncre", port}, {"portDicre", port}};
  if (kind == "colorGate") return {{"color", "blue"}};
  if (kind == "colorGates") return {{"colors", {"blue", "orange"}}};
  return nlohmann::json::object();
}

// For each kind and each field its schema names: an entry with that field set to an object (a
// value no field takes) is refused, and the error names that field.
TEST(KindSchema, EveryFieldOfASchemaIsReadAndChecked) {
  RegisterAllLevelKinds();
  const nlohmann::json templ = Template();
  for (const char* group : kGroups) {
    const std::vector<KindDoc> kinds = KindDocs::Group(group);
    ASSERT_FALSE(kinds.empty()) << group;
    for (const KindDoc& doc : kinds) {
      nlohmann::json valid = RequiredFields(doc.kind);
      valid["kind"] = doc.kind;
      valid["distance"] = 10;
      const LevelLoadResult accepted = ParseLevel(nlohmann::json{{"objects", {valid}}}.dump(), "Lv1.json", templ);
      EXPECT_EQ(accepted.error, "") << doc.kind;
      for (const std::string& field : doc.ownFields) {
        nlohmann::json entry = valid;
        entry[field] = nlohmann::json{{"not", "a value of any field"}};
        const LevelLoadResult refused = ParseLevel(nlohmann::json{{"objects", {entry}}}.dump(), "Lv1.json", templ);
        // The error names the field, or a field inside it when it holds an object of its own.
        const std::string named = "Lv1.json: objects.0." + field;
        const size_t at = refused.error.find(named);
        const char after = at == std::string::npos ? '\0' : refused.error[at + named.size()];
        EXPECT_TRUE(after == ':' || after == '.') << doc.kind << "." << field << " is not read: " << refused.error;
      }
    }
  }
}

TEST(KindSchema, ReadmeShowsTheTablesOfTheSchemas) {
  RegisterAllLevelKinds();
  const std::string readme = ReadText(std::filesystem::path(THRONG_SOURCE_DIR) / "content/README.md");
  for (const std::string group : kGroups) {
    const std::string begin = "<!-- kinds: " + group + ": begin -->\n", end = "<!-- kinds: " + group + ": end -->";
    const size_t from = readme.find(begin), to = readme.find(end);
    ASSERT_NE(from, std::string::npos) << group;
    ASSERT_NE(to, std::string::npos) << group;
    EXPECT_EQ(readme.substr(from + begin.size(), to - from - begin.size()), KindDocs::Table(group))
        << "paste this table between the " << group << " markers in content/README.md:\n"
        << KindDocs::Table(group);
  }
}

}  // namespace
