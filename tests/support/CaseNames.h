#pragma once
// Short, stable names for parameterised cases, made from the case's printed form (so give a case
// struct a PrintTo next to it; gtest prints the same text when a case fails):
//   INSTANTIATE_TEST_SUITE_P(Sizes, CrowdFight, ::testing::Values(...), test_support::CaseName());
// Characters a test name may not hold are spelt out or become '_': "-1" -> "minus1", "0.5" ->
// "0p5", "[1, 2]" -> "1_2".
#include <gtest/gtest.h>

#include <string>

namespace test_support {

inline std::string CaseNameOf(const std::string& printed) {
  std::string name;
  for (char c : printed) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
    else if (c == '-') name += "minus";
    else if (c == '.') name += 'p';
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return CaseNameOf(::testing::PrintToString(info.param));
  }
};

}  // namespace test_support
