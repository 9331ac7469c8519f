#pragma once
// The level-file kinds of enemy crowds, lone figures, chasers, the neutral crowd and the diamond
// machine, and the crowd's encounter hooks they rely on. Call once at start-up, before any
// level file is read (registering again replaces, so a second call is harmless).
//
// Every entry has "kind", "distance" (along the track) and "offset" (sideways, + is right).
// Colours are a name of gameplay/colors.json ("blue", "vermillion" ...) or [r, g, b(, a)]; a
// crowd joins the player's only when the colours are exactly equal, so name them. Fields of each
// kind: their schemas in EnemyEntries.cpp (content/README.md shows the table made from them).
// The neutral crowd and the diamond machine stand only while a rewarded video can be shown.
void RegisterEnemyEntries();
