#include "progression/content/ContentFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

using nlohmann::json;

namespace {

// Keeps the parser's own description of the first syntax error (it holds line and column).
class SyntaxErrorProbe final : public nlohmann::json_sax<json> {
 public:
  std::string message;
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
    return false;
  }
};

}  // namespace

std::optional<json> ReadContentFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  json document = json::parse(text, nullptr, false);
  if (document.is_discarded()) {
    SyntaxErrorProbe probe;
    json::sax_parse(text, &probe);
    error = file.string() + ": is not valid JSON (" + (probe.message.empty() ? "parse error" : probe.message) + ")";
    return std::nullopt;
  }
  if (!document.is_object()) {
    error = file.string() + ": the top level must be an object";
    return std::nullopt;
  }
  return document;
}

std::size_t ContentArraySize(engine::JsonFields& fields, const std::string& path, std::size_t minSize) {
  const json* node = fields.Find(path);
  if (!node) {
    fields.Fail(path, "is missing");
  } else if (!node->is_array()) {
    fields.Fail(path, "must be an array");
  } else if (node->size() < minSize) {
    fields.Fail(path, "must hold at least " + std::to_string(minSize) + " entries (got " +
                          std::to_string(node->size()) + ")");
  } else {
    return node->size();
  }
  return 0;
}
