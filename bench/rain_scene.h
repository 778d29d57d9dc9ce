// The anchor rain scene, shared by its wrapped and bare forms: a 16-triangle
// kinematic target turning at 0.5 rad/s in the middle of 320 x 480; 300 bullet
// balls of radius 7.5, five spawned a frame from the top and respawned at the
// top when below y 500; a particle emitter of 1,000 a second; 900 frames.
#pragma once

#include <cmath>
#include <numbers>

namespace nz::bench::rain {

constexpr int kBalls = 300;
constexpr int kSpawnPerFrame = 5;
constexpr int kFrames = 900;
constexpr double kRadius = 7.5;         // points
constexpr double kDensity = 0.8;
constexpr double kBounce = 0.5;
constexpr double kFriction = 0.2;
constexpr double kLinearDamping = 0.3;
constexpr double kAngularDamping = 0.8;
constexpr double kTurnRadiansPerSecond = 0.5;
constexpr double kTargetRadius = 60;    // points
constexpr int kTargetParts = 16;
constexpr double kRespawnBelow = 500;   // points

// The i-th point of the target's rim, points from its centre.
inline double rimX(int i) { return kTargetRadius * std::cos(2 * std::numbers::pi * i / kTargetParts); }
inline double rimY(int i) { return kTargetRadius * std::sin(2 * std::numbers::pi * i / kTargetParts); }

// Where the n-th spawn (or respawn) enters: spread over the top, above the screen.
inline double spawnX(int n) { return 10 + (n * 37 % 300); }
inline double spawnY(int n) { return -10 - (n % 3) * 8; }

}  // namespace nz::bench::rain
