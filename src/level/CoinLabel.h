#pragma once
// The HUD coin label as level objects preview a credit on it.
#include <string>

// Adds `amount` to the HUD coin label, which shows the balance as a plain decimal integer. A
// label that does not read as one is left as it is, with a warning naming `who`: the display
// only previews the credit made when the level is won. Nothing happens without a coin counter.
void RaiseDiamondLabel(int amount, const std::string& who);
