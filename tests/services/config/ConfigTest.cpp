/*
 * Checks the three settings endpoints: their shared default form, the filling of their
 * placeholders, and the override that points them at one server. The endpoints are static strings
 * of Config, so an accepted override changes what later reads of them return. The helpers cut an
 * endpoint into server and remainder so that tests can compare the two separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/config/Config.h"

namespace {

// The servers are put back before every test (support/FreshProcess.h).
class ConfigTest : public ::testing::Test {};

size_t PathStart(const std::string& endpoint) { return endpoint.find('/', endpoint.find("://") + 3); }
// The result keeps the scheme and port, which lets it be compared directly with an override.
std::string HostOf(const std::string& endpoint) { return endpoint.substr(0, PathStart(endpoint)); }
std::string RestOf(const std::string& endpoint) { return endpoint.substr(PathStart(endpoint)); }

TEST_F(ConfigTest, DefaultEndpointsDifferOnlyInHostAndSharePortPathAndQuery) {
  for (const std::string* endpoint : {&Config::API_DT_1, &Config::API_DT_2, &Config::API_DT_3}) {
    EXPECT_TRUE(endpoint->starts_with("http://")) << *endpoint;
    EXPECT_TRUE(HostOf(*endpoint).ends_with(":7982")) << *endpoint;
    EXPECT_EQ(RestOf(*endpoint), "/paymentgame/naptien/getverupdate?platform={0}&lang={1}&gameid={2}&version={3}");
  }
  EXPECT_NE(HostOf(Config::API_DT_1), HostOf(Config::API_DT_2));
  EXPECT_NE(HostOf(Config::API_DT_2), HostOf(Config::API_DT_3));
}

TEST_F(ConfigTest, FillEndpointPutsTheFourValuesInOrderAndEncodesThem) {
  EXPECT_EQ(Config::FillEndpoint(Config::API_DT_1, Config::PLATFORM, "EN", Config::GAMEID, Config::VS_CURR),
            HostOf(Config::API_DT_1) +
                "/paymentgame/naptien/getverupdate?platform=ANDROID&lang=EN&gameid=336&version=103");
  // Values are percent-encoded so that an & cannot start a new parameter; é becomes its two UTF-8
  // bytes. {4} stays as text because there are just four values.
  EXPECT_EQ(Config::FillEndpoint("x?a={0}&b={1}&c={2}&d={3}&e={4}", "a&b", "c d", "é", -7),
            "x?a=a%26b&b=c%20d&c=%C3%A9&d=-7&e={4}");
}

struct ServerCase {
  const char* name;
  const char* server;
  bool accepted;
};

class ServerOverrideTest : public ConfigTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(ServerOverrideTest, PointsAllThreeEndpointsAtOneServerOrRefusesAndKeepsThem) {
  const ServerCase& c = GetParam();
  // Kept to show that a refused override leaves the endpoint as it was.
  const std::string before = Config::API_DT_2;
  std::string error;
  EXPECT_EQ(Config::ApplyServerOverride(c.server, error), c.accepted);
  if (c.accepted) {
    std::string base = c.server;
    // One trailing slash is dropped, since the settings path brings its own leading slash.
    if (base.ends_with("/")) base.pop_back();
    EXPECT_EQ(HostOf(Config::API_DT_1), base);
    EXPECT_EQ(Config::API_DT_1, Config::API_DT_2);
    EXPECT_EQ(Config::API_DT_2, Config::API_DT_3);
    EXPECT_EQ(RestOf(Config::API_DT_3), std::string(Config::kSettingsPath));
  } else {
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Config::API_DT_2, before);
  }
}

// Accepted are http and https servers with an optional port and a bracketed IPv6 address. Ports 0
// and 65536 lie just outside the valid range; a path, a user name, an empty host or another scheme
// is refused too.
INSTANTIATE_TEST_SUITE_P(Servers, ServerOverrideTest,
                         ::testing::Values(ServerCase{"LoopbackPort", "http://127.0.0.1:8123", true},
                                           ServerCase{"TrailingSlash", "http://localhost:80/", true},
                                           ServerCase{"Https", "https://staging.example.com", true},
                                           ServerCase{"Ipv6", "http://[::1]:9000", true},
                                           ServerCase{"NoScheme", "127.0.0.1:8123", false},
                                           ServerCase{"FileScheme", "file:///etc/passwd", false},
                                           ServerCase{"WithPath", "http://host:1/evil?x=", false},
                                           ServerCase{"WithUser", "http://user@host:1", false},
                                           ServerCase{"PortZero", "http://host:0", false},
                                           ServerCase{"PortTooBig", "http://host:65536", false},
                                           ServerCase{"EmptyHost", "http://:80", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
