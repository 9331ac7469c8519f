// The skin shop on the real HUD: pages and dots, opening on the worn skin, buying (exact price,
// not enough, double tap), wearing, the free-coins button, and the trial and skin-reward popups.
#include <gtest/gtest.h>

#include "crowd/Man.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Button.h"
#include "ui/pool/PoolManager.h"
#include "progression/skins/SkinShopRules.h"
#include "screens/shop/CharacterRawImg.h"
#include "screens/shop/PopUpGetSkin.h"
#include "screens/shop/PopupShop.h"
#include "screens/shop/PopupTrial.h"
#include "screens/ends/PopupWinGame.h"
#include "ScreensFixture.h"

namespace {

using screens_test::ScreensTest;

// Drives the shop and its related popups through taps at widget centres or direct calls, then
// checks the stored coins and skins against what the widgets show. Start must run before the shop
// is opened, because it makes the manager and the HUD; a skin that has to be owned or worn already
// is stored before that popup opens. Catalogue skin k costs 100 * (k + 1), and a worn skin of -1
// means none.
class ShopTest : public ScreensTest {
 protected:
  // Needs Start first, since hud is null until then. Tap runs a press frame and a release frame,
  // and one more passes before the panel is looked up.
  PopupShop* OpenShop() {
    Tap(*hud->mBtnShop->gameObject().GetComponent<engine::Button>());
    Frames(1);
    return Panel<PopupShop>();
  }
  // Flattens the pages in order, so the index of a cell is also its skin number: [8] is skin 8,
  // the third cell of the second page.
  std::vector<ItemCharacter*> Cells(PopupShop& shop) {
    std::vector<ItemCharacter*> cells;
    for (const auto& tab : shop.mListTab)
      for (const auto& cell : tab->GetComponent<TabSkin>()->mListItem) cells.push_back(cell->GetComponent<ItemCharacter>());
    return cells;
  }
};

TEST_F(ShopTest, ThirteenSkinsMakeThreePagesAndTheShopOpensOnTheWornSkinsPage) {
  // Thirteen skins fill pages of 6, 6 and 1, so the last page holds a single cell and skin 7 lies
  // on page index 1 (7 / 6).
  Start(screens_test::TestTable(), screens_test::Catalogue(13));
  PrefData::SetUnlockSkin(7, true);
  PrefData::CurSKin(7);
  PopupShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->mMaxTab, 3);
  EXPECT_EQ(shop->mListTab.size(), 3u);
  EXPECT_EQ(shop->mListDot.size(), 3u);
  EXPECT_EQ(shop->mListTab[2]->GetComponent<TabSkin>()->mListItem.size(), 1u);
  EXPECT_EQ(shop->scrollSnap->currentPage(), 1);
  EXPECT_EQ(shop->previewed(), 7);
  EXPECT_FALSE(hud->isHome()) << "the shop slides the home controls away";
  EXPECT_FALSE(hud->LevelProcess->gameObject().activeSelf());
  shop->Close();
  Frames(1);
  EXPECT_TRUE(hud->isHome());
  EXPECT_TRUE(hud->LevelProcess->gameObject().activeSelf());
}

TEST_F(ShopTest, BuyingAtExactlyThePriceLeavesNothingAndADoubleTapBuysOnce) {
  Start();
  SetCoins(200);  // skin 1 costs 200
  PopupShop* shop = OpenShop();
  ItemCharacter* cell = Cells(*shop)[1];
  ASSERT_TRUE(cell->mPrice->gameObject().activeSelf());
  auto* buy = cell->mPrice->gameObject().GetComponent<engine::Button>();
  Tap(*buy);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(PrefData::CheckSkinUnlock(1));
  EXPECT_EQ(cell->mTxtEquip->text, "SET");
  EXPECT_FALSE(cell->mPrice->gameObject().activeSelf());
  // Enough for a second purchase at 200, so an unchanged balance comes from the ownership check
  // and not from a lack of coins.
  SetCoins(500);
  cell->BuySkin();  // a second tap that reached the badge before it hid
  EXPECT_EQ(Coins(), 500) << "an owned skin is not bought again";
  EXPECT_EQ(PrefData::CurSKin(), -1) << "buying does not put it on";
}

TEST_F(ShopTest, NotEnoughDiamondsChangesNothing) {
  Start();
  // One short of the 100 that skin 0 costs, the closest balance that must be refused.
  SetCoins(99);
  PopupShop* shop = OpenShop();
  Cells(*shop)[0]->BuySkin();
  EXPECT_EQ(Toast(), "You do not have enough diamonds!");
  EXPECT_EQ(Coins(), 99);
  EXPECT_FALSE(PrefData::CheckSkinUnlock(0));
}

