#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

/// What the shelf's two repair popups share: they scale open over a dimmed shelf with their
/// tool and the guide hand sliding in, and close by themselves once the repair is done.
class KidsShelfPopup : public engine::Component {
public:
    static constexpr float kScaleSeconds = 0.5f;
    static constexpr float kBackgroundAlpha = 0.35f;

    /// Whether it is open (its object active).
    bool IsOpen() const;
    /// The running opening or closing (tests).
    engine::Tween Running() const { return running_; }

protected:
    /// Shown at scale 0; the open sound, the scale up with the dimming, 0.5 s, the tool's
    /// appear sound, the tool and the hand slide in, then the tool is switched on and the
    /// shelf's hint re-armed.
    engine::Tween OpenWith(engine::SpriteRenderer* bg, const std::string& openKey,
                           const std::string& appearKey, bool duckTool);
    /// The close sound and the scale down with the dimming gone, then hidden, the shelf's
    /// check, its hint re-armed and both baskets on.
    void AppendScaleOut(engine::Tween& seq, engine::SpriteRenderer* bg, const std::string& closeKey);
    /// The repair-done burst and its sound.
    static void RepairBurst();

    engine::Tween running_;
};

/// The popup in which the rubber duck is sprayed clean.
class KidsShelfPopupDuck : public KidsShelfPopup {
public:
    static constexpr float kCloseWait = 0.5f;
    static constexpr float kBurstWait = 2.5f;

    engine::Ref<engine::SpriteRenderer> bg;

    /// The shelf's hint stops, both baskets go off, and the popup opens; the caller appends.
    engine::Tween Open();
    /// The spray leaves, the burst, then the popup closes (4.5 s in all).
    engine::Tween Close();
};

/// The popup in which the torn book is glued.
class KidsShelfPopupBook : public KidsShelfPopup {
public:
    static constexpr float kBurstWait = 2.5f;

    engine::Ref<engine::SpriteRenderer> _bg;

    /// The shelf's hint stops and the popup opens with the glue (the baskets are already off);
    /// the caller appends.
    engine::Tween Open();
    /// The burst, then the popup closes (3 s in all).
    engine::Tween Close();
};
