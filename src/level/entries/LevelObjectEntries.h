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
//   saw         path fields, "radius": 0.8, spin [0, 0, 360]
//   rollBlock   path fields, "radius": 0.6, "length": 3, spin [-240, 0, 0]
//   spinner     path fields, "length": 5, spin [0, 120, 0]
//   activeInDistance  path fields ("path" required), "activateAt": track distance of the mark
//               the crowd must pass (required), "delay": 0, "look": "saw" | "rollBlock" |
//               "spinner", "size": that look's radius or length
//   hammer      "height": 3.5, "amplitude": 60 (degrees), "period": 1.6 (s), "phase": 0 (0..1)
//   knife       "delay": 0.2 (s), "period": 1.2 (s), "width": 2
//   thorns      "width": 3, "depth": 2
//   thorn       "radius": 0.25, "height": 0.7
//   hole        "radius": 1.2
//   sortMan     "width": the track's width
// Path fields: "path": [[x, y, z], ...] control points relative to the trap's place (x right,
// y up, z along the track; at least 2; none: the trap only spins), "closed": false,
// "endOfPathInstruction": "Loop" | "Reverse" | "Stop", "speed": 5, "rotation": [x, y, z]
// degrees per second, "space": "Self" | "World".
void RegisterLevelObjectEntries();
