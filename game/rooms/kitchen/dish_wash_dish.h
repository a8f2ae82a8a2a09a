#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/core/common_object.h"
#include "game/core/paint_masks.h"

class DishWashDirt;

/// A soap bubble hidden on a dish until the held sponge's inner collider finds it; a dish is
/// clean only once every one of its bubbles is uncovered.
class BubbleHide : public CommonNonControlObject {
public:
    static constexpr int kSkeletonKinds = 3;
    static constexpr const char* kUncoverSound = "kitchen_1_sponge_bubble";

    engine::Ref<engine::Collider2D> collider2D;
    engine::Ref<engine::SkeletonAnimation> animationBubble;
    bool isDone = false;

    /// Uncovers the bubble once: its sound, its collider off, its animation shown.
    void DealCollision();
    /// The resource of bubble skeleton `index` (0..2).
    static std::string GetAssetName(int index);

protected:
    /// Takes one of the three bubble skeletons at random and hides it.
    void StartAdditional() override;
};

/// One dish: its hidden bubbles, stain pictures, loose dirt and stain layer. From its first
/// activation it checks every half second whether it is clean (no dirt left, every bubble
/// uncovered; the stain layer does not count) and then reports to the scene once.
class DishWashing : public CommonNonControlObject {
public:
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr float kFadeSeconds = 2.3f;

    std::vector<engine::Ref<BubbleHide>> listBubbleHide;
    std::vector<engine::Ref<engine::SpriteRenderer>> listStain;
    std::vector<engine::Ref<DishWashDirt>> listDirt;
    engine::Ref<engine::SkeletonAnimation> animWash;
    engine::Ref<DishWashMask> mask;

    /// No dirt left and every bubble uncovered.
    bool IsClean() const;
    /// Shows the rinse animation and fades bubbles and stains out over 2.3 s.
    void WashBubble();
    /// Takes a flown-off dirt piece off the list.
    void RemoveDirt(const DishWashDirt& dirt);

protected:
    void StartAdditional() override;

private:
    engine::Routine CCheckDone();
    engine::Routine CWashBubble();
};

/// A bit of food stuck on a dish: the first physics step it touches a held sponge, it is
/// flicked off, leaves its dish's list and is gone 2 s later.
class DishWashDirt : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr int kSpongeLayer = 20;
    static constexpr const char* kFlySound = "kitchen_1_dish_dirty";
    static constexpr float kLifeAfterFlick = 2;
    static constexpr float kUpSpeed = 7;
    static constexpr float kSideSpeed = 2;

    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::BoxCollider2D> _boxCollider;
    engine::Ref<engine::Rigidbody2D> _rigid;
    engine::Ref<DishWashing> dish;

    void OnContactStay(const engine::Contact2D& contact) override;
    void OnTriggerStay(const engine::Contact2D& contact) override { OnContactStay(contact); }

private:
    void FlyOff();
};
