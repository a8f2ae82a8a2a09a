#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"

class VacuumCleanerCharacter;

/// Dust or a power-up on the floor of the robot-vacuum room (a trigger collider and a sprite).
class VacuumCleanerItem : public engine::Component {
public:
    using CollectAction = std::function<void(VacuumCleanerItem&, VacuumCleanerCharacter&)>;

    int type = 0;
    std::vector<CollectAction> _collectItem;
    bool _isCollected = false;
    /// The robot whose magnet draws this dust in; none otherwise.
    engine::Ref<VacuumCleanerCharacter> _magnetRobot;
    /// Counted for a robot already (a dust counts once, for one robot).
    bool _counted = false;
    engine::Ref<engine::SpriteRenderer> sprite;

    /// The scene's collection handler.
    void Init(CollectAction action) { _collectItem.push_back(std::move(action)); }
    /// A robot's watch on its target.
    void SelectTarget(CollectAction action) { _collectItem.push_back(std::move(action)); }
    /// Marks it collected, runs every action in order with (item, robot), then destroys it.
    void Collect(VacuumCleanerCharacter& robot);
    /// Collect unless collected already.
    void TryCollect(VacuumCleanerCharacter& robot);
    /// The sprite fades out in 1 s (the item stays).
    void Fade();
    /// A magnet draws this dust to `robot`: it rides to the robot's centre in 0.3 s and is
    /// collected there. Nothing for a power-up or an item already collected.
    void Magnetize(VacuumCleanerCharacter& robot);
    /// Whether this dust may still count for `robot`: not counted, and not collected or drawn
    /// for another robot.
    bool MayCountFor(const VacuumCleanerCharacter& robot) const;
};

/// A robot's magnet area (a trigger): dust that enters it is drawn in while it is shown.
class VacuumMagnetArea : public engine::Component, public engine::ContactListener2D {
public:
    engine::Ref<VacuumCleanerCharacter> vacuumCleanerCharacter;

    void OnTriggerEnter(const engine::Contact2D& contact) override;
};

/// The cushion that grows in the room as an obstacle once enough dust is collected.
class VacuumCleanerCushion : public engine::Component {
public:
    static constexpr const char* kObjectName = "mini_robot_b_cushion";
    static constexpr float kCheckEvery = 0.3f;

    bool _isActive = false;
    const std::vector<engine::Ref<VacuumCleanerItem>>* _listItem = nullptr;
    engine::Ref<engine::Object> trSprite;

    /// Once: keeps the list and grows as soon as no item lies within the spacing.
    void Activate(const std::vector<engine::Ref<VacuumCleanerItem>>& listItem);
    bool isActive() const { return _isActive; }
    /// Whether it has grown to full size.
    bool Grown() const { return grown_; }
    /// The wobble of its picture.
    void Ggulung();

private:
    engine::Routine CGrow();
    bool grown_ = false;
};
