/*
 * Runs the tent activity as four steps, each a tween sequence that SetStep builds. BeforeFade
 * prepares the picture and AfterFade starts step 1; after that the tools call SetStep, the rope
 * when it is tied and the flaps when they are zipped. Beside the steps runs an idle hint, which
 * the tools kill on a press and arm again after an unfinished try. Step 4 ends by loading the hub.
 */
#include "game/rooms/playroom/tent_scene.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/playroom/rug_pictures.h"
#include "game/rooms/playroom/rug_tools.h"
#include "game/rooms/playroom/tent_tools.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::RowSound;
using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

void TentScene::BeforeFade() {
    SceneMNG::BeforeFade();
    if (popup)
        popup->Owner().SetActive(false);
    // With no sprites there is not even a rug 0 to fall back on, so the layout's picture stays.
    if (!rendererRug || listSpriteRug.empty())
        return;
    const int chosen = DataMNG::Instance().rugIndexProgress;
    // A saved 7 with 4 sprites comes back as 0, and the difference from the saved number is what
    // gets the bad value logged.
    const int rug = rug_pictures::ValidRug(chosen, static_cast<int>(listSpriteRug.size()));
    if (rug != chosen)
        engine::LogError("TentScene: rugIndexProgress " + std::to_string(chosen) +
                         " names no entry of listSpriteRug (" + std::to_string(listSpriteRug.size()) +
                         " rugs); rug 0 is laid");
    rendererRug->SetSprite(listSpriteRug[static_cast<std::size_t>(rug)]);
}

void TentScene::AfterFade() {
    SceneMNG::AfterFade();
    SetStep(1);
}

void TentScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

// A killed hint never reaches its last callback, the one that hides the arrow, so the arrow is
// hidden here by hand.
void TentScene::KillNonTouchSequence() {
    SceneMNG::KillNonTouchSequence();
    if ((nStep == 2 || nStep == 3) && arrow)
        arrow->SetActive(false);
}

// Runs the arrow twice from `from` to toX, one second each time, then hides it. The caller must
// have checked that arrow is set, since the moves dereference it; the callbacks test their own
// reference because they run later.
engine::Tween TentScene::ArrowHint(engine::Vec3 from, float toX) {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<engine::Object> hint = arrow;
    // The picture is turned for a leftward run: -0.26 to 1 keeps 0 degrees, 0.06 to -1 gives 180.
    const float turn = toX < from.x ? 180.0f : 0.0f;
    auto place = [hint, from, turn] {
        if (!hint)
            return;
        hint->SetLocalPosition(from);
        hint->SetLocalEuler({0, 0, turn});
    };
    // The second `place` takes the arrow back to the start; without it the second move would begin
    // at its own target and stand still.
    return tw::Sequence(m)
        .AppendCallback([hint, place] {
            place();
            if (hint)
                hint->SetActive(true);
        })
        .Append(tw::LocalMoveX(m, *arrow, toX, 1))
        .AppendCallback(place)
        .Append(tw::LocalMoveX(m, *arrow, toX, 1))
        .AppendCallback([hint] {
            if (hint)
                hint->SetActive(false);
        });
}

// Chooses the hint by step. Step 4, or a step whose rope or arrow is missing, returns early and so
// is not armed again.
void TentScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    if (nStep == 1 && rope) {
        nonTouchSequence.AppendCallback([] { RowSound("playroom_5_rope_guide"); });
        nonTouchSequence.Append(CommonOwn::NontouchScale(rope->Owner()));
    } else if (nStep == 2 && arrow) {
        nonTouchSequence.AppendCallback([] {
            Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey("bathroom_1_plunger_arrow", -1,
                                                                           false, 0);
        });
        nonTouchSequence.Append(ArrowHint(kArrowLeft, 1));
    } else if (nStep == 3 && arrow) {
        nonTouchSequence.AppendCallback([] { RowSound("bathroom_1_plunger_arrow"); });
        nonTouchSequence.Append(ArrowHint(kArrowRight, -1));
    } else {
        return;
    }
    nonTouchSequence.AppendCallback(HintAgain());
}

// The sequences outlive this call, so their callbacks hold a Ref to the scene and test it before
// use.
void TentScene::SetStep(int step) {
    SceneMNG::SetStep(step);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TentScene> self(this);
    // Makes the callback that ends steps 2 and 3: the tent changes to its next looping pose and
    // the hint is armed, both only once the popup is open.
    auto idle = [self](const char* animation) {
        return [self, animation] {
            if (!self)
                return;
            if (self->animationTent)
                self->animationTent->SetAnimation(0, animation, true);
            self->SetNonTouchSequence();
        };
    };
    switch (step) {
        case 1:
            // The rope's slide is joined to the hand's, so both come up together, and the hint
            // waits for them.
            stepSequence_ = tw::Sequence(m);
            if (tamiHand)
                stepSequence_.Append(tamiHand->MoveIn(0.5f));
            if (rope)
                stepSequence_.Join(rope->MoveIn());
            stepSequence_.AppendCallback([self] {
                ScreenEffectManager::Instance().SetTouchable(false);
                if (self)
                    self->SetNonTouchSequence();
            });
            return;
        case 2:
            // The 3 seconds run while "tent/fix", started by TentRope::Tie, is on the tent. With
            // the popup's 0.5 the narration comes 3.5 seconds after the tie.
            stepSequence_ = tw::Sequence(m).AppendInterval(3);
            if (popup)
                stepSequence_.Append(popup->Open(0));
            stepSequence_.AppendCallback([] { GameSounds::Narration("narr_clean_43"); })
                .AppendCallback(idle("tent/idle_03"));
            return;
        case 3:
            // Zip has already waited 0.5 seconds after closing the popup, so it stays hidden for
            // one second between the flaps.
            stepSequence_ = tw::Sequence(m).AppendInterval(0.5f);
            if (popup)
                stepSequence_.Append(popup->Open(1));
            stepSequence_.AppendCallback(idle("tent/idle_04"));
            return;
        case 4:
            // The hub loads 3 seconds after the step begins: 0.5 before the praise and 2.5 for the
            // effect.
            stepSequence_ =
                tw::Sequence(m)
                    .AppendInterval(0.5f)
                    .AppendCallback([self] {
                        RowSound("playroom_5_tami_praise");
                        RowSound("playroom_5_paritlcle_04");
                        if (self && self->particles.size() > 2 && self->particles[2])
                            activity_kit::CopyAt(self->particles[2], self->particles[2]->Position());
                    })
                    .AppendInterval(2.5f)
                    .AppendCallback([] {
                        // The one activity finish that logs no play-time event.
                        DataMNG::STAGE_FROM = kSceneIndex;
                        // Both stage values are set before the load, so they are in place when the
                        // hub comes up.
                        DataMNG::STAGE_CLEAR = true;
                        CommonOwn::LoadScene(kHubScene, false);
                    });
            return;
        default:
            engine::LogError("TentScene: no step " + std::to_string(step));
    }
}

void TentScene::ShowGuide() {
    if (guide)
        BlinkOutline(*guide, kGuideBlinkSeconds);
}

void TentScene::HideGuide() {
    if (guide)
        HideOutline(*guide);
}
