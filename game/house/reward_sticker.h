#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/rendering_object.h"

class RewardStickerbar;

/// One slot of the sticker bar: shows a sticker of the open category (grey when not owned),
/// places it on a tap and scrolls the bar when dragged sideways.
class RewardSticker : public CommonControlObject {
public:
    static constexpr const char* kBoxOnPath = "05_reward/source/reward/reward_e_box_on";
    static constexpr const char* kBoxOffPath = "05_reward/source/reward/reward_e_box_off";
    static constexpr float kWrongStepSeconds = 0.15f;

    /// The set the slot is in: -1 the left copy, 0 the bar's own set, 1 the right copy.
    int parent = 0;
    int type = 0;
    /// The sticker's index within its category (0..5).
    int index = 0;
    /// The running press still counts as a tap.
    bool _isClick = false;
    engine::Ref<RenderingObject> renderingBox;
    engine::Ref<RenderingObject> renderingSticker;
    engine::Vec3 _posOrg{};
    engine::Vec3 _posMouseBefore{};
    engine::Ref<RewardStickerbar> stickerBar;
    std::function<void(int type, int index)> _actionClick;

    using CommonControlObject::Init;
    /// Binds the slot to its bar: the bar's ClickSticker becomes the tap's action.
    void Init(RewardStickerbar& bar);
    /// Shows sticker `index` of category `newType`: marks an owned one seen (saved, particle,
    /// sound) the first time, greys one not owned, lights the frame of the placed one.
    void SetSprite(int newType, bool opening);
    /// The refusal wobble of `tr` (0.45 s) with its sound.
    engine::Tween WrongAction(engine::Object& tr);

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

    /// The sticker id shown (category x 6 + index).
    int StickerId() const { return type * 6 + index; }

protected:
    void OnFrame() override;

private:
    bool PointerOver();
    void PlayPlaceSounds() const;
};
