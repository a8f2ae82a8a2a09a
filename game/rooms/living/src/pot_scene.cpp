/*
 * Runs the pot activity as a chain of steps: remove the dead plants, plant seeds, pour water,
 * catch bugs, finish. SetState records the step, stops the idle hint and starts that step's
 * tweens, while the Check methods count or test progress and move on to the next step.
 * SetNonTouchSequence builds the hint for whichever step is current, so _state must be set before
 * it is called. Delayed callbacks hold a reference to the scene and test it first, because the
 * scene may be gone by the time they run.
 */
#include "game/rooms/living/pot_scene.h"

#include <optional>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/living/pot.h"
#include "game/rooms/living/pot_pincette.h"
#include "game/rooms/living/pourer.h"
#include "services/analytics/analytics_manager.h"

using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

namespace {

void ReleaseTouch() {
    ScreenEffectManager::Instance().SetTouchable(false);
}

}  // namespace

void PotScene::BeforeFade() {
    SceneMNG::BeforeFade();
    engine::Ref<PotScene> self(this);
    for (const auto& pot : listPot) {
        if (!pot)
            continue;
        // Pots hand over their particle systems through this callback; the collected list is what
        // StopPlantDoneParticles later goes through.
        pot->AddPlantDoneAction([self](engine::ParticleSystem* system) {
            if (self && system != nullptr)
                self->particlePlantDone.emplace_back(system);
        });
    }
}

void PotScene::AfterFade() {
    SceneMNG::AfterFade();
    AnalyticsManager::Instance().ContentsClick(kContentKey);
    GameSounds::RowSound("narr_clean_18");
    SetState(State::RemoveFlower);
}

