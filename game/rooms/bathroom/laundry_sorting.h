#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"

class LaundryBasket;

/// Drawing orders of the laundry. A pile draws as one group: its clothes at the group's order
/// times kGroupSpan plus their own order, so a held pile or cloth (group 6) is over everything
/// and clothes in a basket (group 1) stay between the basket and its front rim.
namespace laundry_order {
inline constexpr int kGroupSpan = 10;
inline constexpr int kGroupBasket = 1;
inline constexpr int kGroupHeld = 6;
inline constexpr int kBasketBack = 5;
inline constexpr int kBasketFront = 19;
inline constexpr int kWaiting = 40;
}  // namespace laundry_order

/// One cloth to sort: carried onto the basket of its colour it hops in for good; onto the other
/// basket it wobbles and flies back; anywhere else it flies back.
class LaundryCloth : public CommonControlObject {
public:
    static constexpr float kReturnSeconds = 0.3f;

    engine::Vec3 _posOrg{};
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isWhite = true;
    engine::Sprite spriteWet;
    engine::Ref<engine::Object> _trBasket;
    /// Tracks the baskets the cloth touches.
    engine::Ref<CollisionObject> collisionInner;
    engine::Tween _pulse;

    /// Shows the wet picture.
    void Change();
    /// Its own drawing order: alone its plain order, inside a pile's group on top of the group's.
    void SetOrder(int order);

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

private:
    void FlyBack(engine::Tween before);
};

/// What a basket carries and the scene drags into the machine: its clothes hang under it.
class LaundryPile : public CommonControlObject {
public:
    bool isWhite = true;
    bool isClean = false;
    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Vec3 _posOrg{};
    engine::Ref<LaundryBasket> basket;
    /// The drawing group; 0 switches it off (the clothes draw at their own orders).
    int sortingOrder = laundry_order::kGroupBasket;

    /// Redraws the clothes in `group` (0: off).
    void SetSortingOrder(int group);
    /// Nothing once washed; otherwise input and collider on.
    void Activate() override;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
};

/// A laundry basket that takes clothes of its own colour onto its pile, greying the older ones.
class LaundryBasket : public engine::Component {
public:
    static constexpr float kDrop = 0.4f;
    static constexpr float kGreyStep = 0.1f;

    engine::Ref<InOutObject> _inout;
    bool isWhite = true;
    std::vector<engine::Ref<LaundryCloth>> listCloth;
    engine::Ref<LaundryPile> pile;

    /// The slide in (0.5 s, OutBack) or out.
    engine::Tween InOut(bool bIn);
    /// False for a cloth of the other colour; otherwise the cloth leaves the scene's list and
    /// hops in.
    bool TryPutCloth(LaundryCloth& cloth);
    /// The hop onto the pile; the next cloth of the scene is takeable at once.
    void PutInItem(LaundryCloth& cloth);
    /// Each older cloth one grey step darker than the next newer.
    void SetClothSpriteColor();
    /// Cloth i draws at i + 1 in the pile.
    void SetClothSpriteSortingOrder();
    void SetPileActive(bool bActive);

protected:
    void OnStart() override;
};
