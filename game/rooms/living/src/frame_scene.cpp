/*
 * Controls the photo frame activity as three steps, Pincette, Photo and Glass, followed by an
 * ending. SetState stops the old hint and builds one tween sequence per step; its last callback
 * opens the step to the child and arms the idle hint. The tools drive progress: the full bin asks
 * for Photo, a placed photo asks for Glass, and a placed pane calls FinishGlassNew, which
 * celebrates and clears the activity. Callbacks hold a checked reference to the scene, as they run
 * later than the code that builds them.
 */
#include "game/rooms/living/frame_scene.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/guide_hand.h"
#include "game/rooms/living/frame_pincette.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using engine::Vec3;
using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

namespace {

[[noreturn]] void ThrowState(FrameScene::State state) {
    throw std::out_of_range("state: " + std::to_string(static_cast<int>(state)));
}

void ReleaseTouch() { ScreenEffectManager::Instance().SetTouchable(false); }

}  // namespace

// The index is the picture's own, the same number that a placed photo stores in
// DataMNG::TEMP_FRAME.
std::string FrameScene::PhotoSkin(int index) {
    switch (index) {
        case 0: return "family";
        case 1: return "party";
        case 2: return "winter";
        default: return "";
    }
}

void FrameScene::BeforeFade() {
    SceneMNG::BeforeFade();
    // A photo chosen in a run that was left by the back button must not count for a later skip.
    DataMNG::TEMP_FRAME = -1;
    // FinishGlassNew fills this slot with "glass" once the new pane is in place.
    if (frame) frame->SetAttachment(kGlassSlot, "");
}

void FrameScene::AfterFade() {
    AnalyticsManager::Instance().ContentsClick(kContentKey);
    SceneMNG::AfterFade();
    SetState(State::Pincette);
    // The tongs refuse touch through the 1 s wait and their slide in; the last callback of the
    // Pincette sequence activates them.
    if (pincette) pincette->Inactivate(false);
}

void FrameScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void FrameScene::SkipScene(const std::string& scene) {
    // Skipping before a photo is chosen falls back to index 0, "family"; a photo already placed,
    // say index 2, is kept.
    if (DataMNG::TEMP_FRAME == -1) DataMNG::TEMP_FRAME = 0;
    DataMNG::STAGE_FROM = kSceneIndex;
    DataMNG::STAGE_CLEAR = true;
    SceneMNG::SkipScene(scene);
}

void FrameScene::SetNonTouchSequence() {
    // The base goes first; the hint of the current step is then appended to nonTouchSequence.
    SceneMNG::SetNonTouchSequence();
    switch (_state) {
        case State::Pincette:
            nonTouchSequence.AppendCallback([] { GameSounds::Effect("living_1_tong_guide"); });
            if (pincette) nonTouchSequence.Append(CommonOwn::NontouchScale(pincette->Owner()));
            break;
        case State::Photo: {
            nonTouchSequence.AppendCallback([] { GameSounds::Effect("living_1_photo_guide"); });
            std::vector<engine::Object*> photos;
            for (const auto& collider : listPictureCollider)
                if (collider) photos.push_back(&collider->Owner());
            nonTouchSequence.Append(CommonOwn::NontouchBounce(photos));
            break;
        }
        case State::Glass:
            nonTouchSequence.AppendCallback([] { GameSounds::Effect("living_1_glass_guide"); });
            if (glassNew) {
                const float rest = GlassNew::kRestScale;
                // The pane rests at kRestScale, so that size is passed as the base of the pulse.
                nonTouchSequence.Append(CommonOwn::NontouchScale(*glassNew, Vec3{rest, rest, rest}));
            }
            break;
        default: ThrowState(_state);
    }
    // Ending with HintAgain makes the hint repeat for as long as the child stays idle.
    nonTouchSequence.AppendCallback(HintAgain());
}

