/*
 * Puts together the panels of the skin shop, the trial offer and the skin reward, and the rig that
 * renders the shop's model preview. Each panel builder creates the widgets and stores the ones the
 * panel needs in its fields. BuildCharacterRawImg makes the camera and model templates that
 * CharacterRawImg later spawns from the pool. The two halves meet in one render texture: the rig's
 * camera draws into it and the shop's raw image shows it, so both public functions must be given
 * the same one.
 */
#include "screens/layout/ShopLayouts.h"

#include <glm/gtc/quaternion.hpp>

#include "crowd/Man.h"
#include "crowd/MemberLook.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderers.h"
#include "platform/ui/PageScrollView.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "screens/layout/LayoutKit.h"
#include "screens/shop/CharacterRawImg.h"
#include "ui/pool/PoolManager.h"
#include "screens/shop/PopUpGetSkin.h"
#include "screens/shop/PopupShop.h"
#include "screens/shop/PopupTrial.h"
#include "ui/menus/PanelTemplate.h"

namespace {

using namespace layout;
namespace c = layout::colour;
using engine::GameObject;
using engine::RectTransform;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kPageSize{1000.0f, 720.0f};

// Builds the cell that TabSkin holds as mItem and returns it inactive, with its references filled
// in. The equip text and the price badge share the spot {0, -105}; ItemCharacter::UpdateUIItem
// sets them to suit the cell's state.
ItemCharacter* BuildCell(engine::Transform& parent) {
  GameObject* object = PlaceCentred("ItemCharacter", parent, kCentre, {0, 0}, {290, 310});
  engine::UiImage* background = engine::UiBuilder::AddImage(*object, "panel", c::kWhite);
  engine::Button* select = object->AddComponent<engine::Button>();
  auto* cell = object->AddComponent<ItemCharacter>();
  select->onClick.AddListener(cell, &ItemCharacter::OnClickBtnSkin);
  cell->mImgItem = background;
  cell->mIconSkin = Picture("mIconSkin", object->transform(), "circle", c::kWhite, kCentre, {0, 40}, {180, 180});
  cell->mTxtEquip = Caption("mTxtEquip", object->transform(), "", 44, c::kWhite, kCentre, {0, -105}, {260, 60});
  cell->mIconCheck = &Picture("mIconCheck", object->transform(), "tick", c::kWhite, kCentre, {95, 110}, {70, 70})
                          ->transform();
  GameObject* price = PlaceCentred("mPrice", object->transform(), kCentre, {0, -105}, {250, 76});
  engine::UiBuilder::AddImage(*price, "panel", c::kPill);
  engine::Button* buy = price->AddComponent<engine::Button>();
  buy->onClick.AddListener(cell, &ItemCharacter::BuySkin);
  Picture("Diamond", price->transform(), "diamond", c::kWhite, {0.0f, 0.5f}, {38, 0}, {52, 52});
  cell->mTxtPrice = Caption("mTxtPrice", price->transform(), "", 40, c::kWhite, kCentre, {22, 0}, {180, 60});
  cell->mPrice = &price->transform();
  object->SetActive(false);
  return cell;
}

// Builds the shop and leaves in the panel's fields what PopupShop works with. The page view, the
// tab, its cell and the dot are left inactive as patterns, so they do not show until other code
// puts them to use.
void BuildShop(PopupShop& panel, const std::shared_ptr<engine::RenderTexture>& preview) {
  engine::Transform& root = panel.transform();
  Backdrop(root, {0.17f, 0.11f, 0.33f, 1.0f});

  RectTransform* top = Band("mTop", root, 1.0f, 150.0f);
  panel.mTop = top;
  Caption("Title", top->transform(), "SKINS", 88, c::kGold, kCentre, {0, 0}, {600, 120});
  // Anchored to the middle of the band's right edge: at -100 with a width of 120, the button ends
  // 40 units short of that edge.
  PushButton("Close", top->transform(), "X", 60, c::kRed, {1.0f, 0.5f}, {-100, 0}, {120, 120}, {})
      ->onClick.AddListener(&panel, &PopupShop::Close);

  GameObject* stage = PlaceCentred("Preview", root, {0.5f, 1.0f}, {0, -470}, {520, 520});
  engine::UiBuilder::AddImage(*stage, "circle", {1, 1, 1, 0.12f})->raycastTarget = false;
  GameObject* picture = PlaceCentred("mRawImage", stage->transform(), kCentre, {0, 10}, {500, 500});
  auto* shown = picture->AddComponent<engine::RawImage>();
  shown->renderTexture = preview;
  shown->color = c::kWhite;
  shown->raycastTarget = false;
  panel.mRawImage = shown;
  Caption("Pick", stage->transform(), "TAP A SKIN", 40, {1, 1, 1, 0.6f}, kCentre, {0, -235}, {460, 56});

  RectTransform* bottom = Band("mBot", root, 0.0f, 900.0f);
  panel.mBot = bottom;
  engine::Transform& b = bottom->transform();

  // The page view template: a clipped viewport that catches drags, its pages under "Content".
  GameObject* view = PlaceCentred("objScrollSnap", b, kCentre, {0, 60}, kPageSize);
  engine::UiImage* catcher = view->AddComponent<engine::UiImage>();
  // Fully transparent: the image is there to give the view an area the pointer can hit, not to be
  // seen.
  catcher->color = {1, 1, 1, 0.0f};
  view->AddComponent<engine::RectMask2D>();
  GameObject* content = engine::UiBuilder::Object("Content", &view->transform(), kPageSize);
  auto* pages = view->AddComponent<engine::PageScrollView>();
  pages->content = content->GetComponent<RectTransform>();
  view->SetActive(false);
  panel.objScrollSnap = pages;

  GameObject* page = engine::UiBuilder::Object("TabSkin", &b, kPageSize);
  auto* tab = page->AddComponent<TabSkin>();
  tab->mItem = BuildCell(page->transform());
  page->SetActive(false);
  panel.mTabSkin = tab;

  GameObject* dots = PlaceCentred("mParentDots", b, kCentre, {0, -340}, {400, 40});
  auto* indicator = dots->AddComponent<engine::PageDots>();
  indicator->activeColor = c::kGold;
  panel.mParentDots = dots->GetComponent<RectTransform>();
  GameObject* dot = PlaceCentred("Dot", b, kCentre, {0, 0}, {34, 34});
  engine::UiBuilder::AddImage(*dot, "circle", c::kWhite)->raycastTarget = false;
  dot->SetActive(false);
  panel.mDot = dot;
  (void)indicator;

  engine::Button* ads = PushButton("mBtnAds", b, "+500 FREE", 50, c::kGreen, kCentre, {0, -420}, {520, 120}, {});
  Picture("Video", ads->transform(), "video", c::kWhite, {0.0f, 0.5f}, {60, 0}, {70, 70});
  ads->onClick.AddListener(&panel, &PopupShop::OnClickBtnAds);
  panel.mBtnAds = ads;
}

// The model stands in front of the preview camera, turned a little off facing it.
constexpr glm::vec3 kModelPlace{0.0f, -0.8f, 4.2f};
// This is 25 degrees short of a half turn.
constexpr float kModelTurnDegrees = 155.0f;
constexpr float kPreviewFieldOfView = 32.0f;
constexpr glm::vec4 kModelColour{0.0f, 0.45f, 0.70f, 1.0f};  // the crowd's colour
constexpr glm::vec3 kRigPlace{0.0f, -200.0f, 0.0f};           // well below any track

// Sets the layer on the object and, by recursion, on all its descendants. The preview camera's
// mask admits this one layer, so a child left out would be missing from the picture.
void PutOnOffscreenLayer(GameObject& object) {
  object.SetLayer(engine::Camera::kOffscreenLayer);
  for (engine::Transform* child : object.transform().children()) PutOnOffscreenLayer(child->gameObject());
}

// Builds the member model that the preview's pool is made from. The layer is set last, after
// BuildSkinAccessory, because parts added later would not receive it. The template stays switched
// off; CharacterRawImg::OnEnable activates the one it spawns.
GameObject* BuildPreviewModel(engine::Transform& holder) {
  GameObject* object = GameObject::Create("PrefabSkin", &holder);
  object->SetActive(false);
  auto* man = object->AddComponent<Man>();
  auto* body = object->AddComponent<engine::StickManRenderer>();
  body->material = engine::MakeMaterial(kModelColour);
  body->castShadow = false;
  man->meshRender = body;
  BuildSkinAccessory(*object, *man);
  PutOnOffscreenLayer(*object);
  return object;
}

// The card ignores the pointer, so a press beside the buttons falls through to the backdrop, which
// absorbs it. One button leads to PopupTrial::onClick, the other to PopupTrial::onNextLevel.
void BuildTrial(PopupTrial& panel) {
  panel.physicBackEnable = false;  // the way on is its own buttons
  engine::Transform& root = panel.transform();
  Backdrop(root);
  GameObject* card = engine::UiBuilder::Panel("Card", &root, {900, 1000}, c::kCard);
  card->GetComponent<engine::UiImage>()->raycastTarget = false;
  Caption("Title", card->transform(), "TRY A NEW SKIN!", 80, c::kGold, kCentre, {0, 400}, {860, 110});
  panel.imgTrail = Picture("imgTrail", card->transform(), "circle", c::kWhite, kCentre, {0, 110}, {380, 380});
  engine::Button* watch = PushButton("btnAds", card->transform(), "TRY IT", 60, c::kGreen, kCentre, {0, -200}, {560, 150}, {});
  Picture("Video", watch->transform(), "video", c::kWhite, {0.0f, 0.5f}, {70, 0}, {80, 80});
  watch->onClick.AddListener(&panel, &PopupTrial::onClick);
  panel.btnAds = watch;
  engine::Button* close = PushButton("btnClose", card->transform(), "NO, THANKS", 46, c::kPill, kCentre, {0, -380},
                                     {420, 110}, {});
  close->onClick.AddListener(&panel, &PopupTrial::onNextLevel);
  panel.btnClose = close;
}

void BuildGetSkin(PopUpGetSkin& panel) {
  panel.physicBackEnable = false;  // the way on is its own buttons
  engine::Transform& root = panel.transform();
  Backdrop(root);
  GameObject* card = engine::UiBuilder::Panel("Card", &root, {860, 900}, c::kCard);
  card->GetComponent<engine::UiImage>()->raycastTarget = false;
  Caption("Title", card->transform(), "NEW SKIN!", 88, c::kGold, kCentre, {0, 340}, {800, 120});
  panel.imgTrail = Picture("imgTrail", card->transform(), "circle", c::kWhite, kCentre, {0, 60}, {380, 380});
  // No listener is attached here: PopUpGetSkin::Awake adds the one that hides the popup, so
  // btnClose has to be set before Awake runs.
  panel.btnClose = PushButton("btnClose", card->transform(), "GREAT", 60, c::kGreen, kCentre, {0, -320}, {480, 140}, {});
}

}  // namespace

