/*
 * Stretches the drain plug under an upward drag and, past a limit, pulls it out and moves the
 * scene on to its toy step. A press records where plug and finger start, each drag turns the
 * finger's rise into a stretch, and Pop sets out_ so that later drags do nothing. A release
 * springs the shapes back and arms the idle hint again.
 */
#include "game/rooms/bathroom/bathtub_plug.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/bathtub_scene.h"

namespace tw = engine::tween;
using Norvu::Module::Input::InputManager;

void BathtubPlug::CPlayEffect() {
    StartRoutine(GameSounds::EffectOneAtATime(kPullSound, _isPlayingEffect));
}

void BathtubPlug::OnPressedAdditional() {
    _posOrg = Owner().Position();
    _posPickOrg = InputManager::Instance().GetInputWorldPosition();
    if (BathtubScene* scene = BathtubScene::Instance())
        scene->KillNonTouchSequence();
}

void BathtubPlug::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    if (out_)
        return;
    // The plug stays in its hole; only its stretch follows the finger.
    Owner().SetPosition(_posOrg);
    const float y = InputManager::Instance().GetInputWorldPosition().y;
    // Downward movement clamps to 0, so the plug can stretch but not shrink. While k is below
    // kPopStretch, a k of 0.2 would make the plug 1.2 high; the knob, its child in the layout,
    // gets 1.1 on top of that, 1.32 in all.
    const float k = std::max((y - _posPickOrg.y) * kStretchPerUnit, 0.0f);
    if (k < kPopStretch) {
        Owner().SetLocalScale({1, 1 + k, 1});
        if (plug)
            plug->SetLocalScale({1, 1 + k * 0.5f, 1});
        CPlayEffect();
        return;
    }
    Pop();
}

void BathtubPlug::Pop() {
    out_ = true;
    Inactivate(false);
    Released(nullptr);
    GameSounds::StopEffect(kPullSound);
    GameSounds::Effect("bathroom_2_stopper_boom");
    GameSounds::Effect("bathroom_2_tub_flush_01");

    engine::TweenManager& m = GetEngine().Tweens();
    engine::Object& self = Owner();
    // Tweens already running on the plug, such as a release spring, would fight the fly-off, so
    // they go first.
    m.KillTarget(&self, false);
    tw::Scale(m, self, engine::Vec3{1, 1, 1}, 0.2f).SetEase(engine::Ease::OutBack);
    tw::MoveX(m, self, 7, 0.5f).SetEase(engine::Ease::Linear);
    tw::MoveY(m, self, 10, 0.5f).SetEase(engine::Ease::OutQuad);
    tw::Rotate(m, self, engine::Vec3{0, 0, -45}, 0.5f);

    // Stays 0 without a spiral, so the delayed call below still hides the plug and starts the toy
    // step.
    float length = 0;
    if (animSpiral) {
        animSpiral->Owner().SetActive(true);
        animSpiral->SetTimeScale(1);
        animSpiral->SetAnimation(0, "in", false);
        length = animSpiral->CurrentDuration(0);
    }
    engine::Ref<BathtubPlug> ref(this);
    tw::DelayedCall(m, length, [ref] {
        if (!ref)
            return;
        ref->Owner().SetActive(false);
        if (BathtubScene* scene = BathtubScene::Instance())
            scene->SetState(BathtubScene::State::Toy);
    });
}

void BathtubPlug::OnReleasedAdditional() {
    engine::TweenManager& m = GetEngine().Tweens();
    m.KillTarget(&Owner(), false);
    tw::Scale(m, Owner(), engine::Vec3{1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack, 3);
    if (plug) {
        m.KillTarget(plug.Get(), false);
        tw::Scale(m, *plug, engine::Vec3{1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack, 3);
    }
    if (BathtubScene* scene = BathtubScene::Instance())
        scene->SetNonTouchSequence();
}
