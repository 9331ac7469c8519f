#pragma once
// An animation a crowd member is asked to play. Ordinary members know Run and Idle; the giant
// also knows Fight, Happy and Dead.
enum class TypeAnimLitte { Run = 0, Idle = 1, Arm = 2, Fly = 3, Fight = 4, Happy = 5, Dead = 6 };
