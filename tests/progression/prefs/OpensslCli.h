#pragma once
// The openssl command-line tool as an independent reference for the stored entry format:
// AES-256-ECB with PKCS#7 and standard Base64 without line breaks. Inputs go through a file in
// a folder of the caller's, so any bytes can be passed.
#include <stdio.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace prefs_test {

inline std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0xF];
  }
  return hex;
}

class OpensslCli {
 public:
  explicit OpensslCli(std::filesystem::path folder) : input_(std::move(folder) / "openssl-input.bin") {}

  // Base64 of `bytes` (openssl base64 -A).
  std::optional<std::string> Base64(std::string_view bytes) const { return Run("base64 -A", bytes); }

  // Base64 of the AES-256-ECB cipher text of `bytes` under the 32-byte `key`.
  std::optional<std::string> Encrypt(std::string_view bytes, std::string_view key) const {
    return Run("enc -aes-256-ecb -K " + Hex(key) + " -nosalt -base64 -A", bytes);
  }

 private:
  std::optional<std::string> Run(const std::string& arguments, std::string_view input) const {
    {
      std::ofstream out(input_, std::ios::binary | std::ios::trunc);
      out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const std::string command = "openssl " + arguments + " -in '" + input_.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char buffer[256];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    if (pclose(pipe) != 0) return std::nullopt;
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
  }

  std::filesystem::path input_;
};

}  // namespace prefs_test
