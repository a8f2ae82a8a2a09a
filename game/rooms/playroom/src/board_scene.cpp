/*
 * Drives the board activity through four steps: taking off the magnets, wiping with the eraser,
 * putting the markers away and the closing praise. SetStep builds one tween sequence per step and
 * keeps it in stepSequence_; the callbacks inside hold a Ref to the scene and test it, because
 * they run later, when the scene may be gone. Steps 1 to 3 end by arming the idle hint through
 * SetNonTouchSequence, which picks its target by nStep. PutBoardPen shrinks listPenLeft and moves
 * the scene from step 3 to step 4.
 */
#include "game/rooms/playroom/board_scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/guide_hand.h"
#include "game/core/in_out_object.h"
#include "game/rooms/playroom/board_eraser.h"
#include "game/rooms/playroom/board_magnet.h"
#include "game/rooms/playroom/board_pen.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::RowSound;
using Norvu::Module::Analytics::AnalyticsManager;

void BoardScene::BeforeFade() {
    SceneMNG::BeforeFade();
    // Touch stays off through the fade and the tray's slide; the callback at the end of
    // StepMagnets turns it back on.
    SetInputs(false);
}

void BoardScene::AfterFade() {
    SceneMNG::AfterFade();
    // The doodle check runs from the scene's start: a doodle clear from the outset has sent
    // the scene to the markers already, and starting the magnets now would undo that.
    if (nStep == 0)
        SetStep(1);
    AnalyticsManager::Instance().ContentsClick(kContentKey);
}

void BoardScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void BoardScene::SkipScene(const std::string& scene) {
    // STAGE_FROM is set before the base call, so whatever the skip sets going already finds this
    // scene's index there.
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

void BoardScene::SetInputs(bool enabled) {
    for (const auto& input : inputs)
        if (input)
            input->SetEnabled(enabled);
}

// A hint in step 3 brings a marker forward and puts it back in a later callback. Stopping the hint
// between the two would leave the marker in front, so it is put back here as well.
void BoardScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    if (penNontouch)
        penNontouch->PutBack();
}

void BoardScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    switch (nStep) {
        case 1: {
            if (listMagnet.empty())
                return;  // every magnet is on the tray: no hint, no repeat
            // The result is dereferenced without a test for an empty optional, which relies on the
            // check for an empty listMagnet just above.
            const auto magnet = CommonOwn::GetRandomOne(listMagnet);
            nonTouchSequence.AppendCallback([] { RowSound("playroom_1_sticker_guide"); });
            if (*magnet)
                nonTouchSequence.Append(CommonOwn::NontouchScale(**magnet));
            break;
        }
        case 2:
            nonTouchSequence.AppendCallback([] { RowSound("playroom_1_eraser_guide"); });
            if (eraser)
                nonTouchSequence.Append(CommonOwn::NontouchScale(eraser->Owner()));
            break;
        case 3: {
            const auto pen = listPenLeft.empty() ? std::nullopt : CommonOwn::GetRandomOne(listPenLeft);
            penNontouch = pen ? *pen : engine::Ref<BoardPen>();
            // The callbacks capture this local copy, so the marker brought forward is the one put
            // back even if a later hint has changed penNontouch in the meantime. With no markers
            // left it is a null Ref, and the hint is only the spoken line.
            engine::Ref<BoardPen> shown = penNontouch;
            nonTouchSequence.AppendCallback([shown] {
                RowSound("playroom_1_marker_guide");
                if (shown)
                    shown->BringForward();
            });
            if (shown)
                nonTouchSequence.Append(CommonOwn::NontouchScale(shown->Owner()));
            nonTouchSequence.AppendCallback([shown] {
                if (shown)
                    shown->PutBack();
            });
            break;
        }
        default:
            break;
    }
    // Reached by steps 2 and 3, by step 1 while magnets remain, and by steps without a hint of
    // their own. It has to come last, so that the repeat is set off only after the sound and the
    // scaling.
    nonTouchSequence.AppendCallback(HintAgain());
}

void BoardScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    switch (step) {
        case 1:
            stepSequence_ = StepMagnets();
            break;
        case 2:
            stepSequence_ = StepEraser();
            break;
        case 3:
            stepSequence_ = StepMarkers();
            break;
        case 4:
            stepSequence_ = StepFinish();
            break;
        default:
            break;
    }
}

