#pragma once
// The reaction shared by the traps that kill with the trap-death sound.
class Man;

// PlaySoundDieTrap, then RemoveMan of `man` on the crowd (each skipped when absent).
void KillByTrap(Man& man);
