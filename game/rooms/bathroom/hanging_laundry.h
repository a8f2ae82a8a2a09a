#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"

class HangingCloth;

/// A basket of washed clothes; only its first cloth can be taken.
class HangingBasket : public engine::Component {
public:
    engine::Ref<InOutObject> _inout;
    /// Its clothes in taking order.
    std::vector<engine::Ref<HangingCloth>> listCloth;

    /// Its slide out of view; an empty sequence without a slider.
    engine::Tween MoveOut();
    /// The cloth leaves the list; the new first cloth, if any, can be taken.
    void RemoveCloth(HangingCloth& cloth);

protected:
    void OnStart() override { _inout = Owner().GetComponent<InOutObject>(); }
};

/// A washed cloth: carried by the finger, it hangs on the free hanger its pivot touches at the
/// let-go, else it flies back into its basket. Once hung, the sun's light dries it once.
class HangingCloth : public CommonControlObject {
public:
    static constexpr float kReturnSeconds = 0.3f;
    /// Drawing order of a hung cloth.
    static constexpr int kHungOrder = 3;
    /// The physics layer of the hangers, where a carried cloth looks for one.
    int hangerLayer = 0;

    engine::Vec3 _posOrg{};
    /// Carries the tilt, the contact tracker and the picture.
    engine::Ref<engine::Object> pivot;
    engine::Ref<HangingBasket> basket;
    engine::Quat _rotationOrg{};
    engine::Ref<CollisionObject> _collisionObject;
    engine::Ref<RenderingObject> _renderingObject;
    bool bLight = false;
    engine::Tween seqGoBack;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

    /// "idle" looping, drawn at order 3, which becomes its own order.
    void PlayIdle();
    /// Dries it once: "dry" and the drying effect.
    void CollisionSunLight();
    /// Whether it hangs on a hanger.
    bool IsHung() const { return hung_; }

private:
    void GoBack();
    bool hung_ = false;
};

/// A hanger on the line; takes one cloth, swings with it, then counts as done.
class HangingHanger : public engine::Component {
public:
    /// How far below the hanger's hook a hung cloth's centre ends.
    static constexpr float kClothDrop = 0.95f;
    static constexpr float kHopSeconds = 0.3f;
    static constexpr float kHopHeight = 1;

    bool isDone = false;

    /// Whether it can still take a cloth (its collider is on).
    bool IsFree() const;
    /// Takes the cloth: hop, landing effect, the cloth becomes its child, a swing, then done.
    void Hang(HangingCloth& cloth);

private:
    engine::Tween hang_;
};
