// The game's one random generator, seeded once at start-up with the run's
// seed (the wall clock in whole seconds in a window); every random choice of
// the game draws from it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace nz::foundation {

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    // A real number in [0, 1).
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    // A real number in [lo, hi).
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
    // A whole number from lo to hi, both included (hi >= lo).
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    // Puts the entries of `list` in a random order.
    template <class T>
    void shuffle(std::vector<T>& list) {
        std::shuffle(list.begin(), list.end(), engine_);
    }

    std::mt19937_64& engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

}  // namespace nz::foundation