void FrameScene::SetState(State state) {
    // An unknown value throws before anything has changed. The order of steps is not checked: each
    // of the three is accepted at any time, so callers must ask for the right one.
    if (state != State::Pincette && state != State::Photo && state != State::Glass) ThrowState(state);
    _state = state;
    KillNonTouchSequence();
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<FrameScene> self(this);
    switch (state) {
        case State::Pincette: {
            stepSequence_ = tw::Sequence(m).AppendInterval(1).AppendCallback(
                [] { GameSounds::Effect("living_1_tong_appear"); });
            if (pincette) {
                engine::Object& tongs = pincette->Owner();
                // The tongs haven't moved yet while the sequence is being built, so the hand is
                // aimed at where they will be, kHandDistance higher.
                const Vec3 tongsIn = tongs.Position() + Vec3{0, kHandDistance, 0};
                stepSequence_.Append(pincette->Show());
                AimHand(activity_kit::GrabPointAt(tongs, tongsIn));
                if (GuideHand* hand = GuideHand::Of(tamiHand))
                    stepSequence_.Join(hand->In(CommonOwn::VERTICAL_MOVE_TIME));
            }
            // This runs even without tongs, so the narration and the hint still start.
            stepSequence_.AppendCallback([self] {
                if (!self) return;
                if (self->pincette) self->pincette->Activate();
                GameSounds::Narration("narr_clean_20");
                self->SetNonTouchSequence();
            });
            break;
        }
        case State::Photo:
            // The photos stay off until the bar has arrived; one picked up during the slide would
            // store a moving point as its place to return to.
            SetPicturesEnabled(false);
            if (pincette)
                if (auto* box = pincette->Owner().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
            stepSequence_ = tw::Sequence(m).Append(StartStickerBar()).AppendCallback([self] {
                if (!self) return;
                self->SetNonTouchSequence();
                ReleaseTouch();
                GameSounds::Narration("narr_clean_21");
                self->SetPicturesEnabled(true);
            });
            break;
        case State::Glass:
            KillNonTouchSequence();
            // One photo has been placed, so the remaining ones must not be picked up while the bar
            // leaves.
            SetPicturesEnabled(false);
            if (transfromFrameParent) CommonOwn::Scaling(*transfromFrameParent, true, 0.08f);
            stepSequence_ = tw::Sequence(m).AppendInterval(1).Append(HideStickerBar()).Append(ShowGlassNew());
            stepSequence_.AppendCallback([self] {
                if (!self) return;
                self->SetNonTouchSequence();
                // The pane leaves its parent here, after its slide, when the step is handed to the
                // child.
                if (self->glassNew)
                    if (auto* pane = self->glassNew->GetComponent<GlassNew>()) pane->InitGlassNew();
                ReleaseTouch();
            });
            break;
    }
}

engine::Tween FrameScene::StartStickerBar() {
    // The box goes on at the call itself, before the returned sequence has played.
    if (frame)
        if (auto* box = frame->Owner().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    return ShowStickerBar();
}

engine::Tween FrameScene::ShowStickerBar() {
    engine::Tween seq =
        tw::Sequence(GetEngine().Tweens()).AppendCallback([] { GameSounds::Effect("living_1_photobar_appear"); });
    if (inoutStickerbar) seq.Append(inoutStickerbar->MoveIn(0.5f));
    return seq;
}

engine::Tween FrameScene::HideStickerBar() {
    engine::Tween seq =
        tw::Sequence(GetEngine().Tweens()).AppendCallback([] { GameSounds::Effect("living_1_photobar_disappear"); });
    if (inoutStickerbar) seq.Append(inoutStickerbar->MoveOut());
    // The extra half second separates the bar's exit from the pane's entrance in the Glass step.
    return seq.AppendInterval(0.5f);
}

engine::Tween FrameScene::ShowGlassNew() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(m).AppendCallback([] { GameSounds::Effect("living_1_glass_appear"); });
    if (!glassNew)
        return seq;
    engine::Object& pane = *glassNew;
    // The height is read when the sequence is built, although the slide starts only after the wait
    // and the bar's exit; the pane must not be moved in between.
    const Vec3 paneIn = pane.Position() + Vec3{0, kHandDistance, 0};
    seq.Append(tw::MoveY(m, pane, paneIn.y, 0.5f).SetEase(engine::Ease::OutBack));
    AimHand(activity_kit::GrabPointAt(pane, paneIn));
    if (GuideHand* hand = GuideHand::Of(tamiHand))
        seq.Join(hand->In());
    return seq;
}

void FrameScene::AimHand(engine::Vec2 target) {
    // Without a guide hand in the scene this and the two methods below do nothing.
    if (GuideHand* hand = GuideHand::Of(tamiHand))
        hand->Aim(target);
}

void FrameScene::ShowTamiHand() {
    if (GuideHand* hand = GuideHand::Of(tamiHand))
        hand->In();
}

void FrameScene::HideTamiHand() {
    if (GuideHand* hand = GuideHand::Of(tamiHand))
        hand->Out();
}

void FrameScene::FinishGlassNew() {
    // The hint is not armed again: a successful release in GlassNew returns before its
    // SetNonTouchSequence call.
    KillNonTouchSequence();
    engine::Ref<FrameScene> self(this);
    if (frame) {
        frame->SetAnimation(0, "frame/move", false);
        frame->SetAttachment(kGlassSlot, "glass");
    }
    // Timeline: the move animation has 1 s, then the looping sparkle and the celebration start
    // together, and 3.5 s later, at 4.5 s, the stage is cleared.
    stepSequence_ = tw::Sequence(GetEngine().Tweens()).AppendInterval(1);
    stepSequence_.AppendCallback([self] {
        if (self && self->frame) self->frame->SetAnimation(0, "frame/sparkle", true);
    });
    stepSequence_.AppendCallback([self] {
        if (self)
            activity_kit::Celebrate("living_1_tami_praise", "living_1_particle_03", self->particleFull);
    });
    stepSequence_.AppendInterval(3.5f);
    stepSequence_.AppendCallback([self] {
        if (self) self->ClearStage();
    });
}

void FrameScene::ClearStage() {
    activity_kit::ClearActivity(kSceneIndex, kHubScene);
}

void FrameScene::SetPicturesEnabled(bool enabled) {
    // Empty entries in the list are skipped.
    for (const auto& input : pictures)
        if (input) input->SetEnabled(enabled);
}