TEST_F(ShopTest, TappingALockedCellOnlyPreviewsAndAnOwnedOneIsWornEndingATrial) {
  Start();
  PrefData::SetUnlockSkin(2, true);
  // Leaves a trial count of 2 pending, so the zero checked below shows that wearing an owned skin
  // cleared it.
  PrefData::CountSkinTrial(2);
  PopupShop* shop = OpenShop();
  std::vector<ItemCharacter*> cells = Cells(*shop);
  Tap(*cells[0]);
  EXPECT_EQ(shop->previewed(), 0);
  EXPECT_EQ(PrefData::CurSKin(), -1);
  Tap(*cells[2]);
  EXPECT_EQ(PrefData::CurSKin(), 2);
  EXPECT_EQ(PrefData::CountSkinTrial(), 0);
  EXPECT_TRUE(cells[2]->mIconCheck->gameObject().activeSelf());
  EXPECT_FALSE(cells[0]->mIconCheck->gameObject().activeSelf());
}

// The preview is a camera of its own drawing a member model into the picture the shop shows:
// only while the shop is open, only the offscreen layer (the level's camera never draws the
// model), wearing the skin of the cell last tapped, and from the pool each time it opens.
TEST_F(ShopTest, ThePreviewCameraDrawsTheChosenSkinIntoTheShopsPictureWhileTheShopIsOpen) {
  Start(screens_test::TestTable(), screens_test::Catalogue(13));
  PrefData::SetUnlockSkin(7, true);
  PrefData::CurSKin(7);
  CharacterRawImg* preview = CharacterRawImg::Instance();
  ASSERT_NE(preview, nullptr);
  EXPECT_FALSE(preview->gameObject().activeSelf()) << "nothing is drawn for the preview while the shop is closed";
  EXPECT_EQ(preview->camera(), nullptr);

  PopupShop* shop = OpenShop();
  ASSERT_TRUE(preview->gameObject().activeInHierarchy());
  engine::Camera* camera = preview->camera();
  ASSERT_NE(camera, nullptr);
  // Checked before the comparison below, which two null textures would also pass.
  ASSERT_NE(camera->targetTexture, nullptr);
  EXPECT_EQ(camera->targetTexture, shop->mRawImage->renderTexture) << "the shop shows what the preview camera draws";
  EXPECT_NE(engine::Camera::main(), camera);
  engine::GameObject* model = preview->prefabChar.get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(&model->transform().parent()->gameObject(), &camera->gameObject());
  EXPECT_TRUE(camera->Draws(model->layer()));
  // Goes through the cameras found in the world, so one added later that draws the model's layer
  // fails here under its own name.
  for (engine::Camera* other : world.FindObjectsOfType<engine::Camera>()) {
    if (other != camera) {
      EXPECT_FALSE(other->Draws(model->layer())) << other->gameObject().name();
    }
  }
  Man* man = model->GetComponent<Man>();
  ASSERT_NE(man, nullptr);
  EXPECT_EQ(man->shownSkin(), 7) << "the shop opens on the worn skin";
  EXPECT_EQ(preview->skin(), 7);

  // Skins 6 to 11 share the page of skin 7, so this cell can be tapped without a swipe.
  Tap(*Cells(*shop)[8]);  // a locked skin on the page shown: previewed only
  EXPECT_EQ(man->shownSkin(), 8);
  EXPECT_EQ(PrefData::CurSKin(), 7);

  shop->Close();
  Frames(1);
  EXPECT_FALSE(preview->gameObject().activeSelf());
  EXPECT_EQ(preview->camera(), nullptr);
  // Both pointers are still used after the close: despawned objects stay in the pool instead of
  // being destroyed.
  EXPECT_FALSE(PoolManager::IsSpawned(model)) << "the model goes back to the pool";
  EXPECT_FALSE(PoolManager::IsSpawned(&camera->gameObject()));

  // isHome is true one frame after the close, but the shop button is still moving; OpenShop taps
  // where it is, so it needs time to settle.
  Frames(30);  // the home controls slide back
  OpenShop();
  ASSERT_TRUE(Showing<PopupShop>());
  EXPECT_EQ(preview->camera(), camera) << "the pooled camera is used again";
  EXPECT_EQ(preview->prefabChar.get(), model);
  // The last preview was skin 8, so 7 shows that reopening starts again from the worn skin.
  EXPECT_EQ(man->shownSkin(), 7);
}

