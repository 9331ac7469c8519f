#pragma once
// The kinds of pooled level effect. Only one exists: the burst where a crowd member dies.
enum class TypeEff { ManDie = 0 };
