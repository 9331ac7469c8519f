#pragma once
// The skin catalogue: one Item per skin, in skin-number order, read from content/skins/skins.json.
// An item's look (an accessory kind in one colour) is what the member model, the shop icon and
// the preview are drawn from.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/Object.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"

struct SkinLook {
  glm::vec4 color{1.0f};  // RGBA, 0..1
  std::string accessory;  // one of SkinAccessoryKinds()
};

struct Item {
  std::string nameSkin;  // the skin number as decimal text; item k sits at list position k
  int cost = 0;          // price in coins
  SkinLook look;
  // The shop's preview uses the first item's: the member model it shows and the picture its
  // camera draws into. Set by the code that builds the screens, not read from the file.
  engine::Ref<engine::GameObject> prefabSkin;
  std::shared_ptr<engine::RenderTexture> rawImage;
};

struct DataShopSkin {
  std::vector<Item> mItems;
};

// The accessory kinds a skin can wear: "cap", "crown", "horns", "halo", "helmet", "top_hat",
// "bow", "antenna", "headband", "bunny_ears", "cowboy_hat", "propeller_cap".
std::span<const std::string_view> SkinAccessoryKinds();

// Reads and checks a catalogue file: at least one item; `nameSkin` is the item's own position
// in decimal; `cost` >= 0; `look.color` [r, g, b] or [r, g, b, a] within 0..1;
// `look.accessory` a known kind; no two items with the same look. nullopt with `error` set to
// one line naming file and field ("mItems.3.cost").
std::optional<DataShopSkin> LoadDataShopSkin(const std::filesystem::path& file, std::string& error);