engine::Tween BoardScene::StepMagnets() {
    engine::Ref<BoardScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (tray)
        seq.Append(tray->MoveIn());
    // Input and hint wait for the tray's slide. Without a tray the callback is the first thing in
    // the sequence, so the step still starts.
    seq.AppendCallback([self] {
        if (!self)
            return;
        GameSounds::Narration("narr_clean_44");
        self->SetInputs(true);
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween BoardScene::StepEraser() {
    engine::Ref<BoardScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (tray)
        seq.Append(tray->MoveOut());
    seq.AppendInterval(kStep2Gap);
    if (eraser) {
        seq.Append(eraser->MoveIn());
        if (GuideHand* hand = GuideHand::Of(tamiHand)) {
            const engine::Object& tool = eraser->Owner();
            // The hand has to aim at where the eraser will stand, not where it is while the
            // sequence is being built. With the tool at x = 9 and a movingDistance of 4, the grab
            // point is worked out for x = 5; without a slide component the distance is 0 and the
            // present position is used.
            const float distance = eraser->_inOut ? eraser->_inOut->movingDistance : 0;
            hand->Aim(
                activity_kit::GrabPointAt(eraser->Owner(), tool.Position() - engine::Vec3{distance, 0, 0}));
            // Joined rather than appended, so the hand comes in alongside the eraser instead of
            // after it.
            seq.Join(hand->In(CommonOwn::HORIZONTAL_MOVE_TIME));
        }
    }
    seq.AppendCallback([self] {
        if (!self)
            return;
        // Pressed while still sliding in, it would send the hand out before the hand came in.
        if (self->eraser)
            self->eraser->Activate();
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween BoardScene::StepMarkers() {
    engine::Ref<BoardScene> self(this);
    // Open() switches the markers off now, though the popup opens later in the sequence.
    engine::Tween open = popup ? popup->Open() : engine::Tween();
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(kStep3Wait);
    if (eraser)
        seq.Append(eraser->MoveOut());
    seq.AppendInterval(kStep2Gap);
    // Without a popup the tween is default-made and not active, so the step goes straight on to
    // the callback.
    if (open.IsActive())
        seq.Append(open);
    seq.AppendCallback([self] {
        if (!self)
            return;
        // The pens' object on the board is hidden only after the popup has opened, so it does not
        // disappear ahead of its replacement.
        if (self->objectPen)
            self->objectPen->SetActive(false);
        self->SetNonTouchSequence();
    });
    return seq;
}

engine::Tween BoardScene::StepFinish() {
    engine::Ref<BoardScene> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(kStep3Wait);
    if (popup)
        seq.Append(popup->Close());
    seq.AppendInterval(kStep2Gap);
    // The praise waits for the popup to close and for the gap after it. If the particle list is
    // too short, a null Ref is passed instead of reading past its end.
    seq.AppendCallback([self] {
        if (self)
            activity_kit::Celebrate("playroom_1_tami_praise", "playroom_1_particle_04",
                                    kParticleFinish < self->particles.size()
                                        ? self->particles[kParticleFinish]
                                        : engine::Ref<engine::Object>());
    });
    // Holds back ClearActivity, which is given the hub scene, until the praise has had its time.
    seq.AppendInterval(kPraiseSeconds);
    seq.AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
    return seq;
}

void BoardScene::PutBoardPen(BoardPen& pen) {
    if (markerCase)
        CommonOwn::Scaling(*markerCase, true, 0.05f);
    CommonOwn::Scaling(pen.Owner(), true, 0.1f);
    // The marker must leave the list before the test below, or the last one would never find the
    // list empty. With five markers and four slots the list still holds one marker after the
    // fourth put, and AllSlotsFilled ends the step instead.
    listPenLeft.erase(std::remove(listPenLeft.begin(), listPenLeft.end(), engine::Ref<BoardPen>(&pen)),
                      listPenLeft.end());
    // A case with fewer slots than markers still finishes once it is full.
    if (nStep == 3 && (listPenLeft.empty() || (popup && popup->AllSlotsFilled())))
        SetStep(4);
}

// An index past the end of the list is ignored. The copy is handed to Destroy, while the template
// in particles stays for the next effect.
void BoardScene::PutParticle(size_t index, engine::Vec3 position) {
    if (index < particles.size())
        if (engine::Object* copy = activity_kit::CopyAt(particles[index], position))
            GetEngine().Destroy(copy, 2);
}
