/*
 * Runs the bathtub activity as a chain of steps: the towel on the floor, the drain plug, the toys
 * and the ending. SetState stores the step, stops the idle hint and builds a tween sequence that
 * moves the camera and shows or hides things. Before the ending, each sequence closes with a
 * callback that turns input on and arms the hint. The plug starts the toy step and the basket the
 * ending, both through SetState. Callbacks that use the scene hold a Ref and test it, since they
 * may run after it is gone.
 */
#include "game/rooms/bathroom/bathtub_scene.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/bathtub_mop.h"
#include "game/rooms/bathroom/bathtub_toy.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using engine::Vec3;
using GameSounds::Effect;
using GameSounds::RowSound;
using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

void BathtubScene::BeforeFade() {
    SceneMNG::BeforeFade();
    if (mop)
        mop->Inactivate(false);
}

void BathtubScene::AfterFade() {
    SceneMNG::AfterFade();
    SetState(State::Mop);
    AnalyticsManager::Instance().ContentsClick(kContentKey);
}

void BathtubScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void BathtubScene::SkipScene(const std::string& scene) {
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

// Hides the arrow as well in the drain step, because killing the hint midway skips the callback
// that would have hidden it.
void BathtubScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    if (_state == State::Drain && guideArrow)
        guideArrow->SetActive(false);
}

// Appends the current step's hint to nonTouchSequence after the base call. A break still adds
// HintAgain at the end, even when the mop or arrow is missing; a return leaves it out, as in the
// finish step or once no toy is left in listToy.
void BathtubScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    engine::Ref<BathtubScene> self(this);
    engine::TweenManager& m = GetEngine().Tweens();
    switch (_state) {
        case State::Mop:
            nonTouchSequence.AppendCallback([] { Effect("bathroom_2_towel_guide"); });
            if (mop)
                nonTouchSequence.Append(CommonOwn::NontouchScale(mop->Owner()));
            break;
        case State::Drain: {
            if (!guideArrow)
                break;
            engine::Object& arrow = *guideArrow;
            // Each rise starts from the anchor's origin; without this reset the second move would
            // start where the first ended and show nothing.
            auto toStart = [self] {
                if (self && self->guideArrow) {
                    self->guideArrow->SetLocalPosition({0, 0, 0});
                    self->guideArrow->SetActive(true);
                }
            };
            nonTouchSequence.AppendCallback([toStart] {
                Effect("bathroom_2_plunger_arrow");
                toStart();
            });
            nonTouchSequence.Append(tw::LocalMoveY(m, arrow, kArrowRise, 1));
            nonTouchSequence.AppendCallback(toStart);
            nonTouchSequence.Append(tw::LocalMoveY(m, arrow, kArrowRise, 1));
            nonTouchSequence.AppendCallback([self] {
                if (self && self->guideArrow)
                    self->guideArrow->SetActive(false);
            });
            break;
        }
        case State::Toy: {
            if (listToy.empty())
                return;
            // listToy loses each toy that is dropped in the basket, so the pick falls on one still
            // to be put away.
            const auto toy = CommonOwn::GetRandomOne(listToy);
            nonTouchSequence.AppendCallback([] { Effect("bathroom_2_toys_guide"); });
            if (*toy)
                nonTouchSequence.Append(CommonOwn::NontouchScale((*toy)->Owner()));
            break;
        }
        case State::Finish:
            return;
        default:
            throw std::out_of_range("state");
    }
    nonTouchSequence.AppendCallback(HintAgain());
}

// Checks the value before touching anything, so a bad state throws with the old step still in
// place. _state is set before the step is built because the hint code reads it, and the running
// hint is killed so it can't play on into the new step.
void BathtubScene::SetState(State state) {
    switch (state) {
        case State::Mop:
        case State::Drain:
        case State::Toy:
        case State::Finish:
            break;
        default:
            throw std::out_of_range("state");
    }
    _state = state;
    KillNonTouchSequence();
    switch (state) {
        case State::Mop:
            stepSequence_ = MopStep();
            break;
        case State::Drain:
            // Its release re-arms a hint; the step's sequence kills it first.
            if (mop)
                mop->Inactivate(true);
            stepSequence_ = DrainStep();
            break;
        case State::Toy:
            stepSequence_ = ToyStep();
            break;
        case State::Finish:
            stepSequence_ = FinishStep();
            break;
    }
}

// Gives null both for an index past the end and for an entry that is empty.
engine::Object* BathtubScene::Particle(size_t index) const {
    return index < particles.size() ? particles[index].Get() : nullptr;
}

engine::Tween BathtubScene::CameraToY(float y) {
    engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(GetEngine());
    // Without a camera a one-second wait stands in for the one-second move, so the later parts of
    // the step keep their timing.
    if (camera == nullptr)
        return tw::Interval(GetEngine().Tweens(), 1);
    return tw::MoveY(GetEngine().Tweens(), camera->Owner(), y, 1).SetEase(engine::Ease::Linear);
}

