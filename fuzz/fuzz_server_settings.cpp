// libFuzzer target: the remote settings reply, the consent numbers read from its text and the
// promotion image name made from it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/IntText.h"
#include "services/app/PromoImage.h"
#include "services/app/ServerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto settings = ParseServerSettings(body, error)) {
    (void)ParseInt32(settings->open_att);
    (void)ParseInt32(settings->cfatt);
    if (const auto name = promo_image::NameFor(settings->imgpr)) {
      if (!promo_image::IsSafeName(*name)) __builtin_trap();  // a name must never leave Images/
      if (name->find('/') != std::string::npos) __builtin_trap();
    }
  } else if (error.empty() || error.find('\n') != std::string::npos) {
    __builtin_trap();  // a refused reply is one line saying why
  }
  (void)ParseInt64(body);  // as the stored time of the last reply is read back
  return 0;
}
