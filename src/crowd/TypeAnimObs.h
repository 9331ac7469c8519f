#pragma once
// An animation a boss is asked to play.
enum class TypeAnimObs { Idle = 0, Fight = 1, Death = 2, Happy = 3, Run = 4, Join = 5 };
