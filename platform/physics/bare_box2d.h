// A yardstick for benchmarks: the falling-bullets scene built in plain Box2D
// with no display objects, so the wrapper's cost can be measured against it.
#pragma once

#include <memory>

namespace nz::platform::physics {

class BareBulletScene {
public:
    // `balls` bullet circles of radius 4 points in rows above a kinematic body
    // of a 4 x 4 grid of 30-point squares at (160, 240); gravity (0, 9.8).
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

}  // namespace nz::platform::physics
