/*
 * The line of text is built up first from the run's figures, then from the reasons for failing,
 * and the verdict passes exactly when no reason was found.
 */
#include "app/LevelVerdict.h"

#include <cstdio>
#include <vector>

namespace throng::app {

LevelVerdict JudgeLevel(const LevelRunResult& run, const std::string& straightResult) {
  // A report object without the key counts as 0 seconds, which passes the length check.
  const double seconds = run.report.value("seconds", 0.0);
  char text[160];
  std::string line = run.result;
  // Health must be above zero for the division: 45 members against health 60 give margin 0.75.
  if (run.membersAtBoss && run.bossHealth > 0)
    std::snprintf(text, sizeof text, ", %d members at the final boss (health %d, margin %.2f)", *run.membersAtBoss,
                  run.bossHealth, static_cast<double>(*run.membersAtBoss) / run.bossHealth);
  else if (run.membersAtBoss)
    std::snprintf(text, sizeof text, ", %d members at the final boss (health %d)", *run.membersAtBoss, run.bossHealth);
  else
    std::snprintf(text, sizeof text, ", %d members at the end", run.membersEnd);
  line += text;
  std::snprintf(text, sizeof text, ", %.1f s, straight: %s", seconds, straightResult.c_str());
  line += text;

  std::vector<std::string> reasons;
  // A run still "running" fails here too, not just a lost one.
  if (run.result != "win") reasons.push_back("the built-in player did not win");
  if (straightResult == "win") reasons.push_back("won by running straight");
  // Exactly 90 s still passes.
  if (seconds > kLongestCheckedLevel) {
    std::snprintf(text, sizeof text, "longer than %.0f s of game time", kLongestCheckedLevel);
    reasons.emplace_back(text);
  }
  for (size_t i = 0; i < reasons.size(); ++i) line += (i == 0 ? "; FAILED: " : ", ") + reasons[i];
  return {reasons.empty(), line};
}

}  // namespace throng::app