void RegisterShopTemplates(std::shared_ptr<engine::RenderTexture> preview) {
  // The lambda holds its own shared pointer, so the texture outlives this call and goes to each
  // shop the template builds.
  RegisterPanelTemplate<PopupShop>([preview](PopupShop& panel) { BuildShop(panel, preview); });
  RegisterPanelTemplate<PopupTrial>(BuildTrial);
  RegisterPanelTemplate<PopUpGetSkin>(BuildGetSkin);
}

CharacterRawImg* BuildCharacterRawImg(const DataShopSkin& catalogue, std::shared_ptr<engine::RenderTexture> preview) {
  // The pool the preview takes its camera and model from: a scene object of its own, made here
  // when none exists yet (asked for before it exists, it would be made with a warning).
  engine::World* world = engine::World::CurrentOrNull();
  if (world && world->FindObjectsOfType<PoolManager>(true).empty())
    GameObject::Create("PoolManager")->AddComponent<PoolManager>();
  GameObject* root = GameObject::Create("CharacterRawImg");
  root->transform().SetPosition(kRigPlace);
  // The root stays inactive while it is put together: CharacterRawImg::Awake reads the camera
  // template and the first item's model, so it must not run before both are set.
  root->SetActive(false);
  auto* rig = root->AddComponent<CharacterRawImg>();
  rig->mDataShopSkin = catalogue;

  GameObject* lens = GameObject::Create("CameraChar", &root->transform());
  lens->SetActive(false);
  auto* camera = lens->AddComponent<engine::Camera>();
  camera->isMain = false;
  camera->fieldOfView = kPreviewFieldOfView;
  // Cleared to zero alpha, so that the circle behind the shop's picture can show around the model.
  camera->backgroundColor = glm::vec4(0.0f);
  camera->cullingMask = 1u << engine::Camera::kOffscreenLayer;
  rig->mCameraChar = camera;

  // An inactive marker used for its numbers only: CharacterRawImg::OnEnable applies its local
  // position and rotation under the spawned camera, although the marker itself hangs under the
  // root. The model therefore keeps its place in the view wherever the rig stands.
  GameObject* place = GameObject::Create("PosPrefab", &root->transform());
  place->SetActive(false);
  place->transform().SetLocalPosition(kModelPlace);
  place->transform().SetLocalRotation(glm::angleAxis(glm::radians(kModelTurnDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
  rig->mPosPrefab = &place->transform();

  GameObject* model = BuildPreviewModel(root->transform());
  // The rig takes model and picture from its first item alone, so they are set there, in the rig's
  // own copy of the catalogue. With an empty catalogue neither is set and the preview spawns
  // nothing.
  if (!rig->mDataShopSkin.mItems.empty()) {
    rig->mDataShopSkin.mItems.front().prefabSkin = model;
    rig->mDataShopSkin.mItems.front().rawImage = std::move(preview);
  }
  // Switching on also runs OnEnable, which spawns the camera and model once; switching off sends
  // them back through OnDisable.
  root->SetActive(true);  // registers it and makes the pools
  root->SetActive(false);
  return rig;
}
