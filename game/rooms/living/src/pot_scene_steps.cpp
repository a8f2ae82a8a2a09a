/*
 * Builds the tween chains for the watering, bug and finishing steps, which SetState keeps as the
 * running step. Each chain first clears away the previous step's tools, then brings in the next
 * ones and ends by arming the hint or loading the next scene. Tools that are not set are left out
 * and the rest of the chain still runs.
 */
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/guide_hand.h"
#include "game/rooms/living/pot.h"
#include "game/rooms/living/pot_pincette.h"
#include "game/rooms/living/pot_scene.h"
#include "game/rooms/living/pourer.h"

using Norvu::Module::ScreenEffect::ScreenEffectManager;

namespace {

constexpr engine::Vec3 kTongsInPlace{4.5f, -0.9f, 0};
// Used only for a bug that has no box of its own; the size matches the authored one.
constexpr engine::Vec2 kBugBox{0.7f, 0.6f};

}  // namespace

engine::Tween PotScene::PourWaterStep() {
    engine::Ref<PotScene> self(this);
    engine::Tween seq =
        engine::tween::Sequence(GetEngine().Tweens()).AppendInterval(1.5f).Append(HideStickerBar());
    seq.AppendInterval(0.5f);
    if (pourer)
        seq.Append(pourer->Show());
    // The hint is armed after the can has come in, so the idle countdown does not include the
    // animation.
    return seq.AppendCallback([self] {
        if (!self)
            return;
        ScreenEffectManager::Instance().SetTouchable(false);
        self->SetNonTouchSequence();
    });
}

engine::Tween PotScene::CatchBugStep() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<PotScene> self(this);
    engine::Tween seq = engine::tween::Sequence(tweens).AppendInterval(0.5f).AppendCallback([self] {
        if (self)
            self->StopPlantDoneParticles();
    });
    seq.AppendInterval(0.5f);
    if (pourer)
        seq.Append(pourer->Finish());
    seq.AppendInterval(1).AppendCallback([self] {
        if (self)
            self->ShowBugs();
    });
    // The last bug starts growing at most 1 second after ShowBugs and takes 0.3, so all are full
    // size at 1.3, before the tongs are heard at 1.5.
    seq.AppendInterval(1.5f).AppendCallback([] { GameSounds::Effect("living_2_tong_appear"); });
    if (potPincette) {
        engine::Object& tongs = potPincette->Owner();
        seq.Append(CommonOwn::Move(tongs, kTongsInPlace, false, 0, 10));
        if (GuideHand* hand = GuideHand::Of(tamiHand)) {
            // Aims for the tongs' final place, since they have not moved yet while the chain is
            // being built. The hand's entry is joined to their move, so both arrive as a pair.
            hand->Aim(activity_kit::GrabPointAt(tongs, kTongsInPlace));
            seq.Join(hand->In());
        }
    }
    return seq.AppendCallback(HintAgain());
}

void PotScene::ShowBugs() {
    KillNonTouchSequence();
    GameSounds::Effect("living_2_bugs_appear");
    engine::Engine& engine = GetEngine();
    int left = 0, right = 0;
    for (const auto& bug : listBug) {
        if (!bug)
            continue;
        int facing = engine.RandomRange(0, 2) == 0 ? -1 : 1;
        // Three bugs at most face each way, which splits six evenly. After draws of left, left,
        // right, left, the remaining two are turned right whatever they draw. Empty entries are
        // skipped and not counted.
        if (left >= 3)
            facing = 1;
        if (right >= 3)
            facing = -1;
        (facing < 0 ? left : right) += 1;
        engine::Object& object = *bug;
        engine::tween::Scale(engine.Tweens(), object, engine::Vec3{static_cast<float>(facing), 1, 1}, 0.3f)
            .SetDelay(engine.RandomRange(0.0f, 1.0f));
        if (auto* box = object.GetComponent<engine::BoxCollider2D>())
            box->SetEnabled(true);
        else
            object.AddComponent<engine::BoxCollider2D>(kBugBox);
        // From here the bug no longer belongs to its pot and keeps its own place in the scene.
        object.SetParent(nullptr, true);
    }
}

engine::Tween PotScene::FinishStep() {
    // The plants are stored at once, before the closing animation, so the next scene finds them
    // when it loads. A missing pot leaves its entry as it was.
    std::vector<int>& tempPot = DataMNG::Instance().tempPot;
    tempPot.resize(std::max<size_t>(tempPot.size(), 2), 0);
    for (size_t i = 0; i < 2 && i < listPot.size(); ++i)
        if (listPot[i])
            tempPot[i] = listPot[i]->plant;
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<PotScene> self(this);
    engine::Tween seq = engine::tween::Sequence(tweens).AppendInterval(1).AppendCallback(
        [] { GameSounds::Effect("living_2_tong_disappear"); });
    if (potPincette)
        seq.Append(engine::tween::MoveX(tweens, potPincette->Owner(), 11, 1).SetEase(engine::Ease::InBack));
    // The jar drops while the tongs slide out, both within the same second.
    if (objectJar)
        seq.Join(engine::tween::MoveY(tweens, *objectJar, -7, 1).SetEase(engine::Ease::InBack));
    seq.AppendCallback([self] {
        if (!self)
            return;
        activity_kit::Celebrate("", "living_2_particle_05", self->particleFull);
    });
    // With tongs or jar present, the next scene loads 4.5 seconds after the step begins: 1 of
    // waiting, 1 for the exit and 2.5 for the celebration.
    return seq.AppendInterval(2.5f).AppendCallback([] { CommonOwn::LoadScene(kNextScene, false); });
}
