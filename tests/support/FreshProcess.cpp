/*
 * Resets the listed static members in one flat pass, with no checks and no dependence on what the
 * last test did. FreshProcess calls it from OnTestStart, so it runs before the test's fixture is
 * built.
 */
#include "support/FreshProcess.h"

#include "audio/AudioMananger.h"
#include "crowd/CrowedCtrl.h"
#include "crowd/Player.h"
#include "crowd/encounters/GamePlayCtrl.h"
#include "flow/GameMananger.h"
#include "level/effects/CtrlEff.h"
#include "progression/currency/CoinsManager.h"
#include "progression/prefs/UserEncryption.h"
#include "services/config/Config.h"
#include "services/device/GameHelper.h"
#include "ui/fitting/SafeArea.h"

namespace test_support {

void ResetProcessWideState() {
  // Only the pointers are cleared and nothing is deleted. Some tests point them at objects of
  // another type, so they must not be dereferenced here.
  GameMananger::Ins = nullptr;
  CrowedCtrl::Ins = nullptr;
  Player::Ins = nullptr;
  GamePlayCtrl::Ins = nullptr;
  CtrlEff::Ins = nullptr;
  AudioMananger::Ins = nullptr;
  CoinsManager::Ins = nullptr;

  GameMananger::isOverGame = false;
  GameMananger::isPauseGame = false;
  GameMananger::todayOfMonth = {};
  // Handlers may capture a finished test's locals by reference, so one left subscribed would run
  // on dead variables.
  GameMananger::actionReadyStartGame.Clear();
  GameMananger::actionStartGame.Clear();
  GameMananger::actionCompleteGame.Clear();
  GameMananger::actionGameOver.Clear();
  GameMananger::actionResetLevel.Clear();
  GameMananger::actionNextLevel.Clear();
  GameMananger::actionLevelUpIncome.Clear();
  GameMananger::actionLevelUpRunner.Clear();
  GameMananger::actionGetReward.Clear();
  GameMananger::actionUpdateTimeReward.Clear();

  SafeArea::deviceHasNotch = nullptr;
  GameHelper::SetSimulatedInsets(std::nullopt);
  GameHelper::SetClock(nullptr);
  UserEncryption::ResetForTests();
  Config::BUILD_VIDEO = false;
  Config::ResetServers();
}

}  // namespace test_support
