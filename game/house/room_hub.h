#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/input/user_input.h"
#include "game/core/interactive_object.h"
#include "game/core/interactive_scene.h"
#include "game/house/contents_character.h"

/// The fixed data of one room's hub: its scene, indices, narrations and sound keys.
struct RoomInfo {
    int room;  ///< also the sticker category the room awards
    const char* sceneName;
    int hubIndex;        ///< the hub scene's index (101..106)
    int firstActivity;   ///< the index that finishes button 0; button b finishes first + b
    int clearAllFrom;    ///< STAGE_FROM written by the developer's ClearAll
    const char* arrivalNarration;
    const char* buttonTakenKey;
    const char* activityClearedKey;
    const char* roomClearedKey;
    const char* rewardNarration;
};

/// The room data of rooms 0..5 (living, kitchen, bathroom, bedroom, playroom, garden).
const RoomInfo& RoomInfoOf(int room);

/// What the six room hubs share: the room picture drawn clean or dirty from the saved state,
/// three activity buttons (done ones praise, pending ones hover and get the idle hint), the
/// arrival narration, and the hand-over of a finished activity to the room character, whose
/// celebration saves it and, on the room's third activity, awards the sticker; a room that has
/// just become clean returns to the house hub by itself.
class RoomHub : public InteractiveScene {
public:
    static constexpr const char* kSharedRoomCleanKey = "living_particle_05";
    static constexpr const char* kCleanArrivalNarration = "living_finish";
    static constexpr const char* kGuideKey = "living_guide";
    static constexpr const char* kHouseHubScene = "contents_select";
    static constexpr float kIconHoverDepth = 0.1f;
    static constexpr float kIconHoverSeconds = 0.8f;
    static constexpr float kIconStaggerSeconds = 0.2f;
    static constexpr float kRoomCleanDelaySeconds = 2;
    static constexpr float kAfterRewardSeconds = 1;

    explicit RoomHub(int room) : info_(RoomInfoOf(room)) {}

    /// The three activity buttons, index 0..2.
    std::vector<engine::Ref<InteractiveObject>> buttons;
    /// The buttons' icons; the done ones are removed at the start, so it holds the pending ones.
    std::vector<engine::Ref<engine::Object>> listIcon;
    /// Switched on and off together.
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> inputs;
    /// All three activities done.
    bool _isClear = false;

    void BeforeFade() override;
    void NoLoadingScreenAdditional() override { InteractiveScene::NoLoadingScreenAdditional(); }
    void AfterFade() override;
    /// A clean room has no hint; otherwise "living_guide" and the pulse of a random pending
    /// button 4 s after arming, repeated until a touch.
    void SetNonTouchSequence() override;

    /// The action of every button: the room's button-taken sound and the click particle.
    void MakeClickParticle(InteractiveObject* interactive);
    /// Shows the clear particle of the activity just finished; a room that became clean then
    /// celebrates and returns to the house hub.
    void MakeClearParticle();
    /// The room's next sticker id; -1 when the room has none left.
    int GetStickerIndex() const;
    void SetAbleButtons(bool able);
    void AfterFadeFinish();
    /// Developer operations (debug builds only): the room's activities marked not done, or
    /// done, then the hub reloads itself.
    void ResetData();
    void ClearAll();

    const RoomInfo& Info() const { return info_; }
    /// Whether button 0..2's activity is done, as read at the start.
    virtual bool IsDone(int button) const = 0;
    /// The room's family character.
    virtual ContentsCharacter* Character() const = 0;

protected:
    /// Saved as done, or just finished (STAGE_FROM is its index and STAGE_CLEAR is true).
    bool ActivityDone(int button, bool saved) const;
    /// Reads the hub's done flags from the saved state and the hand-over values.
    virtual void ReadDoneFlags() = 0;
    /// Draws the room's scenery from the done flags.
    virtual void SetScenery() = 0;
    /// Runs for each done button after it is marked done.
    virtual void OnButtonDone(int /*button*/) {}
    /// Where the click particle goes, relative to the button: the base offset plus the offset
    /// of the button's scene.
    virtual engine::Vec3 ClickParticleOffset(const InteractiveObject& button) const;
    /// The bathroom and the playroom play the button-taken sound after placing the particle.
    virtual bool ButtonSoundAfterParticle() const { return false; }
    /// Extra work of the developer's ClearAll before the state changes.
    virtual void BeforeClearAll() {}

private:
    void StartIconHover();
    void EnableAndArm();
    static bool IsDeveloperBuild();

    const RoomInfo& info_;
};
