#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class InOutObject;
class KidsShelfDuck;
class RenderingObject;
class SketchBookObject;

/// What the spray and the glue share: they slide in and out of the popup, send the guide hand
/// away at their first press and check their surface every 0.5 s once switched on.
class ShelfRepairTool : public CommonControlObject {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kCheckSeconds = 0.5f;

    /// Texture pixels added to its scaled position to give the painted point.
    engine::Vec2 offset{};
    engine::Ref<RenderingObject> _rendering;
    engine::Ref<InOutObject> _inOut;
    bool _isFirst = true;

    void StartAdditional() override;
    /// Base (input on), then the clear check starts.
    void Activate() override;
    /// The slide in (0.5 s, OutBack).
    engine::Tween MoveIn();

protected:
    /// The first press sends the guide hand away.
    void FirstPress();
    /// The slide out after `sound` (0.5 s, InBack).
    engine::Tween SlideOut(const char* sound);
    /// True when its surface is clear; then it starts its finish.
    virtual bool CheckClear() = 0;
    /// One run of `animation` with `sound` (one copy alive at a time), then "idle"; `busy` is
    /// set meanwhile, so further changes start no second puff; `during` (may be empty) is told
    /// when the puff starts and ends.
    engine::Routine CPuff(std::string animation, std::string sound, bool& busy,
                          std::function<void(bool)> during);

private:
    engine::Routine CCheck();
};

/// The spray of the duck popup: dragged over the dirty duck, it paints the clean picture, with
/// one puff per animation length while it changes pixels.
class KidsShelfSpray : public ShelfRepairTool {
public:
    engine::Ref<KidsShelfDuck> duck;
    bool _isSpraying = false;

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;
    /// The disappear sound, then the slide out.
    engine::Tween MoveOut();

protected:
    bool CheckClear() override;
};

/// The glue of the book popup: dragged over the tear, it paints the mended page; once clear,
/// the rest fills in, the tear fades and the popup closes.
class KidsShelfGlue : public ShelfRepairTool {
public:
    static constexpr float kHeldRate = 10;
    static constexpr float kGlueRate = 15;
    static constexpr float kTearFadeSeconds = 1;

    engine::Ref<SketchBookObject> sketch;
    engine::Ref<engine::SpriteRenderer> spriteRip;
    bool _isGlue = false;
    engine::Quat _rotation{};
    /// [0] while held, [1] while gluing.
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;
    /// The disappear sound, then the slide out.
    engine::Tween MoveOut();

protected:
    bool CheckClear() override;

private:
    void SetRate(size_t system, float rate);
};
