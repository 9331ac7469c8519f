#pragma once
// What a follower does when its distance runs past either end of a path.

namespace engine {

// The numbers are the ones level files store.
enum class EndOfPathInstruction {
  Loop = 0,     // wrap around: distance modulo the length (an open path jumps back to its start)
  Reverse = 1,  // ping-pong: out to the end, back to the start, and so on
  Stop = 2,     // clamp to [0, length]
};

// Maps any travelled distance onto [0, length] by the instruction. A length of 0 or less gives 0;
// NaN gives 0; an infinite distance clamps under Stop and gives 0 under Loop and Reverse (it has
// no phase). One fmod at most.
float DistanceOnPath(float distance, float length, EndOfPathInstruction instruction);

}  // namespace engine
