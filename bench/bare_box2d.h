// Yardsticks for the benchmarks: scenes built in plain Box2D with no display
// objects, so the physics wrapper's cost can be measured against them.
#pragma once

#include <memory>

namespace nz::bench {

// `balls` bullet circles of radius 4 points in rows above a kinematic body of
// a 4 x 4 grid of 30-point squares at (160, 240); gravity (0, 9.8).
class BareBulletScene {
public:
    explicit BareBulletScene(int balls);
    ~BareBulletScene();
    BareBulletScene(const BareBulletScene&) = delete;
    BareBulletScene& operator=(const BareBulletScene&) = delete;

    void step();  // one 1/60 s step with the world's iterations
    int contacts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The rain scene of rain_scene.h: the turning target and the falling balls,
// spawned and respawned as the wrapped scene does it.
class BareRainScene {
public:
    BareRainScene();
    ~BareRainScene();
    BareRainScene(const BareRainScene&) = delete;
    BareRainScene& operator=(const BareRainScene&) = delete;

    void respawn();  // spawns and respawns, as the wrapped scene does before its step
    void step();
    int balls() const;
    // Where the i-th ball made is, in content points.
    double ballX(int i) const;
    double ballY(int i) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nz::bench
