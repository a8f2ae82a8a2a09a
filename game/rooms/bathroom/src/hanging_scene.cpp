/*
 * Runs the activity as two states, Hanging and Finish. Touch input stays off until the fade is
 * over; then clothes are hung and each hanger reports back through CheckDoneHanging, which moves
 * on to Finish. There the baskets slide out, the sun comes in, shines and crosses the line, and
 * its departure calls FinishSun for the praise and the return to the hub. The sun is optional:
 * without one the praise follows the baskets directly.
 */
#include "game/rooms/bathroom/hanging_scene.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/hanging_laundry.h"
#include "game/rooms/bathroom/hanging_sun.h"
#include "services/analytics/analytics_manager.h"

namespace tw = engine::tween;
using GameSounds::Effect;

namespace {

constexpr float kEffectLifetime = 2;

}  // namespace

// Inputs are switched off here and on again by the Hanging state, so nothing can be picked up
// during the fade.
void HangingScene::BeforeFade() {
    SceneMNG::BeforeFade();
    Clouds().Start(*this, listCloud);
    for (const auto& input : inputs)
        if (input)
            input->SetEnabled(false);
}

void HangingScene::AfterFade() {
    SceneMNG::AfterFade();
    SetState(State::Hanging);
}

void HangingScene::OnBackButtonPressed(const std::string& scene) {
    Norvu::Module::Analytics::AnalyticsManager::Instance().ContentsPlaytime();
    SceneMNG::OnBackButtonPressed(scene);
}

void HangingScene::SkipScene(const std::string& scene) {
    DataMNG::STAGE_FROM = kSceneIndex;
    SceneMNG::SkipScene(scene);
}

// The state is stored before the switch because the Hanging branch may end in CheckDoneHanging,
// which tests it and can call SetState again for Finish from inside this call. A state without a
// branch throws.
void HangingScene::SetState(State state) {
    _state = state;
    SetStep(static_cast<int>(state));
    switch (state) {
        case State::Hanging:
            SetNonTouchSequence();
            GameSounds::RowSound("narr_clean_32");
            for (const auto& input : inputs)
                if (input)
                    input->SetEnabled(true);
            // With nothing to hang or nowhere to hang it, the step is already over.
            CheckDoneHanging();
            break;
        case State::Finish: {
            engine::TweenManager& m = GetEngine().Tweens();
            // The exits are joined, so the baskets leave together and the sequence lasts as long
            // as the slowest one.
            engine::Tween baskets = tw::Sequence(m);
            for (const auto& basket : listBasket)
                if (basket)
                    baskets.Join(basket->MoveOut());
            finishSequence_ = tw::Sequence(m).AppendCallback([] {
                Effect("bathroom_4_basket_disappear");
                Effect("bathroom_4_laundry_water_drop");
            });
            finishSequence_.Append(baskets);
            engine::Ref<HangingScene> self(this);
            engine::Ref<HangingSun> theSun = sun;
            if (!theSun) {
                finishSequence_.AppendCallback([self] {
                    if (self)
                        self->FinishSun();
                });
                break;
            }
            finishSequence_.Append(theSun->MoveIn());
            finishSequence_.AppendCallback([theSun] {
                Effect(HangingSun::kSound);
                if (theSun)
                    theSun->SetLight();
            });
            finishSequence_.AppendInterval(kLightHold);
            // The sun gets the next step as a callback instead of a fixed wait, because the moment
            // it leaves depends on the clothes it meets.
            finishSequence_.AppendCallback([self, theSun] {
                if (self && theSun)
                    theSun->MoveOut([self] {
                        if (self)
                            self->FinishSun();
                    });
            });
            break;
        }
        default:
            throw std::out_of_range("state");
    }
}

// Called at the start of the step and after each release. Outside Hanging it adds nothing to the
// base behaviour.
void HangingScene::SetNonTouchSequence() {
    SceneMNG::SetNonTouchSequence();
    if (_state != State::Hanging)
        return;
    // Baskets that still hold clothes are the candidates; when none is left there is no hint to
    // append.
    std::vector<engine::Ref<HangingBasket>> full;
    for (const auto& basket : listBasket)
        if (basket && !basket->listCloth.empty())
            full.push_back(basket);
    const auto picked = CommonOwn::GetRandomOne(full);
    if (!picked)
        return;
    hintBasket = *picked;
    nonTouchSequence.AppendCallback([] { Effect("bathroom_4_basket_guide"); });
    nonTouchSequence.Append(CommonOwn::NontouchScale((*picked)->Owner()));
    nonTouchSequence.AppendCallback(HintAgain());
}

// A cloth being carried still counts, because it leaves the list when it is hung and not when it
// is picked up.
bool HangingScene::AnyClothLeft() const {
    for (const auto& basket : listBasket)
        if (basket && !basket->listCloth.empty())
            return true;
    return false;
}

void HangingScene::CheckDoneHanging() {
    if (_state != State::Hanging)
        return;
    // takenDone looks at occupied hangers alone. With three clothes and six hangers, the three
    // free ones are ignored once the baskets are empty, and the step ends when the third cloth has
    // finished swinging. An empty hanger list leaves allDone true and ends the step at once.
    bool allDone = true, takenDone = true;
    for (const auto& hanger : listHanger) {
        if (!hanger)
            continue;
        allDone = allDone && hanger->isDone;
        if (!hanger->IsFree())
            takenDone = takenDone && hanger->isDone;
    }
    // More hangers than clothes: the last cloth hung is all there was to do.
    if (allDone || (!AnyClothLeft() && takenDone))
        SetState(State::Finish);
}

void HangingScene::ResetCloud(engine::Object& cloud) {
    Clouds().Restart(*this, cloud);
}

// The praise and the finish effect start together; kPraiseSeconds later the activity is recorded
// as cleared with the hub as its target.
void HangingScene::FinishSun() {
    engine::Ref<HangingScene> self(this);
    praiseSequence_ = tw::Sequence(GetEngine().Tweens()).AppendCallback([self] {
        activity_kit::Celebrate("bathroom_4_tami_praise", "bathroom_4_particle_02", {});
        if (self)
            self->PutParticle(2, {0, 0, 0});
    });
    praiseSequence_.AppendInterval(kPraiseSeconds);
    praiseSequence_.AppendCallback([] { activity_kit::ClearActivity(kSceneIndex, kHubScene); });
}

// An index past the list, or a failed copy, shows nothing. Copies are destroyed after 2 seconds,
// while the finish effect at index 2 lives kPraiseSeconds longer to last through the praise.
void HangingScene::PutParticle(size_t index, engine::Vec3 position) {
    if (index < particles.size())
        if (engine::Object* copy = activity_kit::CopyAt(particles[index], position))
            GetEngine().Destroy(copy, kEffectLifetime + (index == 2 ? kPraiseSeconds : 0));
}
