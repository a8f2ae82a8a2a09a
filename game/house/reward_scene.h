#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/input/user_input.h"
#include "game/core/scene_mng.h"
#include "game/house/reward_ui.h"

/// The sticker book ("reward"): the room picture decorated with the placed stickers, the menu
/// of categories and the sticker bar; the first visit runs its tutorial.
class RewardScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "reward";
    static constexpr const char* kContentKey = "stickerbook";
    static constexpr int kAllStickersParticle = 7;

    /// The tutorial runs during this visit (set at the start, cleared by the first placement).
    static inline bool TUTORIAL = false;

    engine::Ref<RewardUI> rewardUi;
    /// The touch inputs switched on and off together.
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> inputs;
    /// Template path of the particle on a sticker seen for the first time.
    std::string newStickerParticle;
    /// Template paths: entry c (0..6) placing a sticker of category c, entry 7 the all-stickers greeting.
    std::vector<std::string> particles;

    static RewardScene* Instance() { return SceneInstance<RewardScene>::Instance(); }

    void BeforeFade() override;
    void InitialDone();
    void SetAbleButtons(bool able);
    /// A new-sticker particle at `tr`; it moves with `tr` when `opening`.
    void MakeNewStickerParticle(engine::Object& tr, bool opening);
    void ShowParticle(int type);
    /// The play-time event, then back to the scene the book was opened from.
    void MoveBack();
    /// The scene MoveBack loads for that STAGE_FROM.
    static const char* BackSceneFor(int stageFrom);
};
