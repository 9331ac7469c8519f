#pragma once
// The panel template of the gift box: a title, a row of piggy banks (each with its open
// button, its video button, and the coin icon and amount shown once opened) and the next-level
// button. Registered under the panel resources path, loaded by PopupUI on first use.
struct GiftTuning;

void RegisterGiftTemplate(const GiftTuning& tuning);
