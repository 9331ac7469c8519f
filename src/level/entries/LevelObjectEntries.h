#pragma once
// The level-file kinds of gates, diamonds, colour gates and traps. Call once at start-up, before
// any level file is read (the registries are global; registering again replaces, so a second
// call is harmless). Thread-safe.
//
// Every entry has "kind", "distance" (along the track) and "offset" (sideways, + is right), and
// may have "typeActiveTrap": "OneActive" (default: reacts to the first member only) or
// "AllawaysActive" (reacts to every member). Fields of each kind, with their defaults:
//   gate        "typePort": "Plus" | "Apart" | "Multi" | "Divide", "value": whole number
//               (Plus/Apart -10000..10000, Multi/Divide -100..100), "width" (default `gate.loneWidth`)
//   gatePair    "portIncre", "portDicre": { "typePort", "value" } each, "increSide": "left" |
//               "right" (where portIncre stands), "width": the track's width (both gates)
//   diamond     "height": 0.8
//   colorGate   "color": a name of gameplay/colors.json or [r, g, b(, a)], "width" (default `gate.loneWidth`)
//   colorGates  "colors": 2 to 4 colours (left to right), "width": the track's width
// The traps (saw, rollBlock, spinner, activeInDistance, hammer, knife, thorns, thorn, hole,
// sortMan) each declare their fields once, in their schema in TrapEntries.cpp; content/README.md
// shows the table made from those schemas.
void RegisterLevelObjectEntries();
