#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "framework/input/input_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/rooms/living/plant_seed.h"
#include "game/rooms/living/pot.h"
#include "game/rooms/living/pot_pincette.h"
#include "game/rooms/living/pot_plant.h"
#include "game/rooms/living/pot_scene.h"
#include "game/rooms/living/pot_sun.h"
#include "game/rooms/living/pourer.h"
#include "game/rooms/living/sun_light.h"
#include "game/rooms/living/sun_scene.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The flower-pot activity's scenes on a game device (tests/support/game_device.h);
/// "living_contents" is a bare stand-in unless the real hub is registered. Scenes loaded directly
/// open by their 1 s fade-in.
class PotTest : public ::testing::Test {
protected:
    using State = PotScene::State;
    using SoundManager = Norvu::Module::Sound::SoundManager;

    /// `bareHub`: registers an empty "living_contents" when no hub is registered.
    explicit PotTest(bool bareHub = true) : device_(engine_, "pot"), child(engine_) {
        RegisterPotScenes(*engine_);
        if (bareHub && !engine_->HasScene(PotScene::kHubScene))
            engine_->RegisterScene(PotScene::kHubScene, [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }

    /// Loads "pot" and runs until the bin is up and touch is free.
    void OpenPot() {
        engine_.LoadNow(PotScene::kSceneName);
        ASSERT_NE(Pot(), nullptr);
        ASSERT_TRUE(child.WaitUntil(
            [this] { return Pot()->_trashBinShowed && !Pot()->StepSequence().IsActive() && !Blocked(); }));
    }
    /// Loads "sun" and runs until the beam takes touches.
    void OpenSun() {
        engine_.LoadNow(SunScene::kSceneName);
        ASSERT_NE(Sun(), nullptr);
        ASSERT_TRUE(child.WaitForInput(Beam().Owner()));
    }

    PotScene* Pot() { return PotScene::Instance(); }
    SunScene* Sun() { return SunScene::Instance(); }
    ::Pot& PotAt(int i) { return *Pot()->listPot[static_cast<size_t>(i)]; }
    PotPlant& DeadPlant(int side) {
        return *engine_->Find(side == 0 ? "DeadPlantLeft" : "DeadPlantRight")->GetComponent<PotPlant>();
    }
    PlantSeed& Seed(int kind) { return *Pot()->listObjectSticker[static_cast<size_t>(kind)]->GetComponent<PlantSeed>(); }
    Pourer& Can() { return *Pot()->pourer; }
    PotPincette& Tongs() { return *Pot()->potPincette; }
    PotPincetteFront& Tip() { return *Tongs().pincetteFront; }
    SunLight& Beam() { return *Sun()->sunLight; }
    PotSun& SunPot(int i) { return *Sun()->listPot[static_cast<size_t>(i)]; }

    static bool EffectAlive(const char* key) { return SoundManager::Instance().GetEffectByKey(key) != nullptr; }
    bool Blocked() { return Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked(); }

    /// Pulls a dead plant out by a straight rise of the finger and lets go where it is.
    bool PullAndDrop(int side) {
        PotPlant& plant = DeadPlant(side);
        if (!child.Press(plant.Owner())) return false;
        const bool moved = child.MoveBy({0, 2.2f});
        child.Release();
        return moved && plant._isThrown;
    }
    /// Both dead plants thrown; returns once the seed bar is in and the seeds can be pressed.
    void ReachPlantFlower() {
        ASSERT_TRUE(PullAndDrop(0));
        ASSERT_TRUE(PullAndDrop(1));
        ASSERT_TRUE(child.WaitUntil([this] { return Pot()->_state == State::PlantFlower; }));
        engine_.StepSeconds(0.6);  // the bar's 0.5 s slide
    }
    /// Carries the seed of `kind` onto pot `pot` and lets go.
    bool PlantInto(int kind, int pot) {
        if (!child.WaitForInput(Seed(kind).Owner())) return false;
        return child.DragOnto(Seed(kind).Owner(), PotAt(pot).Owner());
    }
    /// Plants kinds into both pots and waits until the can has come in.
    void ReachPourWater(int left = 0, int right = 1) {
        ReachPlantFlower();
        ASSERT_TRUE(PlantInto(left, 0));
        ASSERT_TRUE(PlantInto(right, 1));
        ASSERT_EQ(Pot()->_state, State::PourWater);
        ASSERT_TRUE(child.WaitUntil([this] { return !Pot()->StepSequence().IsActive(); }));
        ASSERT_TRUE(child.WaitForInput(Can().Owner()));
    }
    /// Where the finger holds the can so that its spray lands on pot `pot`.
    engine::Vec2 CanOver(int pot) { return PotAt(pot).Owner().Position().XY() + engine::Vec2{1.7f, 2.0f}; }
    /// Holds the can over pot `pot` until it has grown (or patience runs out); then lets go.
    bool WaterUntilGrown(int pot) {
        if (!child.Press(Can().Owner())) return false;
        if (!child.MoveTo(CanOver(pot))) return false;
        const bool grown = child.WaitUntil([this, pot] { return PotAt(pot).isPourDone(); });
        child.Release();
        return grown;
    }
    /// Waters both pots and waits until the tongs can be pressed.
    void ReachCatchBug(int left = 0, int right = 1) {
        ReachPourWater(left, right);
        ASSERT_TRUE(WaterUntilGrown(0));
        ASSERT_TRUE(WaterUntilGrown(1));
        // A grown pot moves the scene on only while water still reaches it; the frame in which
        // the finger lifts from the second pot may already have done so.
        if (Pot()->_state == State::PourWater) {
            ASSERT_TRUE(child.Press(Can().Owner()));
            ASSERT_TRUE(child.MoveTo(CanOver(1)));
            ASSERT_TRUE(child.WaitUntil([this] { return Pot()->_state == State::CatchBug; }));
            child.Release();
        }
        ASSERT_TRUE(child.WaitUntil([this] { return !Pot()->StepSequence().IsActive(); }));
        ASSERT_TRUE(child.WaitForInput(Tongs().Owner()));
    }
    /// The pointer that puts the tongs' tip at `world`, for a press at the tongs' centre.
    engine::Vec2 TipAt(engine::Vec2 world) {
        return world + Tongs().Owner().Position().XY() - Tip().Owner().Position().XY();
    }
    /// Takes `bug` with the tongs and carries it over the jar; the finger stays down. The tip
    /// travels above the plants so it touches no other bug on the way.
    bool CatchAndCarry(engine::Object& bug) {
        if (!child.Press(Tongs().Owner())) return false;
        if (!CarryTipTo(bug.Position().XY() + engine::Vec2{0, 0.3f})) return false;
        if (Tip().objectBug.Get() != &bug) return false;
        return CarryTipTo(Pot()->objectJar->Position().XY());
    }
    /// Up to the free height, across, and down to `world` with the tip; then held still.
    bool CarryTipTo(engine::Vec2 world) {
        constexpr float kAbovePlants = 1.6f;
        const engine::Vec2 tip = Tip().Owner().Position().XY();
        if (!child.MoveTo(TipAt({tip.x, kAbovePlants})) || !child.MoveTo(TipAt({world.x, kAbovePlants})) ||
            !child.MoveTo(TipAt(world)))
            return false;
        child.HoldSteps();
        return true;
    }

    /// The bugs from the highest down, so the tip coming from above meets only the one it is after.
    std::vector<engine::Object*> BugsHighestFirst() {
        std::vector<engine::Object*> bugs;
        for (const auto& bug : Pot()->listBug) bugs.push_back(bug.Get());
        std::sort(bugs.begin(), bugs.end(), [](auto* a, auto* b) { return a->Position().y > b->Position().y; });
        return bugs;
    }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

}  // namespace lumeko::testing
