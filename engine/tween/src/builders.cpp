/*
 * Builds tweens that need no engine object: values driven through a getter and a setter, delayed
 * calls, intervals and empty sequences. The value builders adapt their type to the four floats of
 * Vals and go through Custom. Each builder takes a node from the manager's pool, fills it in and
 * returns a handle. The node is already a playing root by then, so the next Update advances it
 * without a start call, and no getter runs while building.
 */
#include "engine/tween/builders.h"

#include "engine/tween/src/core.h"

namespace engine::tween {

using detail::Node;
using detail::NodeKind;
using detail::Vals;

namespace {

Tween Custom(TweenManager& manager, std::function<Vals()> get, std::function<void(const Vals&)> set, Vals end,
             int components, float duration) {
    detail::TweenCore& core = detail::CoreOf(manager);
    const uint32_t index = core.NewNode(NodeKind::Value);
    Node& n = core.At(index);
    n.get = std::move(get);
    n.set = std::move(set);
    n.param = end;
    // Sets the lowest bits, one per component: 3 gives 8 - 1 = 7, so x, y and z are driven.
    n.mask = static_cast<uint8_t>((1 << components) - 1);
    n.duration = duration;
    return core.Handle(index);
}

}  // namespace

Tween ToFloat(TweenManager& manager, std::function<float()> get, std::function<void(float)> set, float end,
              float duration) {
    return Custom(
        manager, [get = std::move(get)] { return Vals{{get(), 0, 0, 0}}; },
        [set = std::move(set)](const Vals& v) { set(v.v[0]); }, Vals{{end, 0, 0, 0}}, 1, duration);
}

Tween ToVec2(TweenManager& manager, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
             float duration) {
    return Custom(
        manager,
        [get = std::move(get)] {
            const Vec2 v = get();
            return Vals{{v.x, v.y, 0, 0}};
        },
        [set = std::move(set)](const Vals& v) { set({v.v[0], v.v[1]}); }, Vals{{end.x, end.y, 0, 0}}, 2, duration);
}

Tween ToVec3(TweenManager& manager, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
             float duration) {
    return Custom(
        manager, [get = std::move(get)] { return detail::ToVals(get()); },
        [set = std::move(set)](const Vals& v) { set(detail::ToVec3(v)); }, detail::ToVals(end), 3, duration);
}

Tween ToColor(TweenManager& manager, std::function<Color()> get, std::function<void(Color)> set, Color end,
              float duration) {
    return Custom(
        manager,
        [get = std::move(get)] {
            const Color c = get();
            return Vals{{c.r, c.g, c.b, c.a}};
        },
        [set = std::move(set)](const Vals& v) { set({v.v[0], v.v[1], v.v[2], v.v[3]}); },
        Vals{{end.r, end.g, end.b, end.a}}, 4, duration);
}

Tween ToAlpha(TweenManager& manager, std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
              float duration) {
    // The setter needs the live colour too: the other channels are not this tween's.
    return Custom(
        manager, [get] { return Vals{{get().a, 0, 0, 0}}; },
        [get, set = std::move(set)](const Vals& v) {
            // Read again on each write. With a live colour of {1, 0, 0, 1} and a tween value of
            // 0.25, the setter gets {1, 0, 0, 0.25}.
            Color c = get();
            c.a = v.v[0];
            set(c);
        },
        Vals{{endAlpha, 0, 0, 0}}, 1, duration);
}

Tween DelayedCall(TweenManager& manager, float delay, std::function<void()> callback) {
    detail::TweenCore& core = detail::CoreOf(manager);
    const uint32_t index = core.NewNode(NodeKind::Call);
    Node& n = core.At(index);
    n.call = std::move(callback);
    // A negative delay becomes 0, so the wait is already over when Advance first tests it.
    n.delay = delay > 0 ? delay : 0;
    return core.Handle(index);
}

Tween Interval(TweenManager& manager, float duration) {
    detail::TweenCore& core = detail::CoreOf(manager);
    const uint32_t index = core.NewNode(NodeKind::Interval);
    // Stored unchecked; LoopLength counts a zero or negative duration as 0.
    core.At(index).duration = duration;
    return core.Handle(index);
}

Tween Sequence(TweenManager& manager) {
    detail::TweenCore& core = detail::CoreOf(manager);
    // Starts with no items and zero length; NewNode gives it linear easing whatever the manager's
    // default is.
    return core.Handle(core.NewNode(NodeKind::Sequence));
}

}  // namespace engine::tween