void PotScene::OnBackButtonPressed(const std::string& scene) {
    AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

// Gives 0 for a pot that is out of range, missing or still plantable. In the layout's list of
// kinds 0 is the pansy, so a skipped pot still has a valid kind.
int PotScene::KindOrPansy(size_t pot) const {
    if (pot >= listPot.size() || !listPot[pot] || listPot[pot]->isPlantable())
        return 0;
    return listPot[pot]->GetPlant();
}

void PotScene::SkipScene(const std::string& scene) {
    std::vector<int>& tempPot = DataMNG::Instance().tempPot;
    // Grows the list to two entries if it is shorter and keeps any further ones. Both values are
    // written before the base class handles the skip; FinishStep fills the same entries when the
    // activity is played to its end.
    tempPot.resize(std::max<size_t>(tempPot.size(), 2), 0);
    for (size_t i = 0; i < 2; ++i)
        tempPot[i] = KindOrPansy(i);
    SceneMNG::SkipScene(scene);
}

void PotScene::KillNonTouchSequence() {
    if (nonTouchSequence.IsActive())
        nonTouchSequence.Kill(true);
    nonTouchSequence = engine::Tween();
}

// Restarts the idle countdown: the old sequence is killed first, so repeated calls replace the
// hint and do not stack. After the wait come the guide sound, a pulse on one object if there is
// one, and the HintAgain callback.
void PotScene::SetNonTouchSequence() {
    KillNonTouchSequence();
    nonTouchSequence = engine::tween::Sequence(GetEngine().Tweens()).AppendInterval(kNonTouchSeconds);
    engine::Object* pulse = nullptr;
    const char* guide = nullptr;
    switch (_state) {
        case State::RemoveFlower: {
            std::vector<engine::Object*> left;
            for (const auto& flower : listObjectFlower)
                if (flower)
                    left.push_back(flower.Get());
            // All pulled: no hint, and nothing worth a log line.
            if (left.empty())
                return;
            const std::optional<engine::Object*> chosen = CommonOwn::GetRandomOne(left);
            if (!chosen)
                return;
            guide = "living_2_dead_plant_guide";
            pulse = *chosen;
            break;
        }
        case State::PlantFlower: {
            std::vector<engine::Object*> seeds;
            for (const auto& seed : listObjectSticker)
                if (seed)
                    seeds.push_back(seed.Get());
            // All seeds bounce together, so this step appends its own sound and animation. As
            // guide stays null, the shared block below is skipped, but HintAgain still closes the
            // sequence.
            nonTouchSequence.AppendCallback([] { GameSounds::Effect("living_2_seed_guide"); });
            nonTouchSequence.Append(CommonOwn::NontouchBounce(seeds));
            break;
        }
        case State::PourWater:
            guide = "living_2_water_guide";
            if (pourer)
                pulse = &pourer->Owner();
            break;
        case State::CatchBug:
            guide = "living_2_water_guide";
            if (potPincette)
                pulse = &potPincette->Owner();
            break;
        case State::Finish:
            // Leaves a sequence that holds only the wait, so nothing is heard or seen when it runs
            // out.
            return;
        default:
            throw std::out_of_range("state: " + std::to_string(static_cast<int>(_state)));
    }
    if (guide != nullptr) {
        nonTouchSequence.AppendCallback([guide] { GameSounds::Effect(guide); });
        if (pulse != nullptr)
            nonTouchSequence.Append(CommonOwn::NontouchScale(*pulse));
    }
    nonTouchSequence.AppendCallback(HintAgain());
}

void PotScene::SetState(State state) {
    // Stored first because SetNonTouchSequence, called below directly or from a later callback,
    // picks its hint by _state.
    _state = state;
    KillNonTouchSequence();
    engine::Ref<PotScene> self(this);
    switch (state) {
        case State::RemoveFlower: {
            engine::Tween bin = ShowTrashBin();
            // An inactive tween means the bin was already shown or does not exist, so there is no
            // sequence to append to.
            if (!bin.IsActive())
                return;
            stepSequence_ = bin.AppendCallback([self] {
                if (!self)
                    return;
                self->SetNonTouchSequence();
                ReleaseTouch();
            });
            return;
        }
        case State::PlantFlower:
            ShowStickerBar();
            SetNonTouchSequence();
            return;
        case State::PourWater:
            stepSequence_ = PourWaterStep();
            return;
        case State::CatchBug:
            stepSequence_ = CatchBugStep();
            return;
        case State::Finish:
            stepSequence_ = FinishStep();
            return;
    }
    throw std::out_of_range("state: " + std::to_string(static_cast<int>(state)));
}

engine::Tween PotScene::ShowTrashBin() {
    // Both SetState and a plant being pulled out call this. The rise is relative to the current
    // height, so the flag keeps a second call from lifting the bin by another 5. From its authored
    // y of -7.2 the bin comes to rest at -2.2.
    if (_trashBinShowed || !objectTrashBin)
        return {};
    _trashBinShowed = true;
    engine::Object& bin = *objectTrashBin;
    return engine::tween::Sequence(GetEngine().Tweens())
        .AppendCallback([] { GameSounds::Effect("living_2_can_appear"); })
        .Append(engine::tween::MoveY(GetEngine().Tweens(), bin, bin.Position().y + 5,
                                     CommonOwn::VERTICAL_MOVE_TIME)
                    .SetEase(engine::Ease::OutBack));
}

void PotScene::ThrowFlower(engine::Object& tr) {
    if (!objectTrashBin)
        return;
    engine::Object& bin = *objectTrashBin;
    engine::TweenManager& tweens = GetEngine().Tweens();
    tr.SetParent(&bin, true);
    const engine::Vec3 from = tr.Position();
    const engine::Vec3 binPos = bin.Position();
    engine::Tween seq = engine::tween::Sequence(tweens);
    float leg = 0.6f;
    // A plant below 1.6 first rises to that height while covering half the way across, then falls
    // into the bin, at 0.3 seconds a leg. From x -2.6 to a bin at x 5 the turning point is x 1.2.
    // A plant already at 1.6 or higher goes in one leg of 0.6 seconds, so both flights take
    // equally long.
    if (from.y < 1.6f) {
        seq.Append(
               engine::tween::MoveX(tweens, tr, (from.x + binPos.x) / 2, 0.3f).SetEase(engine::Ease::InQuad))
            .Join(engine::tween::MoveY(tweens, tr, 1.6f, 0.3f).SetEase(engine::Ease::OutQuad))
            .Join(engine::tween::Scale(tweens, tr, engine::Vec3{0.55f, 0.55f, 1}, 0.3f));
        leg = 0.3f;
    }
    seq.Append(engine::tween::MoveX(tweens, tr, binPos.x, leg).SetEase(engine::Ease::OutQuad))
        .Join(engine::tween::MoveY(tweens, tr, binPos.y, leg).SetEase(engine::Ease::InQuad))
        .Join(engine::tween::Scale(tweens, tr, engine::Vec3{0.3f, 0.3f, 1}, leg));
    engine::Ref<PotScene> self(this);
    seq.AppendCallback([self] {
        // The bin is tested again because this runs only when the plant lands.
        if (!self || !self->objectTrashBin)
            return;
        GameSounds::Effect("living_2_particle_01");
        GameSounds::Effect("living_2_dead_plant_throw");
        activity_kit::CopyAt(self->particlePlantThrow,
                             self->objectTrashBin->Position() + engine::Vec3{0, 1, -1});
    });
    seq.Append(CommonOwn::Scaling(bin, true, 0.1f));
    seq.AppendInterval(0.5f).AppendCallback([self] {
        if (self)
            self->CheckFinishRemoveFlower();
    });
}

void PotScene::CheckFinishRemoveFlower() {
    if (_state != State::RemoveFlower)
        return;
    // Counts landed plants, one per pot: the first makes 1 and returns, the second makes 2 and
    // sends the bin away. Counting at landing and not at the throw keeps the bin in place until
    // both are in.
    if (++_plantRemoved < 2)
        return;
    KillNonTouchSequence();
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<PotScene> self(this);
    engine::Tween seq =
        engine::tween::Sequence(tweens).AppendCallback([] { GameSounds::Effect("living_2_can_disappear"); });
    if (objectTrashBin) {
        engine::Object& bin = *objectTrashBin;
        // Goes down 6.2 after a rise of 5, so the bin ends 1.2 lower than it started.
        seq.Append(
               engine::tween::MoveY(tweens, bin, bin.Position().y - 6.2f, 0.5f).SetEase(engine::Ease::InBack))
            .Join(engine::tween::PunchScale(tweens, bin, engine::Vec3{0, -0.2f, 0}, 0.2f, 10, 1));
    }
    stepSequence_ = seq.AppendInterval(1).AppendCallback([self] {
        if (self)
            self->SetState(State::PlantFlower);
    });
}

void PotScene::ShowStickerBar() {
    if (inoutStickerbar)
        inoutStickerbar->MoveIn(0.5f);
    GameSounds::Effect("living_2_seedbar_appear");
}

engine::Tween PotScene::HideStickerBar() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<PotScene> self(this);
    engine::Tween seq = engine::tween::Sequence(tweens)
                            .AppendInterval(0.5f)
                            .AppendCallback([self] {
                                if (self)
                                    self->StopPlantDoneParticles();
                            })
                            .AppendInterval(0.5f)
                            .AppendCallback([] { GameSounds::Effect("living_2_seedbar_disappear"); });
    if (inoutStickerbar)
        seq.Append(inoutStickerbar->MoveOut());
    for (size_t i = 0; i < 3 && i < listObjectSticker.size(); ++i) {
        if (!listObjectSticker[i])
            continue;
        // Joined to the bar's exit, so the seeds slide to the bar's centre line while it leaves.
        // With authored offsets of -2, 0 and 2, the outer two close in.
        seq.Join(engine::tween::LocalMoveX(tweens, *listObjectSticker[i], 0, CommonOwn::HORIZONTAL_MOVE_TIME)
                     .SetEase(engine::Ease::InBack));
    }
    return seq;
}

