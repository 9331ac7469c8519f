#pragma once
// How an enemy crowd meets the player: as one body (a join, or a crowd fight) or by sending
// each of its members after the player.
enum class TypeCrowedMan { Crowed = 0, Single = 1 };
