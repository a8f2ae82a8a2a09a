#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"

/// A bin beside the bed: it slides in and out and hands out its drop points once each, in order.
class BedTrashBin : public engine::Component {
public:
    engine::Ref<InOutObject> _inOut;
    bool isFood = false;
    /// Where the pieces land inside it; each used once, front first.
    std::vector<engine::Ref<engine::Object>> listTransform;

    /// The appear sound, then the slide in (0.5 s).
    engine::Tween Show();
    /// The leave sound, then the slide out.
    engine::Tween Hide();
    /// The next free drop point, taken from the list; null when the list is used up.
    engine::Object* GetTransformIn();

protected:
    void OnStart() override;
};

/// A piece of trash on the bed: held, it makes its kind's bin pulse; let go over its own bin it
/// hops in, over the other bin it shakes and flies back, elsewhere it just flies back.
class BedTrashObject : public CommonControlObject {
public:
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr float kShrinkSeconds = 20;
    static constexpr float kLandedScale = 0.9f;

    engine::Ref<RenderingObject> _rendering;
    engine::Ref<CollisionObject> _collision;
    engine::Vec3 _posOrg{};
    bool isFood = false;
    bool _isDone = false;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

    /// Input off; the refusal shake when bWrong; the arc home; then input on and the hint armed.
    engine::Tween ReturnToPosition(bool bWrong);
    /// The idle hint's pulse, in front of the others.
    engine::Tween Nontouch();
    /// After a hint: a thrown piece keeps shrinking into its bin, another goes back to its order.
    void KillNontouch();
    /// The running put or return sequence.
    engine::Tween Flight() const { return flight_; }

private:
    void ThrowInto(BedTrashBin& bin);
    engine::Tween flight_;
};
