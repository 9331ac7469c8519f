/*
 * Reads a JSON content file and hands out its fields after checking them, keeping one error
 * message for the whole object. ReadDocument comes first and yields the document; the getters then
 * fetch values from it by way of Member, which looks up the name and refuses to go on once an
 * error exists. Whatever goes wrong ends in Fail, which keeps the first message. A loader can thus
 * make a series of calls and test failed() at the end.
 */
#include "progression/content/ContentFields.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <utility>

using nlohmann::json;

namespace {

// Collects the parser's own description of the first syntax error (with line and column).
class SyntaxErrorProbe : public nlohmann::json_sax<json> {
 public:
  std::string message;
  // The value callbacks ignore their data and return true, which tells the parser to carry on
  // until it meets the error.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    message = ex.what();
    // Returning false stops the parse, so the message stays that of the first error.
    return false;
  }
};

std::string Found(const json& value) {
  // Must come before is_number(), which is true for real numbers as well.
  if (value.is_number_float()) return "a real number";
  if (value.is_number()) return "a whole number";
  if (value.is_string()) return "a string";
  if (value.is_boolean()) return "a boolean";
  if (value.is_null()) return "null";
  if (value.is_array()) return "an array";
  return "an object";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // A negative result marks a character that is not a hex digit, since 0 is a valid digit value.
  return -1;
}

}  // namespace

std::optional<glm::vec4> ParseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1, so the six-digit form comes out opaque.
  glm::vec4 color(1.0f);
  // Channel n sits at characters 2n+1 and 2n+2. Seven characters give channels 0 to 2, nine give 0
  // to 3. In "#FF8000" the green pair "80" is 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
  for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
    const int high = HexDigit(text[channel * 2 + 1]);
    const int low = HexDigit(text[channel * 2 + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    color[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return color;
}

ContentFields::ContentFields(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<json> ContentFields::ReadDocument() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    Fail("", std::string("cannot be read (") + std::strerror(errno) + ")");
    return std::nullopt;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // With exceptions turned off, a syntax error yields a discarded value that carries no
  // description.
  json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    SyntaxErrorProbe probe;
    // Parses the same text a second time just to obtain the error message, so valid files do not
    // pay for it.
    json::sax_parse(text, &probe);
    Fail("", "is not valid JSON: " + (probe.message.empty() ? std::string("parse error") : probe.message));
    return std::nullopt;
  }
  // The getters look up members by name, which needs an object at the top.
  if (!document.is_object()) {
    Fail("", "the top level must be an object, found " + Found(document));
    return std::nullopt;
  }
  return document;
}

void ContentFields::Fail(const std::string& field, std::string_view problem) {
  // Later problems are often consequences of the first, so they must not overwrite it.
  if (failed()) return;
  // The separator makes the message non-empty even for an empty file name, and failed() relies on
  // that.
  error_ = file_.string() + ": ";
  if (!field.empty()) error_ += field + ": ";
  error_ += problem;
}

std::string ContentFields::Path(const std::string& where, std::string_view name) {
  return where.empty() ? std::string(name) : where + "." + std::string(name);
}

// Calls nest to build deeper paths: Path("mItems", 3) gives "mItems[3]", and Path of that with
// "cost" gives "mItems[3].cost".
std::string ContentFields::Path(const std::string& where, std::size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

// The returned pointer refers into `parent`, so it is valid only while that document lives and is
// not changed.
const json* ContentFields::Member(const json& parent, const std::string& where, std::string_view name) {
  // This check silences all the getters after a first error, as each of them starts here.
  if (failed()) return nullptr;
  const auto it = parent.find(name);
  if (it == parent.end()) {
    Fail(Path(where, name), "missing");
    return nullptr;
  }
  return &*it;
}

const json* ContentFields::Array(const json& parent, const std::string& where, std::string_view name,
                                 std::size_t minSize) {
  const json* value = Member(parent, where, name);
  if (!value) return nullptr;
  if (!value->is_array()) {
    Fail(Path(where, name), "expected an array, found " + Found(*value));
    return nullptr;
  }
  // A `minSize` of 0 accepts an empty array; the default of 1 does not.
  if (value->size() < minSize) {
    Fail(Path(where, name), "expected at least " + std::to_string(minSize) + " entries, found " +
                                std::to_string(value->size()));
    return nullptr;
  }
  return value;
}

const json* ContentFields::Object(const json& parent, const std::string& where, std::string_view name) {
  const json* value = Member(parent, where, name);
  // A null value means Member has already recorded the error, so it is passed on as it is.
  if (value && !value->is_object()) {
    Fail(Path(where, name), "expected an object, found " + Found(*value));
    return nullptr;
  }
  return value;
}

std::optional<int> ContentFields::Int(const json& parent, const std::string& where, std::string_view name) {
  const json* value = Member(parent, where, name);
  if (!value) return std::nullopt;
  // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so each
  // kind is compared in its own 64-bit type.
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    // Compared before narrowing: 4294967297 cast straight to a 32-bit int would turn into 1. Too
    // large a value drops out of the branches to the range error below.
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
  } else if (value->is_number_integer()) {
    const auto number = value->get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
      return static_cast<int>(number);
  } else {
    Fail(Path(where, name), "expected an integer, found " + Found(*value));
    return std::nullopt;
  }
  Fail(Path(where, name), "integer out of range");
  return std::nullopt;
}

std::optional<float> ContentFields::Number(const json& parent, const std::string& where, std::string_view name) {
  const json* value = Member(parent, where, name);
  if (!value) return std::nullopt;
  // Whole numbers are accepted too, so 3 and 3.0 both read as 3.0f.
  if (!value->is_number()) {
    Fail(Path(where, name), "expected a number, found " + Found(*value));
    return std::nullopt;
  }
  return value->get<float>();
}

std::optional<std::string> ContentFields::Text(const json& parent, const std::string& where,
                                               std::string_view name) {
  const json* value = Member(parent, where, name);
  if (!value) return std::nullopt;
  if (!value->is_string()) {
    Fail(Path(where, name), "expected a string, found " + Found(*value));
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<glm::vec4> ContentFields::Color(const json& parent, const std::string& where,
                                              std::string_view name) {
  const std::optional<std::string> text = Text(parent, where, name);
  if (!text) return std::nullopt;
  std::optional<glm::vec4> color = ParseHexColor(*text);
  // Text has already reported a missing or non-string member, so only a malformed colour is left
  // to report here.
  if (!color) Fail(Path(where, name), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + *text + "\"");
  return color;
}
