/*
 * Runs the reward room as a scene: it locks the inputs while the UI prepares, spawns particles for
 * stickers, and picks the scene to return to. BeforeFade starts the preparation, and InitialDone
 * unlocks the inputs when the UI reports back.
 */
#include "game/house/reward_scene.h"

#include "engine/core/engine.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "services/analytics/analytics_manager.h"

void RewardScene::BeforeFade() {
    SceneMNG::BeforeFade();
    DataMNG& data = DataMNG::Instance();
    TUTORIAL = data.stickerSceneTutorial;
    // The saved flag is cleared as soon as it is read, so the tutorial is offered on one visit.
    // TUTORIAL carries it on through this visit until a sticker is clicked.
    if (TUTORIAL) {
        data.stickerSceneTutorial = false;
        DataMNG::SaveData();
    }
    engine::Ref<RewardScene> self(this);
    if (rewardUi) {
        rewardUi->BeforeFade([self] {
            if (self)
                self->InitialDone();
        });
    }
    // The callback above has to come after this lock, since it is what enables the inputs again.
    SetAbleButtons(false);
    data.stickerGetTutorial = false;
    DataMNG::SaveData();
    Norvu::Module::Analytics::AnalyticsManager::Instance().ContentsClick(kContentKey);
}

void RewardScene::InitialDone() {
    SetAbleButtons(true);
}

void RewardScene::SetAbleButtons(bool able) {
    for (const auto& input : inputs)
        if (input)
            input->SetEnabled(able);
}

void RewardScene::MakeNewStickerParticle(engine::Object& tr, bool opening) {
    engine::Object* particle = GetEngine().Instantiate(newStickerParticle);
    if (particle == nullptr)
        return;
    particle->SetPosition(tr.Position());
    // While the bar is opening, the particle is attached to the sticker so that it travels along
    // with it.
    if (opening) {
        particle->SetParent(&tr, true);
        particle->SetLocalScale({1, 1, 1});
    }
}

void RewardScene::ShowParticle(int type) {
    if (type < 0 || type >= static_cast<int>(particles.size()))
        return;
    GetEngine().Instantiate(particles[static_cast<size_t>(type)]);
}

// Maps the stage the player came from to its room: 103 leads to the bathroom, and an unlisted
// value to the contents select scene.
const char* RewardScene::BackSceneFor(int stageFrom) {
    switch (stageFrom) {
        case 101:
            return "living_contents";
        case 102:
            return "kitchen_contents";
        case 103:
            return "bathroom_contents";
        case 104:
            return "bed_contents";
        case 105:
            return "kids_contents";
        case 106:
            return "garden_contents";
        default:
            return "contents_select";
    }
}

void RewardScene::MoveBack() {
    Norvu::Module::Analytics::AnalyticsManager::Instance().ContentsPlaytime();
    CommonOwn::LoadScene(BackSceneFor(DataMNG::STAGE_FROM), false);
}
