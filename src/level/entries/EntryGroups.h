#pragma once
// The groups of kinds that RegisterLevelObjectEntries registers.
void RegisterGateEntries();
void RegisterTrapEntries();
