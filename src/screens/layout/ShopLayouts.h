#pragma once
// The panel templates of the skin shop, the skin trial and the skin reward, and the shop's
// preview rig.
#include <memory>

#include "platform/render/RenderTexture.h"

class CharacterRawImg;
struct DataShopSkin;

// Registers the templates; the shop shows `preview`, the picture its preview camera draws.
void RegisterShopTemplates(std::shared_ptr<engine::RenderTexture> preview);

// The preview (a root object that survives scene loads): its camera template drawing into
// `preview`, the member model template on the offscreen layer, and the model's place in front
// of the camera. Left inactive: the shop switches it on while it shows.
CharacterRawImg* BuildCharacterRawImg(const DataShopSkin& catalogue, std::shared_ptr<engine::RenderTexture> preview);