// The list is not cleared, so the call in CatchBugStep covers the same systems again, plus those
// added since the seed bar left.
void PotScene::StopPlantDoneParticles() {
    for (const auto& system : particlePlantDone)
        activity_kit::StopEmitting(system);
}

void PotScene::CheckPlantSeed() {
    if (listPot.size() < 2 || !listPot[0] || !listPot[1])
        return;
    if (!listPot[0]->isPlantable() && !listPot[1]->isPlantable())
        SetState(State::PourWater);
}

void PotScene::CheckPourDone() {
    // The state test makes the change happen once: after SetState the step is CatchBug, and later
    // calls return here.
    if (_state != State::PourWater || listPot.size() < 2 || !listPot[0] || !listPot[1])
        return;
    if (listPot[0]->isPourDone() && listPot[1]->isPourDone())
        SetState(State::CatchBug);
}

void PotScene::ShowJar() {
    if (!objectJar)
        return;
    engine::Object& jar = *objectJar;
    // The rise is relative and has no guard, so a second call would lift the jar by another 5.2.
    // One call takes it from its authored y of -6.6 to -1.4.
    engine::tween::MoveY(GetEngine().Tweens(), jar, jar.Position().y + 5.2f, CommonOwn::VERTICAL_MOVE_TIME)
        .SetEase(engine::Ease::OutBack);
}
