// The lifetime of a level or of one of its parts, as the callbacks it hands
// out see it: a callback wrapped by guard() does nothing once its owner has
// ended, so a late touch, timer or tween on an object that outlives it is
// harmless.
#pragma once

#include <memory>
#include <utility>

namespace nz::game {

class Lifetime {
public:
    Lifetime() = default;
    ~Lifetime() { end(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    // From now on every guarded callback does nothing; an owner calls it
    // first in its destructor when its members must not be reached meanwhile.
    void end() { *alive_ = false; }

    // `fn` wrapped so that it does nothing, and returns a default value, once
    // this lifetime has ended.
    template <class F>
    auto guard(F fn) const {
        return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](auto&&... args) {
            auto a = alive.lock();
            if (!a || !*a) return decltype(fn(std::forward<decltype(args)>(args)...))();
            return fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nz::game
