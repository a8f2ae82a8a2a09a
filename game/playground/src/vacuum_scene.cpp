/*
 * Runs the race from setup to result. BeforeFade readies both robots and the gauge, and StartRace
 * then starts the spawner routine, which drops dust and offers the opponent a target. A collected
 * item comes back through CollectItem, which checks for a winner before it hands out power-ups or
 * wakes the cushion. The spawner, the placement and the cushion share listItem, and Finish sets
 * _isFinish so that later collections only tidy that list.
 */
#include "game/playground/vacuum_scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"

namespace tw = engine::tween;

void VacuumCleanerScene::BeforeFade() {
    SceneMNG::BeforeFade();
    // A source set beforehand is kept only when both functions are present; if either is missing,
    // both are replaced.
    if (!random.uniform || !random.pick)
        random = vacuum::EngineRandom(GetEngine());
    otherIndex = playground::RotateOpponent();
    if (!characters[0] || !characters[1]) {
        engine::LogError("characters: 2 robots expected");
        return;
    }
    characters[0]->Init(-1);
    characters[1]->Init(otherIndex);
    characters[0]->other = characters[1];
    characters[1]->other = characters[0];
    if (gauge)
        gauge->Init(otherIndex);
}

engine::Tween VacuumCleanerScene::GaugeMoveIn() {
    return gauge ? gauge->MoveIn() : tw::Interval(GetEngine().Tweens(), 0);
}

void VacuumCleanerScene::PlaceOpponent() {
    if (!characters[1])
        return;
    // It shows at its start and waits for the countdown with its steering off.
    characters[1]->SetEnabled(false);
    characters[1]->Owner().SetActive(true);
}

void VacuumCleanerScene::StartRace() {
    if (!characters[0] || !characters[1]) {
        engine::LogError("characters: 2 robots expected");
        return;
    }
    characters[0]->SetEnabled(true);
    characters[1]->SetEnabled(true);
    characters[1]->StartGame();
    spawner_ = StartRoutine(CMakeItem());
}

bool VacuumCleanerScene::SpawnerRunning() {
    return spawner_ && GetEngine().Routines().IsRunning(spawner_);
}

engine::Routine VacuumCleanerScene::CMakeItem() {
    while (true) {
        // Read again on every round, so the wait shortens as the counts rise. Both robots are used
        // unchecked here, because StartRace starts the routine only when both exist.
        const int total = characters[0]->countCollect + characters[1]->countCollect;
        co_await engine::WaitSeconds(vacuum::SpawnWait(total));
        MakeItem(vacuum::DustType(random.uniform(0, 1)));
        // The target is drawn from everything on the floor, not just the new item, which may be
        // missing when no place was found. The upper bound of pick is exclusive, so size() fits as
        // it is.
        if (!listItem.empty() && characters[1])
            characters[1]->SetTarget(
                listItem[static_cast<size_t>(random.pick(0, static_cast<int>(listItem.size())))].Get());
        if (_isFinish)
            co_return;
    }
}

std::optional<engine::Vec3> VacuumCleanerScene::GetNewItemPosition() const {
    vacuum::Floor floor;
    for (const auto& robot : characters)
        if (robot)
            floor.robots.push_back(robot->Owner().Position());
    for (const auto& item : listItem)
        if (item)
            floor.items.push_back(item->Owner().Position());
    for (const auto& cushion : listCushion)
        if (cushion && cushion->isActive()) {
            floor.activeCushion = cushion->Owner().Position();
            break;
        }
    return vacuum::NewItemPosition(random, floor);
}

VacuumCleanerItem* VacuumCleanerScene::MakeItem(int type) {
    if (type < 0 || static_cast<size_t>(type) >= itemTemplates.size() ||
        !itemTemplates[static_cast<size_t>(type)] || !trItems) {
        engine::LogError("itemTemplates: no template for item type " + std::to_string(type));
        return nullptr;
    }
    // The place is settled before the template runs, so a full floor leaves no half-made item
    // behind.
    const auto place = GetNewItemPosition();
    if (!place)
        return nullptr;
    VacuumCleanerItem& item = itemTemplates[static_cast<size_t>(type)](*trItems);
    engine::Object& object = item.Owner();
    object.SetPosition(*place);
    engine::Ref<VacuumCleanerScene> self(this);
    // Registered before the item joins listItem, so the scene's action comes ahead of a robot's
    // watch on its target. The Ref makes it do nothing once the scene is gone.
    item.Init([self](VacuumCleanerItem& i, VacuumCleanerCharacter& robot) {
        if (self)
            self->CollectItem(i, robot);
    });
    listItem.emplace_back(&item);
    engine::TweenManager& tweens = GetEngine().Tweens();
    object.SetLocalScale({0, 0, 1});
    tw::Scale(tweens, object, engine::Vec3{1, 1, 1}, 0.3f);
    if (vacuum::IsPowerUp(type))
        tw::MoveY(tweens, object, place->y - 0.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    return &item;
}

void VacuumCleanerScene::CollectItem(VacuumCleanerItem& item, VacuumCleanerCharacter& robot) {
    // Runs even after the finish, and also drops entries whose item has already gone.
    std::erase_if(listItem,
                  [&item](const engine::Ref<VacuumCleanerItem>& i) { return !i || i.Get() == &item; });
    if (_isFinish || !characters[0] || !characters[1])
        return;
    const bool dust = vacuum::IsDust(item.type);
    if (dust && robot.IsPlayer() && particles.size() > kSparkle)
        activity_kit::CopyAt(particles[kSparkle], item.Owner().Position());
    // The player's count first: when both have reached the goal, the player wins.
    if (characters[0]->countCollect >= vacuum::kGoal) {
        Finish(true);
        return;
    }
    if (characters[1]->countCollect >= vacuum::kGoal) {
        Finish(false);
        return;
    }
    // Only dust may trigger the milestones below. Otherwise a power-up taken while the total still
    // stood at 30 would drop another one.
    if (!dust)
        return;
    const int total = characters[0]->countCollect + characters[1]->countCollect;
    // Totals of 15, 30, 45 and so on drop one, and the exclusive bound of 5 gives types 2 to 4.
    if (total % vacuum::kPowerUpEvery == 0)
        MakeItem(random.pick(vacuum::kLightning, vacuum::kSlowDown + 1));
    if (total >= vacuum::kCushionAt && !listCushion.empty() && listCushion[0])
        listCushion[0]->Activate(listItem);
}

void VacuumCleanerScene::Finish(bool win) {
    _isFinish = true;
    GameSounds::RowSound("robot_particle");
    if (particles.size() > kFinishBurst && particles[kFinishBurst])
        activity_kit::CopyAt(particles[kFinishBurst], particles[kFinishBurst]->Position());
    // Unchecked, since CollectItem calls Finish only after testing both robots.
    characters[0]->SetFinish(win);
    characters[1]->SetFinish(!win);
    if (spawner_)
        StopRoutine(spawner_);
    spawner_ = {};
    if (gauge)
        gauge->MoveOut();
    for (const auto& item : listItem)
        if (item)
            item->Fade();
    StopEffect();
    // Captures only the result, so the call needs nothing from the scene when it runs 5 s later.
    tw::DelayedCall(GetEngine().Tweens(), vacuum::kFinishDelay, [win] { playground::FinishRace(1, win); });
}

void VacuumCleanerScene::StopEffect() {
    for (const char* key : {"robot_bumper_slow", "robot_bumper_margnet", "robot_bumper_boost"})
        GameSounds::StopRowSound(key);
}
