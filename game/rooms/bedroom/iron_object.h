#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/common_object.h"

class IronCloth;
class InOutObject;
class RenderingObject;

/// The iron: dragged over the current cloth it presses the wrinkles flat (with steam while
/// held). Every half second it checks the cloth; once smooth it lets go of the finger and
/// glides to its parking place, where the child picks it up for the next cloth.
class IronObject : public CommonControlObject {
public:
    static constexpr engine::Vec3 kParking{5, 0.54f, 0};
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr float kSteamRate = 8;

    engine::Ref<RenderingObject> _rendering;
    engine::Ref<InOutObject> _inOut;
    /// The cloth being ironed; none until the first step has brought the iron in.
    engine::Ref<IronCloth> cloth;
    /// Texture pixels from the iron's origin to the point of the soleplate that presses.
    engine::Vec2 offset{};
    engine::Ref<engine::ParticleSystem> particleSteam;

    /// The appear sound, then the 0.5 s slide in.
    engine::Tween MoveIn();
    /// The disappear sound, then the slide out.
    engine::Tween MoveOut();
    /// Input on and a new check routine.
    void Activate() override;
    /// The finished cloth's sparkle, then the scene's cloth change.
    void DoNext();

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

private:
    engine::Routine CCheckDone();
};
