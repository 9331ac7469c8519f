#pragma once
// Puts the screens into the game once per run: reads the screens' tuning, registers the popup
// templates, builds the HUD (with the home screen, the coin counter, the flying coins and the
// toast), brings a stored worn skin outside the catalogue back to none, and connects the level
// manager's calls for popups, the HUD and the coin flight to them. Call after the level
// manager exists (its editor data is read).
class CanvasController;

CanvasController* CreateScreens();
