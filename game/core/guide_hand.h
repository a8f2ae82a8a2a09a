#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/tween/tween.h"

/// Where a guide hand stands for one target: its picture's centre, whether the picture is
/// mirrored, and where it waits out of view (straight below or above its place).
struct HandPlacement {
    engine::Vec3 position{};
    bool flipX = false;
    bool flipY = false;
    engine::Vec3 away{};
};

/// Places a hand picture of `size` whose fingertip sits at `fingertip` from its centre in the
/// unmirrored picture (the hands point up) so that the fingertip touches `target` and the whole
/// picture stays `margin` inside `view`. Mirrored top to bottom when it would leave the bottom,
/// left to right when that keeps it in; shifted into the view as the last resort, so the
/// fingertip then stops as near the target as the view allows. `away` keeps the picture off the
/// view's edge it is nearest to vertically.
HandPlacement PlaceGuideHand(engine::Vec2 target, engine::Rect view, engine::Vec2 size,
                             engine::Vec2 fingertip, float margin);

/// The lead character's guide hand, on an object with a sprite renderer: aimed at a tool's
/// point in the main camera's view, it slides in together with the tool and out at the tool's
/// first press. Every slide completes the hand's running motions first.
class GuideHand : public engine::Component {
public:
    /// The fingertip from the picture's centre in the unmirrored picture, world units.
    engine::Vec2 fingertip{0, 0.7f};
    /// Space kept between the picture and the view's edges, world units.
    float margin = 0.15f;

    /// The hand on `hand`; null without one.
    static GuideHand* Of(const engine::Ref<engine::Object>& hand);

    /// Aims at `target` in the main camera's view now (or in `view`): the picture is mirrored as
    /// placed and the hand waits at its away point.
    void Aim(engine::Vec2 target);
    void Aim(engine::Vec2 target, engine::Rect view);
    /// Slides to its place, ease OutBack.
    engine::Tween In(float duration = 0.5f);
    /// Slides to its away point, ease InBack.
    engine::Tween Out(float duration = 0.5f);
    const HandPlacement& Placement() const { return placement_; }

private:
    engine::Tween SlideTo(engine::Vec3 to, float duration, engine::Ease ease);

    HandPlacement placement_;
};
