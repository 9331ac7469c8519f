#pragma once
// The level-file kinds of gates, diamonds, colour gates and traps. Call once at start-up, before
// any level file is read (the registries are global; registering again replaces, so a second
// call is harmless). Thread-safe.
//
// Every entry has "kind", "distance" (along the track) and "offset" (sideways, + is right), and
// may have "typeActiveTrap": "OneActive" (default: reacts to the first member only) or
// "AllawaysActive" (reacts to every member). Each kind declares its own fields once, in its schema
// in GateEntries.cpp or TrapEntries.cpp; content/README.md shows the tables made from them.
void RegisterLevelObjectEntries();
