#pragma once

#include <cstdint>

namespace ui {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// The shape of an animation's progress: the fraction of the change shown at a fraction
// t (0...1) of its duration.
double applyCurve(AnimationCurve curve, double t);

// Options of a block animation or transition, combinable with |.
enum class AnimationOptions : std::uint32_t {
    None = 0,
    AllowUserInteraction = 1u << 1,
    BeginFromCurrentState = 1u << 2,
    CurveEaseInOut = 0,
    CurveEaseIn = 1u << 16,
    CurveEaseOut = 2u << 16,
    CurveLinear = 3u << 16,
    TransitionNone = 0,
    TransitionFlipFromLeft = 1u << 20,
    TransitionFlipFromRight = 2u << 20,
    TransitionCurlUp = 3u << 20,
    TransitionCurlDown = 4u << 20,
    TransitionCrossDissolve = 5u << 20,
    TransitionFlipFromTop = 6u << 20,
    TransitionFlipFromBottom = 7u << 20,
};

constexpr AnimationOptions operator|(AnimationOptions a, AnimationOptions b) {
    return static_cast<AnimationOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasOption(AnimationOptions options, AnimationOptions flag) {
    return (static_cast<std::uint32_t>(options) & static_cast<std::uint32_t>(flag)) != 0;
}
constexpr AnimationCurve curveOf(AnimationOptions options) {
    return static_cast<AnimationCurve>((static_cast<std::uint32_t>(options) >> 16) & 0xF);
}

// The transition kinds a view transition can draw.
enum class TransitionKind { None, FlipFromLeft, FlipFromRight, CurlUp, CurlDown, CrossDissolve, FlipFromTop, FlipFromBottom };

constexpr TransitionKind transitionOf(AnimationOptions options) {
    return static_cast<TransitionKind>((static_cast<std::uint32_t>(options) >> 20) & 0xF);
}

}  // namespace ui