engine::Tween BathtubScene::MopStep() {
    engine::Ref<BathtubScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("bathroom_2_look_down"); });
    seq.Append(CameraToY(kCameraFloorY));
    seq.AppendInterval(0.5f);
    if (mop)
        seq.Append(mop->Show());
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->mop)
            self->mop->Activate();
        RowSound("narr_clean_28");
        ScreenEffectManager::Instance().SetTouchable(false);
        self->SetNonTouchSequence();
    });
    return seq;
}

// Puts the towel away, plays the floor effect and opens the drain popup. The plug's input is
// switched on in the last callback, once the opening tween is done.
engine::Tween BathtubScene::DrainStep() {
    engine::Ref<BathtubScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([self] {
        if (self)
            self->KillNonTouchSequence();
    });
    seq.AppendInterval(0.5f);
    if (mop)
        seq.Append(mop->Hide());
    seq.AppendCallback([self] {
        RowSound("bathroom_2_particle_01");
        if (self)
            activity_kit::CopyAt(self->Particle(0), kFloorDonePosition);
    });
    seq.AppendInterval(3);
    seq.AppendCallback([] { Effect("bathroom_2_look_up"); });
    seq.Append(CameraToY(kCameraTubY));
    if (popup)
        seq.Append(popup->Open());
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->inputPlug)
            self->inputPlug->SetEnabled(true);
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween BathtubScene::ToyStep() {
    engine::Ref<BathtubScene> self(this);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(m);
    if (popup)
        seq.Append(popup->Close());
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->parentToy)
            self->parentToy->SetActive(true);
        self->SetToyPosition();
        engine::TweenManager& tweens = self->GetEngine().Tweens();
        // The sink target is taken from the placed position, so this must follow SetToyPosition.
        for (const auto& toy : self->listToy)
            if (toy)
                tw::MoveY(tweens, toy->Owner(), toy->Owner().Position().y - kToySink, 2);
        Effect("bathroom_2_tub_flush_02");
        if (self->animWaterTub) {
            self->animWaterTub->SetTimeScale(1);
            self->animWaterTub->SetAnimation(0, "in", false);
        }
    });
    // Longer than the 2 s sink, so the toys have settled before the basket rises.
    seq.AppendInterval(2.67f);
    seq.AppendCallback([self] {
        if (self && self->basket)
            self->basket->Owner().SetActive(true);
        Effect("bathroom_2_basket_appear");
    });
    if (basket)
        seq.Append(CommonOwn::InOutVertical(basket->Owner(), true, kBasketRise));
    seq.AppendCallback([self] {
        if (!self)
            return;
        RowSound("narr_clean_29");
        for (const auto& toy : self->listToy)
            if (toy)
                toy->Activate();
        self->SetNonTouchSequence();
    });
    return seq;
}

// The toys leave with the basket, since PutItem made them its children.
engine::Tween BathtubScene::FinishStep() {
    engine::Ref<BathtubScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    seq.AppendCallback([] { Effect("bathroom_2_basket_disappear"); });
    if (basket)
        seq.Append(CommonOwn::InOutVertical(basket->Owner(), false, kBasketRise));
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        RowSound("bathroom_2_tami_praise");
        RowSound("bathroom_2_particle_03");
        if (self)
            activity_kit::CopyAt(self->Particle(2), kFinishPosition);
    });
    seq.AppendInterval(3.5f);
    seq.AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
    return seq;
}

// Places one toy on each water slot from slot 1 on; slot i uses entry i - 1 of both lists. A
// missing entry is logged and ends the loop, so later toys stay as they are. Nothing happens
// without the water animation.
void BathtubScene::SetToyPosition() {
    if (!animWaterTub)
        return;
    const engine::SkeletonData& data = animWaterTub->Data();
    const int slots = static_cast<int>(data.slots.size());
    for (int i = 1; i < slots; ++i) {
        const size_t k = static_cast<size_t>(i - 1);
        if (k >= listToy.size() || k >= listOffset.size() || !listToy[k]) {
            engine::LogError("bathtub: listToy or listOffset has no entry for the water's slot " +
                             std::to_string(i));
            return;
        }
        const engine::SkeletonData::Bone& bone = data.bones[static_cast<size_t>(data.slots[i].bone)];
        const float a = bone.rotation;
        // A bone without a world position counts as the origin.
        const Vec3 p{animWaterTub->BoneWorldPosition(bone.name).value_or(engine::Vec2{}), 0};
        const float rad = a * 3.14159265f / 180.0f;
        // The up direction turned by the bone's rotation in degrees: 0 gives (0, 1) and 90 gives
        // (-1, 0), so an offset of 0.4 moves the toy 0.4 up or 0.4 to the left.
        const Vec3 up{-std::sin(rad), std::cos(rad), 0};
        BathtubToy& toy = *listToy[k];
        toy.Owner().SetPosition(p + up * listOffset[k]);
        toy.Owner().SetEuler({0, 0, a});
        toy.Init();
        // Must follow SetPosition, since it saves the current position as the one a missed drop
        // flies back to.
        toy.SetPositionOriginal();
        toy.Inactivate(false);
    }
}
