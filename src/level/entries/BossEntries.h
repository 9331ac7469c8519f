#pragma once
// The level-file kinds of the bosses and the stairs. Call once at start-up, before any level
// file is read (registering again replaces, so a second call is harmless).
//
// Every entry has "kind", "distance" (along the track) and "offset" (sideways, + is right).
// Colours are a name of gameplay/colors.json or [r, g, b(, a)]; the mid-level boss adds members
// instead of killing them only when its colour equals the crowd's exactly, so name them.
// Fields of each kind, with their defaults:
//   boss       "health": 10 (0..10000), "colorBoss": "reddish_purple", "radiuDistance": 3
//              (0..100; the crowd charges at twice this distance from the boss), "typeActiveTrap":
//              "AllawaysActive"
//   finalBoss  "health": 10 (0..10000; the giant must be formed from more members),
//              "colorBoss": "reddish_purple", "radiuDistance": 4 (0..100; how close the crowd's
//              front comes before it merges), "cameraPoint": [10, 6, -6] (where the camera
//              watches the fight from, relative to the boss, each coordinate -50..50)
//   stairs     "yHeight": 1 (0..20; members jump between yHeight - 0.5 and yHeight + 1.8),
//              "duration": 2 (seconds of the jump, 0.1..10), "width": the track's (0.5..the
//              track's), "depth": 2 (0.5..20), "steps": 3 (1..10), "typeActiveTrap":
//              "AllawaysActive"
void RegisterBossEntries();
