/*
 * Turns labels into screen-space badges in two phases. During a scene, BadgeBoard::Add projects
 * each label's position, sizes its text by distance and stores a first plate position from
 * PlaceBadge. Draw then sorts the stored badges, shifts later plates away from earlier ones with
 * AvoidPlate and submits the quads and text. The board keeps plain pointers to the labels, so they
 * must stay alive from Add to Draw, and it has to be cleared before the next scene is gathered.
 */
#include "platform/graphics/LabelBadge.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Renderers.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

constexpr float kPadX = 0.35f;      // of the text height, each side
constexpr float kPadY = 0.12f;      // of the text height, above and below
constexpr float kBarShare = 0.34f;  // bar height, of the text height
constexpr float kRim = 0.08f;       // rim width, of the text height
constexpr float kLift = 0.15f;      // gap between the anchor and the plate, of the text height
constexpr float kLargest = 1.6f;    // text grows with nearness up to this many times its least height
constexpr float kGap = 4.0f;        // pixels between badges moved apart

// Strict comparisons: plates that merely share an edge do not overlap.
bool Overlap(glm::vec4 a, glm::vec4 b) {
  return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

bool Inside(glm::vec4 plate, glm::vec2 picture, float margin) {
  return plate.x >= margin && plate.y >= margin && plate.x + plate.z <= picture.x - margin &&
         plate.y + plate.w <= picture.y - margin;
}

}  // namespace

// All paddings scale with the text height. Text of 100 by 20 pixels with a bar gives a plate 100 +
// 14 = 114 wide and 20 * 1.7 = 34 high, whose top lies 3 + 34 = 37 pixels above the anchor.
BadgeLayout PlaceBadge(glm::vec2 anchor, glm::vec2 textSize, bool withBar, glm::vec2 picture, float margin) {
  const float h = textSize.y;
  const float width = textSize.x + 2.0f * kPadX * h;
  const float height = h * (1.0f + 2.0f * kPadY + (withBar ? kBarShare + kPadY : 0.0f));
  float x = anchor.x - 0.5f * width;
  float y = anchor.y - kLift * h - height;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. A plate too wide for the picture therefore starts at the left margin.
  x = std::clamp(x, margin, std::max(margin, picture.x - margin - width));
  y = std::clamp(y, margin, std::max(margin, picture.y - margin - height));
  return {{x, y, width, height}, h};
}

glm::vec4 AvoidPlate(glm::vec4 moving, glm::vec4 fixed, glm::vec2 picture, float margin) {
  if (!Overlap(moving, fixed)) return moving;
  // Equal centres count as right. With `moving` at x 100, width 50, and `fixed` at x 90, width 40,
  // the centres are 125 and 110, so the plate goes to 90 + 40 + 4 = 134.
  const bool right = moving.x + 0.5f * moving.z >= fixed.x + 0.5f * fixed.z;
  glm::vec4 beside = moving;
  beside.x = right ? fixed.x + fixed.z + kGap : fixed.x - moving.z - kGap;
  if (Inside(beside, picture, margin)) return beside;
  // The opposite side is tried before the plate is lifted above.
  glm::vec4 other = moving;
  other.x = right ? fixed.x - moving.z - kGap : fixed.x + fixed.z + kGap;
  if (Inside(other, picture, margin)) return other;
  glm::vec4 above = moving;
  above.y = fixed.y - moving.w - kGap;
  return above;
}

std::optional<glm::vec2> ProjectToPicture(const glm::mat4& viewProjection, glm::vec3 point, glm::vec2 picture) {
  const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
  // At or behind the camera plane the division below would blow up or mirror the point into view.
  if (clip.w <= 1e-4f) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Picture y runs downwards while ndc y runs upwards, hence the subtraction: ndc (0.5, 0.5) in an
  // 800 by 600 picture becomes (600, 150).
  return glm::vec2((ndc.x * 0.5f + 0.5f) * picture.x, (0.5f - ndc.y * 0.5f) * picture.y);
}

