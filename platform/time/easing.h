// Easing curves for tweens: each maps progress u in 0..1 to 0..1 (overshooting
// curves leave that range in between), with f(0) = 0 and f(1) = 1.
#pragma once

namespace nz::platform::time {

enum class Easing {
    Linear,
    InQuad, OutQuad, InOutQuad, OutInQuad,
    InCubic, OutCubic, InOutCubic, OutInCubic,
    InQuart, OutQuart, InOutQuart, OutInQuart,
    InQuint, OutQuint, InOutQuint, OutInQuint,
    InSine, OutSine, InOutSine, OutInSine,
    InExpo, OutExpo, InOutExpo, OutInExpo,
    InCirc, OutCirc, InOutCirc, OutInCirc,
    InBack, OutBack, InOutBack, OutInBack,
    InElastic, OutElastic, InOutElastic, OutInElastic,
    InBounce, OutBounce, InOutBounce, OutInBounce,
};

double ease(Easing curve, double u);

}  // namespace nz::platform::time
