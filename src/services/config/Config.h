#pragma once
// The build's fixed settings: the remote-settings endpoints, the preference keys shared by the
// platform services and the consent and rating screens, the switch that silences every native
// call, the public links and the numbers that identify the game and this build to the
// configuration server.
//
// The endpoint hosts and the two public pages are deployment settings: they start at the
// defaults below and are replaced once, before the game starts, by ApplyServerOverride (the
// --server option or THRONG_SERVER). Everything else is constant. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "seams/Ads.h"

struct Config {
  // The path and query every endpoint shares.
  static constexpr std::string_view kSettingsPath =
      "/paymentgame/naptien/getverupdate?platform={0}&lang={1}&gameid={2}&version={3}";
  // The three servers when nothing overrides them: plain HTTP on port 7982. The .invalid names
  // never resolve, so a build without deployment settings fails fast and plays on.
  static constexpr std::array<std::string_view, 3> kDefaultServers = {
      "http://config1.throng.invalid:7982", "http://config2.throng.invalid:7982",
      "http://config3.throng.invalid:7982"};

  // Endpoints: patterns whose placeholders {0}..{3} receive the platform, the language code,
  // the game id and this build's version (see FillEndpoint).
  static inline std::string API_DT_1 = std::string(kDefaultServers[0]) + std::string(kSettingsPath);
  static inline std::string API_DT_2 = std::string(kDefaultServers[1]) + std::string(kSettingsPath);
  static inline std::string API_DT_3 = std::string(kDefaultServers[2]) + std::string(kSettingsPath);

  // Preference keys.
  static constexpr std::string_view KEY_FILENAME_IMG = "FILENAME_IMG_ADS_101";
  static constexpr std::string_view KEY_LINK_IMG = "LINK_ADS_101";
  static constexpr std::string_view KEY_SAVE_RQ_CHL = "key_save_rq_chl_x";
  static constexpr std::string_view KEY_MAX_VER_FB = "key_max_ver_fb_";
  static constexpr std::string_view KEY_PRE_GET_DATA = "key_pre_get_data_x";
  static constexpr std::string_view KEY_OPEN_ATT_FIR = "key_open_att_fir";
  static constexpr std::string_view KEY_OPEN_ATT_SER = "key_open_att_ser";
  static constexpr std::string_view KEY_CFR_ATT_FIR = "key_confirm_att_fir";
  static constexpr std::string_view KEY_CFR_ATT_SER = "key_confirm_att_ser";
  static constexpr std::string_view KEY_CHECK_RATE = "key_check_rate_x";
  static constexpr std::string_view KEY_SAVE_DAY_RATE = "key_save_day_rate_x";
  static constexpr std::string_view KEY_SAVE_NUMBER_RATE = "key_save_number_rate_x";
  static constexpr std::string_view KEY_SAVE_NUMBER_DATE_RATE = "key_save_number_date_rate_x";
  static constexpr std::string_view KEY_POLICY = "key_policy_x";
  // Event-bus keys of the banner's visibility (never stored).
  static constexpr std::string_view KEY_VISIBLE_BANNER = AdsCodes::KEY_VISIBLE_BANNER;
  static constexpr std::string_view KEY_INVISIBLE_BANNER = AdsCodes::KEY_INVISIBLE_BANNER;

  // True in a build for recording promotional video: ads, analytics, vibration, rating,
  // sharing and notifications make no native call. Tests may switch it.
  static inline bool BUILD_VIDEO = false;
  static inline std::string LINK_POLICY = "https://throng.invalid/privacy-policy";
  static inline std::string LINK_TERMS = "https://throng.invalid/terms-of-service";
  static inline std::string LINK_APP = "";
  // The release window of this build: from DAY_RW_END for DEL_DAY seconds.
  static constexpr int64_t DAY_RW_END = 1649986655;
  static constexpr int64_t DEL_DAY = 1814400;
  static constexpr std::string_view GAMEID = "336";
  static constexpr int VS_CURR = 103;
  static constexpr std::string_view PLATFORM = "ANDROID";

  // Puts the default servers back (and the pages): what a fresh start has.
  static void ResetServers();
  // Points all three endpoints at `server` ("http://host:port" or "https://host:port", no
  // path, query or user part). False with `error` set, and nothing changed, for anything else.
  static bool ApplyServerOverride(std::string_view server, std::string& error);
  // The check ApplyServerOverride makes, without changing anything.
  static bool IsServerAddress(std::string_view server, std::string& error);
  // `pattern` with {0}..{3} replaced by the four values, each percent-encoded for a query.
  static std::string FillEndpoint(std::string_view pattern, std::string_view platform, std::string_view lang,
                                  std::string_view gameId, int version);
};
