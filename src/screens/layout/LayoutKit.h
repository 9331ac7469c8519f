#pragma once
// Small helpers the screen layouts are built with (design units of the 1080 x 1920 reference):
// placed images, labels and buttons, and the colours the screens share.
#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"

namespace layout {

namespace colour {
inline constexpr glm::vec4 kDim{0.04f, 0.05f, 0.12f, 0.9f};
inline constexpr glm::vec4 kCard{0.16f, 0.18f, 0.34f, 0.96f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.20f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kGreen{0.22f, 0.75f, 0.33f, 1.0f};
inline constexpr glm::vec4 kBlue{0.20f, 0.52f, 0.96f, 1.0f};
inline constexpr glm::vec4 kOrange{0.98f, 0.55f, 0.13f, 1.0f};
inline constexpr glm::vec4 kRed{0.90f, 0.22f, 0.24f, 1.0f};
inline constexpr glm::vec4 kPurple{0.45f, 0.25f, 0.80f, 1.0f};
inline constexpr glm::vec4 kPill{0.0f, 0.0f, 0.0f, 0.45f};
}  // namespace colour

// A UI object pinned at `anchor` of its parent (pivot there too), at `position`, of `size`.
engine::GameObject* Place(std::string name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size);
// As Place, with a centred pivot (the object turns and scales about its centre).
engine::GameObject* PlaceCentred(std::string name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                                 glm::vec2 size);
// An image that does not catch the pointer.
engine::UiImage* Picture(std::string name, engine::Transform& parent, std::string_view sprite, glm::vec4 colour,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A label that does not catch the pointer, centred in its box.
engine::Text* Caption(std::string name, engine::Transform& parent, std::string text, int fontSize, glm::vec4 colour,
                      glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A rounded button with a centred label named "Text" and `onClick` attached.
engine::Button* PushButton(std::string name, engine::Transform& parent, std::string label, int fontSize,
                           glm::vec4 colour, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                           std::function<void()> onClick);
// A full-screen dim backdrop that takes every press (nothing behind it is reached).
engine::UiImage* Backdrop(engine::Transform& parent, glm::vec4 colour = colour::kDim);
// A group stretched across its parent's width, pinned at the top (anchorY 1) or bottom (0).
engine::RectTransform* Band(std::string name, engine::Transform& parent, float anchorY, float height);

}  // namespace layout
