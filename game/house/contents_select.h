#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "framework/core/custom_ui_button.h"
#include "game/core/interactive_object.h"
#include "game/core/interactive_scene.h"

class ContentsTami;
class ContentsFamily;
class ContentsStickerTutorial;

/// The house hub "contents_select": one place per room drawn clean or dirty, the lead
/// character, the playground entry, the UI buttons and drifting clouds. Each arrival plays
/// one of the greeting, the playground award, a room's celebration or the whole-house ending
/// (which makes every room dirty again), or just frees the places.
class ContentsSelect : public InteractiveScene {
public:
    static constexpr const char* kSceneName = "contents_select";
    static constexpr int kRoomCount = 6;
    static constexpr float kCloudLeftX = -9;
    static constexpr float kCloudRightX = 9.5f;
    static constexpr float kCloudHeight = 2.2f;
    static constexpr float kCloudCrossingSeconds = 20;

    engine::Ref<ContentsTami> tami;
    /// Index = room number 0..5; each object also carries an InteractiveObject and a UserInput.
    std::vector<engine::Ref<engine::SkeletonAnimation>> places;
    /// The dust cloud of the whole-house ending; its object is off outside it.
    engine::Ref<engine::SkeletonAnimation> animReset;
    engine::Ref<InteractiveObject> miniGame;
    /// 0 home, 1 sticker book, 2 all rooms clean, 3 all stickers (2 and 3 in debug builds only).
    std::vector<engine::Ref<Norvu::Module::Core::CustomUIButton>> uiButtons;
    std::vector<engine::Ref<engine::Object>> clouds;
    engine::Ref<ContentsStickerTutorial> stickerTutorial;
    engine::Ref<ContentsFamily> family;
    /// Template paths of the particles made when the family appears: 0 stays, 1 follows the family.
    std::vector<std::string> resetParticles;

    /// The scene's one hub controller, or null.
    static ContentsSelect* Instance();

    void BeforeFade() override;
    void AfterFade() override;

    /// Binds the tap actions of the playground entry and the places, then SetPlaceAnimation.
    void InitPlaces();
    /// Enables or disables the UserInput of every place, the lead character and the playground entry.
    void SetAbleButtons(bool able);
    /// Each place "clean" or "dirty" by the saved state of its room.
    void SetPlaceAnimation();
    /// The next wall-decoration sticker to award, or -1 when all six are owned.
    int GetStickerIndex() const;
    void ShowClearParticle(int index);
    void PlayTamiPassion(InteractiveObject* interactive);
    void MakeClickParticle(InteractiveObject* interactive);
    void ToHome();
    void ToReward();
    /// Developer button: every room clean, then the hub again (it plays the whole-house ending).
    void SetDataResetAble();
    /// Developer button: every sticker owned (not saved), then the hub again.
    void SetDataAllSticker();
    /// Back to the right edge at a new height, then across the sky again.
    void ResetCloud(engine::Object& cloud);
    void AfterFadeDone();

    /// Whether this arrival shows the sticker tutorial (decided at the start of AfterFade).
    bool TutorialDue() const { return tutorialDue_; }

protected:
    void OnCreate() override;

private:
    void ArriveFromStart(engine::Tween& s);
    void AwardPlaygroundSticker(engine::Tween& s);
    void CelebrateRoom(engine::Tween& s);
    void PlayHouseEnding(engine::Tween& s);
    /// Consumes the tutorial flag when it is set: saved false at once.
    bool TakeTutorial();
    void AppendFreePlaces(engine::Tween& s);

    bool tutorialDue_ = false;
    static inline engine::Ref<ContentsSelect> instance_;
};
