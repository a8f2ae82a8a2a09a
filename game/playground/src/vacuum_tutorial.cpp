/*
 * Runs a short practice with one robot. BeforeFade marks the tutorial as seen and hooks the placed
 * dust to CollectItem, AfterFade shows the instruction, and OnFrame waits for a first touch before
 * it switches the robot on. The robot's own count decides the end: at 4 it is told it has won, and
 * the race loads 3 s later.
 */
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "framework/input/input_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/playground/vacuum_scene.h"

namespace tw = engine::tween;

void VacuumCleanerTutorial::BeforeFade() {
    SceneMNG::BeforeFade();
    // Seen as soon as it starts, also when the child leaves by the back button.
    DataMNG::Instance().isTutorialRobot = false;
    DataMNG::SaveData();
    if (!tami) {
        engine::LogError("tami: the tutorial has no robot");
        return;
    }
    tami->Init(-1);
    if (items.size() < static_cast<size_t>(kGoal))
        engine::LogError("items: " + std::to_string(kGoal) + " dust expected, " +
                         std::to_string(items.size()) + " placed; the tutorial cannot end");
    engine::Ref<VacuumCleanerTutorial> self(this);
    for (const auto& item : items)
        if (item)
            item->Init([self](VacuumCleanerItem& i, VacuumCleanerCharacter& robot) {
                if (self)
                    self->CollectItem(i, robot);
            });
}

void VacuumCleanerTutorial::AfterFade() {
    SceneMNG::AfterFade();
    if (tutorial)
        tutorial->SetActive(true);
    GameSounds::RowSound("robot_tami_play");
}

void VacuumCleanerTutorial::OnFrame() {
    if (!isFirst || !tutorial || !tutorial->ActiveSelf())
        return;
    // A touch on a button does not count, so the instruction stays until a press lands elsewhere.
    if (!vacuum::ReadFinger(GetEngine()).down || Norvu::Module::Input::Util::IsTouchOverUI(0))
        return;
    isFirst = false;
    tutorial->SetActive(false);
    if (tami)
        tami->SetEnabled(true);
}

void VacuumCleanerTutorial::CollectItem(VacuumCleanerItem& item, VacuumCleanerCharacter& character) {
    if (!particles.empty())
        activity_kit::CopyAt(particles[0], item.Owner().Position());
    // Tested for equality, so a count of 3 returns, 4 starts the ending and a later 5 does not
    // queue a second load.
    if (character.countCollect != kGoal)
        return;
    character.SetFinish(true);
    tw::DelayedCall(GetEngine().Tweens(), kLoadDelay, [] {
        CommonOwn::LoadScene(VacuumCleanerScene::kSceneName, false);
    }).SetUpdate(true);
}
