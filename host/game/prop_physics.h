// The game's physics props move on the simulated clock: ballistic flight under gravity until
// the world's brushes stop them; then they rest, asleep, on what they landed on.
#pragma once

namespace simhost {

// Gravity as the games set sv_gravity, in units per second squared.
constexpr float kGravity = 800.0f;

// Moves every awake physics prop by one step of `seconds`.
void StepPhysicsProps(float seconds);

}  // namespace simhost