TEST_F(ShopTest, TheFreeCoinsButtonFollowsTheSkinsLeftToBuy) {
  Start(screens_test::TestTable(), screens_test::Catalogue(2));
  PrefData::CountSkinTrial(0);
  PopupShop* shop = OpenShop();
  EXPECT_TRUE(shop->mBtnAds->interactable) << "two locked skins";
  PrefData::CountSkinTrial(2);
  PrefData::SetUnlockSkin(0, true);
  // The preferences changed behind the open shop, so the button has to be worked out again. It
  // stays on while more skins are locked than are on trial: 2 against 0 is on, 1 against 1 off, 1
  // against 0 on.
  shop->SetDisableBtnAds();
  EXPECT_FALSE(shop->mBtnAds->interactable) << "the one locked skin is being tried";
  PrefData::CountSkinTrial(0);
  shop->SetDisableBtnAds();
  EXPECT_TRUE(shop->mBtnAds->interactable);
  SetCoins(0);
  Tap(*shop->mBtnAds);
  videos.Finish(screens::ADS_S_COM_C);
  EXPECT_EQ(Coins(), 500);
}

TEST_F(ShopTest, ATrialWearsTheOfferedSkinForTwoLevelEndsThenTheOwnedOneReturns) {
  Start();
  PrefData::SetUnlockSkin(0, true);
  PrefData::CurSKin(0);
  // Leaves skin 2 as the only locked one of three, which makes the random offer predictable.
  PrefData::SetUnlockSkin(1, true);
  SetCoins(0);
  screens::Popups()->Show<PopupTrial>(nullptr, PopupUI::ShowType::DissmissCurrent);
  PopupTrial* trial = Panel<PopupTrial>();
  ASSERT_TRUE(trial->idRandom.has_value());
  EXPECT_EQ(trial->idRandom->nameSkin, "2") << "the only locked skin";
  Tap(*trial->btnAds);
  videos.Finish(screens::ADS_S_COM_C);
  EXPECT_EQ(PrefData::CurSKin(), 2);
  // The owned skin is kept apart from the worn one during the trial, and is what CurSKin returns
  // to at the end.
  EXPECT_EQ(PrefData::CurSkinDef(), 0);
  EXPECT_TRUE(Showing<PopupWinGame>()) << "the win screen follows with the level reward";
  EXPECT_EQ(Coins(), 150);
  // Each line stands for one level end; after the second the count has run out and skin 0 is worn
  // again.
  PrefData::CountSkinTrial(PrefData::CountSkinTrial() - 1);
  PrefData::CountSkinTrial(PrefData::CountSkinTrial() - 1);
  EXPECT_EQ(PrefData::CurSKin(), 0);
}

TEST_F(ShopTest, WithNoLockedSkinTheTrialLeadsStraightToTheWinScreen) {
  Start(screens_test::TestTable(), screens_test::Catalogue(1));
  PrefData::SetUnlockSkin(0, true);
  SetCoins(10);
  screens::Popups()->Show<PopupTrial>(nullptr, PopupUI::ShowType::DissmissCurrent);
  Frames(1);
  EXPECT_FALSE(Showing<PopupTrial>());
  // A count of 1 shows the trial popup did not stay active behind the win screen. The coins go
  // from 10 to 160, so the 150 is paid once.
  EXPECT_EQ(screens::Popups()->ActivingCount(), 1);
  EXPECT_TRUE(Showing<PopupWinGame>());
  EXPECT_EQ(Coins(), 160);
}

TEST_F(ShopTest, TheSkinRewardUnlocksAndWearsSkinSixOnTheFirstDay) {
  // Eight skins are numbered 0 to 7, so skin 6 is in the catalogue.
  Start(screens_test::TestTable(), screens_test::Catalogue(8));
  engine::PlayerPrefs::SetString(GameMananger::KEY_Reward_Time, TimeReward{1, -1, 200, 300, 0.0f, 0}.ToJson());
  screens::Popups()->Show<PopUpGetSkin>(nullptr, PopupUI::ShowType::DissmissCurrent);
  // No frame runs after Show, so the unlocking and wearing must happen while the popup opens, not
  // when it is closed.
  EXPECT_TRUE(PrefData::CheckSkinUnlock(6));
  EXPECT_EQ(PrefData::CurSKin(), 6);
  Tap(*Panel<PopUpGetSkin>()->btnClose);
  EXPECT_FALSE(Showing<PopUpGetSkin>());
}

TEST_F(ShopTest, AStoredSkinOutsideTheCatalogueIsWornAsNone) {
  // Stored before Start, so the value is already there when the manager comes up with a catalogue
  // of only 0 to 2.
  PrefData::CurSKin(40);
  Start();
  EXPECT_EQ(PrefData::CurSKin(), -1);
}

}  // namespace
