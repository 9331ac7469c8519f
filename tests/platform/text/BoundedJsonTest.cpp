/*
 * Checks that JSON is refused when it is nested too deeply, too large or malformed, and that only
 * regular files are read. A refusal gives an empty result and a message that begins with the name
 * or path passed in. Inputs are sized from kMaxJsonDepth and MaxJsonBytes, but some expected
 * messages spell out 64 levels or 64 KiB, so a changed limit needs those texts changed too.
 */
#include "platform/text/BoundedJson.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/storage/PrefTestSupport.h"

using namespace engine;

namespace {

// Nested(2) gives "[[]]". The depth must not be negative, as the cast would turn it into a huge
// length.
std::string Nested(int depth, char open = '[', char close = ']') {
  return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

TEST(BoundedJson, NestingUpToTheLimitParsesOneDeeperIsRefused) {
  std::string error;
  EXPECT_TRUE(ParseBoundedJson(Nested(kMaxJsonDepth), "deep.json", JsonInput::ContentFile, error)) << error;
  EXPECT_FALSE(ParseBoundedJson(Nested(kMaxJsonDepth + 1), "deep.json", JsonInput::ContentFile, error));
  // The 65th opening bracket is the first one past the limit, and columns count from 1.
  EXPECT_EQ(error, "deep.json: nested deeper than 64 levels (line 1, column 65)");
  // Objects count like arrays, and brackets inside strings do not count at all.
  std::string objects;
  // These objects are never closed, so the text is also incomplete; the depth message must win.
  for (int i = 0; i < 5000; ++i) objects += "{\"a\":";
  EXPECT_FALSE(ParseBoundedJson(objects, "o", JsonInput::LevelFile, error));
  EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
  // The escaped quote in the middle must not end the string, or the 500 braces after it would
  // count as nesting.
  const std::string quotedBrackets = "{\"text\": \"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"}";
  EXPECT_TRUE(ParseBoundedJson(quotedBrackets, "q", JsonInput::ContentFile, error)) << error;
}

TEST(BoundedJson, EachKindHasItsSizeLimit) {
  for (JsonInput kind : {JsonInput::LevelFile, JsonInput::LevelTemplate, JsonInput::ContentFile,
                         JsonInput::PointerScript, JsonInput::SavedRecord, JsonInput::PluginReply,
                         JsonInput::ServerReply}) {
    SCOPED_TRACE(std::string(JsonInputName(kind)));
    const std::size_t limit = MaxJsonBytes(kind);
    std::string text(limit, 'a');
    // Quotes at both ends turn the filler into one valid JSON string of exactly the limit.
    text.front() = text.back() = '"';
    std::string error;
    EXPECT_TRUE(ParseBoundedJson(text, "at-limit", kind, error)) << error;
    // The extra byte goes inside the quotes, so the text stays valid JSON and size is the only
    // reason to refuse it.
    text.insert(text.begin() + 1, 'a');
    EXPECT_FALSE(ParseBoundedJson(text, "over-limit", kind, error));
    EXPECT_EQ(error.rfind("over-limit: larger than the ", 0), 0u) << error;
  }
}

TEST(BoundedJson, SyntaxErrorsAreOneSafeLine) {
  std::string error;
  EXPECT_FALSE(ParseBoundedJson("{\"a\": \x1b[2J\n}", "bad\nname.json", JsonInput::ContentFile, error));
  EXPECT_EQ(error.rfind("bad\\nname.json: not valid JSON (", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
}

TEST(BoundedJson, FilesMustBeRegularAndWithinTheirLimit) {
  ::test_support::TempDir dir;
  const auto fifo = dir / "fifo.json";
  // Opening a FIFO for reading normally blocks until a writer comes, so a reader that did not
  // guard against it would hang here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto big = dir / "big.json";
  WriteFile(big, std::string(MaxJsonBytes(JsonInput::LevelTemplate) + 1, ' '));
  const auto good = dir / "good.json";
  WriteFile(good, R"({"a": [1, 2]})");
  const struct {
    std::filesystem::path file;
    std::string error;
  } cases[] = {
      {"/dev/zero", "/dev/zero: not a regular file"},
      {fifo, fifo.string() + ": not a regular file"},
      {dir.path(), dir.path().string() + ": not a regular file"},
      {big, big.string() + ": larger than the 64 KiB allowed"},
      {dir / "absent.json", (dir / "absent.json").string() + ": cannot be read (No such file or directory)"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadBoundedJsonFile(c.file, JsonInput::LevelTemplate, error)) << c.file;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  const auto document = ReadBoundedJsonFile(good, JsonInput::LevelTemplate, error);
  ASSERT_TRUE(document) << error;
  EXPECT_EQ((*document)["a"][1], 2);
}