void BadgeBoard::Add(Renderer& renderer, FontId font, const TextLabel& label, const PassSettings& pass,
                     glm::vec2 picture) {
  const TextLabel::Badge& badge = label.badge;
  const glm::vec3 position = label.transform().position();
  const std::optional<glm::vec2> anchor = ProjectToPicture(pass.projection * pass.view, position, picture);
  // Figures out of the picture show no badge; those at its edge keep theirs whole inside.
  const float beyond = 0.1f * picture.y;
  // The allowance is a tenth of the picture's height on all four sides: at 600 pixels high, an
  // anchor 60 pixels outside still gets a badge, which PlaceBadge pulls in.
  if (!anchor || anchor->x < -beyond || anchor->x > picture.x + beyond || anchor->y < -beyond ||
      anchor->y > picture.y + beyond)
    return;
  // The label's world height as seen at its distance, within its least and largest size.
  const float distance = std::max(std::abs((pass.view * glm::vec4(position, 1.0f)).z), 1e-3f);
  // projection[1][1] scales view height to ndc, and half the picture height turns that into
  // pixels. A height of 0.5 with scale 2, 1000 pixels and distance 10 gives 50 pixels.
  const float seen = label.worldHeight * pass.projection[1][1] * 0.5f * picture.y / distance;
  const float least = badge.minHeight * picture.y;
  // With minHeight 0.03 and a picture 1000 pixels high, the text stays between 30 and 48 pixels.
  const float textHeight = std::clamp(seen, least, std::max(least, kLargest * least));
  const glm::vec2 textSize = renderer.MeasureText(font, label.text, textHeight);
  const float margin = badge.margin * picture.y;
  badges_.push_back({&label, PlaceBadge(*anchor, textSize, badge.fill >= 0.0f, picture, margin), margin});
}

void BadgeBoard::Draw(Renderer& renderer, FontId font, glm::vec2 picture) {
  // Order decides who moves: the first badge keeps its place and later ones give way. Sorting uses
  // minHeight, not the height computed from distance, and ties keep the order in which they were
  // added.
  std::stable_sort(badges_.begin(), badges_.end(), [](const Noted& a, const Noted& b) {
    return a.label->badge.minHeight > b.label->badge.minHeight;
  });
  for (std::size_t i = 0; i < badges_.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      badges_[i].layout.plate = AvoidPlate(badges_[i].layout.plate, badges_[j].layout.plate, picture, badges_[i].margin);

  // Quads go back to front. The rim is a full-size quad in the label's colour that the inset plate
  // leaves showing at the edges, 4 pixels wide for text 50 high.
  for (const Noted& noted : badges_) {
    const TextLabel& label = *noted.label;
    const glm::vec4 p = noted.layout.plate;
    const float textHeight = noted.layout.textHeight;
    const float rim = kRim * textHeight;
    const glm::vec4 rimColour{glm::vec3(label.color), 1.0f};
    renderer.SubmitSprite(0, p, rimColour);
    renderer.SubmitSprite(0, {p.x + rim, p.y + rim, p.z - 2.0f * rim, p.w - 2.0f * rim}, label.badge.plate);
    const float textTop = p.y + kPadY * textHeight;
    // A negative fill means no bar, the same test Add used when it reserved the plate's height;
    // the two must agree.
    if (label.badge.fill >= 0.0f) {
      const float barTop = textTop + textHeight + kPadY * textHeight * 0.5f;
      const glm::vec4 bar{p.x + 2.0f * rim, barTop, p.z - 4.0f * rim, kBarShare * textHeight};
      renderer.SubmitSprite(0, bar, {0.0f, 0.0f, 0.0f, 0.6f});
      // Clamped so that a fill above 1 cannot run past the dark track beneath it.
      renderer.SubmitSprite(0, {bar.x, bar.y, bar.z * std::clamp(label.badge.fill, 0.0f, 1.0f), bar.w}, rimColour);
    }
    renderer.SubmitScreenText(font, label.text, {p.x + 0.5f * p.z, textTop + 0.5f * textHeight}, textHeight,
                              glm::vec4(1.0f), {0.5f, 0.5f});
  }
}

}  // namespace engine
