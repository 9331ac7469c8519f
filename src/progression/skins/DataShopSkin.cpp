#include "progression/skins/DataShopSkin.h"

#include <algorithm>
#include <array>

#include "progression/content/ContentFields.h"

namespace {

constexpr std::array<std::string_view, 12> kAccessories = {
    "cap", "crown",    "horns",    "halo",       "helmet",     "top_hat",
    "bow", "antenna",  "headband", "bunny_ears", "cowboy_hat", "propeller_cap",
};

bool KnownAccessory(std::string_view kind) {
  return std::find(kAccessories.begin(), kAccessories.end(), kind) != kAccessories.end();
}

std::optional<Item> ReadItem(ContentFields& fields, const nlohmann::json& entry, const std::string& where,
                             std::size_t position) {
  if (!entry.is_object()) {
    fields.Fail(where, "expected an object");
    return std::nullopt;
  }
  Item item;
  const auto nameSkin = fields.Text(entry, where, "nameSkin");
  const auto cost = fields.Int(entry, where, "cost");
  const nlohmann::json* look = fields.Object(entry, where, "look");
  const std::string lookPath = ContentFields::Path(where, "look");
  const auto color = look ? fields.Color(*look, lookPath, "color") : std::nullopt;
  const auto accessory = look ? fields.Text(*look, lookPath, "accessory") : std::nullopt;
  if (fields.failed()) return std::nullopt;

  if (*nameSkin != std::to_string(position)) {
    fields.Fail(ContentFields::Path(where, "nameSkin"),
                "expected \"" + std::to_string(position) + "\" (the item's own position), found \"" + *nameSkin + "\"");
    return std::nullopt;
  }
  if (*cost < 0) {
    fields.Fail(ContentFields::Path(where, "cost"), "must be 0 or more, found " + std::to_string(*cost));
    return std::nullopt;
  }
  if (!KnownAccessory(*accessory)) {
    fields.Fail(ContentFields::Path(lookPath, "accessory"), "unknown accessory kind \"" + *accessory + "\"");
    return std::nullopt;
  }
  item.nameSkin = *nameSkin;
  item.cost = *cost;
  item.look = {*color, *accessory};
  return item;
}

}  // namespace

std::span<const std::string_view> SkinAccessoryKinds() { return kAccessories; }

std::optional<DataShopSkin> LoadDataShopSkin(const std::filesystem::path& file, std::string& error) {
  ContentFields fields(file);
  const std::optional<nlohmann::json> document = fields.ReadDocument();
  const nlohmann::json* items = document ? fields.Array(*document, "", "mItems") : nullptr;
  DataShopSkin catalogue;
  for (std::size_t i = 0; items && i < items->size() && !fields.failed(); ++i) {
    const std::string where = ContentFields::Path("mItems", i);
    std::optional<Item> item = ReadItem(fields, (*items)[i], where, i);
    if (!item) break;
    for (const Item& earlier : catalogue.mItems)
      if (earlier.look.color == item->look.color && earlier.look.accessory == item->look.accessory)
        fields.Fail(ContentFields::Path(where, "look"), "the same look as skin " + earlier.nameSkin);
    catalogue.mItems.push_back(std::move(*item));
  }
  if (fields.failed()) {
    error = fields.error();
    return std::nullopt;
  }
  return catalogue;
}
