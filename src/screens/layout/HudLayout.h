#pragma once
// Builds the long-lived screen layer once per run: the HUD canvas with CanvasController and
// PopUpHome on it (top bar: settings, shop, coin counter; level label, level strip and progress;
// timed-reward button; drag hint; bottom bar: income and runner upgrades), the canvas of the
// flying coins above every popup, and the toast on top. All of it survives scene loads.
struct ScreensTuning;
class CanvasController;

CanvasController* BuildHud(const ScreensTuning& tuning);
