/*
 * Loads the skin catalogue from JSON and refuses it as a whole when a check fails.
 * LoadDataShopSkin reads the document, then has ReadItem fill one item at a time through a shared
 * JsonFields, whose ok() state carries a failed check back to the loop. The caller gets either a
 * complete catalogue or nullopt.
 */
#include "progression/skins/DataShopSkin.h"

#include <array>
#include <limits>

#include "platform/core/JsonFields.h"
#include "progression/content/ContentFile.h"

namespace {

constexpr std::array<std::string_view, 12> kAccessories = {
    "cap", "crown",   "horns",    "halo",       "helmet",     "top_hat",
    "bow", "antenna", "headband", "bunny_ears", "cowboy_hat", "propeller_cap",
};

Item ReadItem(engine::JsonFields& fields, const std::string& where, std::size_t position) {
  static const std::vector<std::string> accessories(kAccessories.begin(), kAccessories.end());
  Item item;
  item.nameSkin = fields.String(where + ".nameSkin");
  // Checked only while nothing has failed, so an earlier failure is not followed by a second
  // report here. The item at position 3 must hold exactly "3"; "03" is refused.
  if (fields.ok() && item.nameSkin != std::to_string(position))
    fields.Fail(where + ".nameSkin", "must be \"" + std::to_string(position) + "\", the item's own position (got \"" +
                                         item.nameSkin + "\")");
  item.cost = fields.Integer(where + ".cost", 0, std::numeric_limits<int>::max());
  item.look.color = fields.Colour(where + ".look.color");
  item.look.accessory = fields.Choice(where + ".look.accessory", accessories);
  return item;
}

}  // namespace

std::span<const std::string_view> SkinAccessoryKinds() { return kAccessories; }

std::optional<DataShopSkin> LoadDataShopSkin(const std::filesystem::path& file, std::string& error) {
  const std::optional<nlohmann::json> document = ReadContentFile(file, error);
  if (!document) return std::nullopt;
  engine::JsonFields fields(*document, file.string());
  DataShopSkin catalogue;
  const std::size_t count = ContentArraySize(fields, "mItems");
  for (std::size_t k = 0; k < count && fields.ok(); ++k) {
    const std::string where = "mItems." + std::to_string(k);
    Item item = ReadItem(fields, where, k);
    // Each new item is compared with the ones before it, so a pair is checked once. Colours must
    // match exactly; the same accessory in another colour is a different look.
    for (const Item& earlier : catalogue.mItems)
      if (fields.ok() && earlier.look.color == item.look.color && earlier.look.accessory == item.look.accessory)
        fields.Fail(where + ".look", "is the same look as skin " + earlier.nameSkin);
    catalogue.mItems.push_back(std::move(item));
  }
  if (!fields.ok()) {
    error = fields.error();
    return std::nullopt;
  }
  return catalogue;
}
