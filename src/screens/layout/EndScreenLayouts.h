#pragma once
// The panel templates of the end screens and the small popups around a level: the win screen
// (with its multiplier scale and swinging arrow), the lose screen, the continue pause and the
// free-coins offer. Registered under the panel resources path, loaded by PopupUI on first use.
struct ScreensTuning;

void RegisterEndScreenTemplates(const ScreensTuning& tuning);
