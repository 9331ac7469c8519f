/*
 * Checks the queries the engine makes of the host system: which links may be opened, which
 * language the user's locale asks for, and which identifier stands for the device. The link and
 * locale rules are tested as plain functions over tables, then through the calls that act on them.
 * The device tests hash known text first, then use that same hash to judge what is read from
 * files. Environment changes go through a scoped helper, and stderr logging is switched off around
 * the warnings that are expected.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "platform/window/SystemInfo.h"

using namespace engine;

namespace {

TEST(OpenUrl, OnlyWebMailAndStoreLinksArePassedOn) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://example.com/privacy?x=1", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://details?id=com.example.game", true},
      {"mailto:support@example.com", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {"https:", false},
      {"", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nrm", false},
      {"https://example.com/\x7f", false},
  };
  // A link needs a listed scheme in either letter case and something after it, so "https:" alone
  // fails. A space, a newline or the 0x7f control character anywhere refuses the whole link.
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(OpenUrl, RefusedLinksAreLoggedAndNotOpened) {
  Debug::SetStderrEnabled(false);
  LogCapture capture;
  EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
  Debug::SetStderrEnabled(true);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "refusing to open"));
}

TEST(SystemLanguage, LocaleNamesGiveTheirLanguage) {
  struct Case {
    const char* locale;
    const char* language;
  };
  const Case cases[] = {
      {"vi_VN.UTF-8", "vi"}, {"en_US", "en"}, {"pt-BR", "pt"}, {"DE", "de"}, {"fr.UTF-8", "fr"},
      {"sr@latin", "sr"},    {"C", ""},       {"POSIX", ""},   {"", ""},     {"12_34", ""}};
  // The language is the part before the first "_", "-", "." or "@", in lower case: "DE" gives "de"
  // and "sr@latin" gives "sr". "C", "POSIX" and a part made of digits name no language.
  for (const Case& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(SystemLanguage, FollowsTheUsersLocaleAndDefaultsToEnglish) {
  test_support::ScopedEnvironment environment;
  // These three outrank LANG in the usual locale lookup, so a value inherited from the shell could
  // hide the one set below.
  environment.Set("LANGUAGE", nullptr);
  environment.Set("LC_ALL", nullptr);
  environment.Set("LC_MESSAGES", nullptr);
  environment.Set("LANG", "vi_VN.UTF-8");
  EXPECT_EQ(SystemLanguage(), "vi");
  environment.Set("LANG", "C");
  EXPECT_EQ(SystemLanguage(), "en");
  environment.Set("LANG", nullptr);
  EXPECT_EQ(SystemLanguage(), "en");
}

TEST(DeviceIdentifier, IsTheSaltedSha256OfTheMachineId) {
  // Reference values computed independently with `openssl dgst -sha256`.
  EXPECT_EQ(HashDeviceIdentifier("abc"), "bb494623c7cc04ee66455a071b8ed173a8ce4b993cd3fa2a55776daa43a653fe");
  EXPECT_EQ(HashDeviceIdentifier("0123456789abcdef0123456789abcdef"),
            "3f25d02f900d3c5cdc3b66a002248c0e8b3f94f425c1d05745c437e9a67273fe");
}

TEST(DeviceIdentifier, ReadsTheFirstAvailableMachineIdAndNeverLogsIt) {
  ::test_support::TempDir dir;
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(dir.File("machine-id")) << "0123456789abcdef0123456789abcdef\n";
  std::ofstream(dir.File("empty-id")) << "\n";
  Debug::SetStderrEnabled(false);
  LogCapture capture;
  const std::string id = DeviceIdentifier({dir.File("absent"), dir.File("empty-id"), dir.File("machine-id")});
  // The file with only a newline was passed over, and the trailing newline of the chosen file is
  // not part of the hashed text.
  EXPECT_EQ(id, HashDeviceIdentifier("0123456789abcdef0123456789abcdef"));
  EXPECT_EQ(id, DeviceIdentifier({dir.File("machine-id")}));  // stable
  EXPECT_EQ(DeviceIdentifier({dir.File("absent")}), "");
  Debug::SetStderrEnabled(true);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "device identifier is unavailable"));
  for (const LogLine& line : capture.Lines()) {
    // Half of the 32-character machine id, or the first 16 digits of the hash, is enough to fail,
    // so a shortened form in the log is caught too.
    EXPECT_EQ(line.text.find(id.substr(0, 16)), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("0123456789abcdef"), std::string::npos) << line.text;
  }
}

TEST(DeviceIdentifier, DefaultSourcesAreReadOnThisMachine) {
  if (!std::ifstream("/etc/machine-id").good() && !std::ifstream("/var/lib/dbus/machine-id").good())
    GTEST_SKIP() << "this machine has no machine id file";
  const std::string id = DeviceIdentifier();
  // A SHA-256 digest has 256 bits, which makes 64 hex digits of 4 bits each.
  ASSERT_EQ(id.size(), 64u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
