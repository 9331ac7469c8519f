#pragma once
// The level-file kinds of the bosses and the stairs. Call once at start-up, before any level
// file is read (registering again replaces, so a second call is harmless).
//
// Every entry has "kind", "distance" (along the track) and "offset" (sideways, + is right).
// Colours are a name of gameplay/colors.json or [r, g, b(, a)]; the mid-level boss adds members
// instead of killing them only when its colour equals the crowd's exactly, so name them.
// Fields of each kind: their schemas in BossEntries.cpp (content/README.md shows the table made
// from them).
void RegisterBossEntries();
