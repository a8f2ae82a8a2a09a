#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class BoardDoodle;
class InOutObject;
class RenderingObject;

/// The eraser: dragged over the board it wipes the doodle, with chalk dust while held; from the
/// scene's start it looks every 0.5 s whether the doodle is clear and then starts the markers.
class BoardEraser : public CommonControlObject {
public:
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr float kDustRate = 10;

    engine::Ref<InOutObject> _inOut;
    /// A skeleton with "erase" and "idle".
    engine::Ref<RenderingObject> _rendering;
    bool _isFirst = true;
    engine::Ref<BoardDoodle> mask;
    /// Where the wiping pad sits from the eraser's position, in pixels.
    engine::Vec2 offset{};
    /// The chalk dust, rate 0 at rest.
    engine::Ref<engine::ParticleSystem> particle;
    bool _isShowingParticle = false;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

    /// The appear sound, then the slide in (0.5 s).
    engine::Tween MoveIn();
    /// The disappear sound, then the slide out.
    engine::Tween MoveOut();
    /// A clear doodle: the eraser is let go and off, the doodle fades out over 1 s; true.
    bool CheckDone();
    /// Checks every 0.5 s from the start until the doodle is clear, then the markers' step.
    engine::Routine CCheckDone();
    /// The dust and its sound start, once until the release.
    engine::Routine ShowParticle();
    /// The doodle's fade (tests).
    engine::Tween DoodleFade() const { return doodleFade_; }

protected:
    void OnFrame() override;

private:
    engine::Tween doodleFade_;
};
