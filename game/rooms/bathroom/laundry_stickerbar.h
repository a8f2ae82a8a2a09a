#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"

/// One detergent box: carried onto the machine, the box of the machine's colour pours and the
/// other shakes and flies back.
class LaundrySticker : public CommonControlObject {
public:
    static constexpr float kSprinkleSeconds = 0.67f;
    static constexpr float kIdleSeconds = 0.5f;
    inline static const engine::Vec3 kPourOffset{0.6f, 0.3f, 0};

    engine::Ref<engine::SkeletonAnimation> _anim;
    engine::Vec3 _posOrg{};
    engine::Vec3 _localPosOrg{};
    engine::Ref<InOutObject> _inout;
    bool isWhite = true;
    std::function<void(bool)> _actionActivate;
    std::function<void(bool)> actionPress;

    /// Back at its place in the bar; `actionActivate` switches both boxes.
    using CommonControlObject::Init;
    void Init(std::function<void(bool)> actionActivate);
    engine::Tween Hide();

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

private:
    void FlyBack(engine::Tween before);
};

/// The bar that brings the two detergent boxes in each detergent step.
class LaundryStickerbar : public engine::Component {
public:
    engine::Ref<InOutObject> _inout;
    /// [0] white, [1] coloured.
    std::vector<engine::Ref<LaundrySticker>> listSticker;

    void Init();
    /// Boxes back in place, the bar slides in (0.5 s), then the boxes are live.
    engine::Tween Show();
    engine::Tween Hide();
    void SetActivate(bool activate);

protected:
    void OnStart() override;
};
