#pragma once
// Fixture for the encrypted preference tests: a fresh platform store in a temporary folder and
// a cipher keyed by a fixed device identifier, both dropped after each test.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefTestSupport.h"
#include "progression/prefs/UserEncryption.h"

namespace prefs_test {

// 32 characters: the key takes the first 31 and one filler character.
inline const std::string kDeviceId = "5f1c9a07e2b84d36a1f0c7e9d2b4a683";
inline const std::string kDeviceKey = "5f1c9a07e2b84d36a1f0c7e9d2b4a68#";

// a followed by b (spelled out: GCC 12 gives false -Wrestrict warnings on "literal" + string).
inline std::string Join(std::string_view a, std::string_view b) {
  std::string joined;
  joined.reserve(a.size() + b.size());
  return joined.append(a).append(b);
}

class SecurePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetStderrEnabled(false);
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir_.path()));
    UserEncryption::SetDeviceIdentifierForTests(kDeviceId);
  }
  void TearDown() override {
    UserEncryption::ResetForTests();
    engine::PlayerPrefs::Close();
    engine::Debug::SetStderrEnabled(true);
  }

  ::test_support::TempDir dir_;
};

}  // namespace prefs_test
