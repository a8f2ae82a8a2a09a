#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/common_object.h"

/// Slides a tool, a tray or the guide hand into and out of view. Each motion returns a new
/// sequence that starts at once unless the caller nests it.
class InOutObject : public engine::Component {
public:
    enum class Direction { Horizontal = 0, Vertical = 1 };

    float movingDistance = 0;
    float offsetFromLimit = 0;
    Direction direction = Direction::Horizontal;
    engine::Vec3 _posOrg{};
    engine::Vec3 _localPosOrg{};
    bool isChangeable = false;
    bool isStickerBar = false;
    /// The tools carried on a tray (the playroom's rug stickers).
    std::vector<engine::Ref<CommonControlObject>> stickers;

    /// Records the current world and local positions as home.
    void InitPosOrg();
    /// A tray to the visible area's right half-width minus offsetFromLimit; others by
    /// movingDistance up (Vertical) or left (Horizontal) of home. OutBack.
    engine::Tween MoveIn(float duration);
    engine::Tween LocalMoveIn(float duration);
    /// A tray back home; a changeable object past the right edge; others by movingDistance down
    /// or right from where they are. InBack.
    engine::Tween MoveOut(float duration);
    /// 0.8 s for a changeable object, 0.5 s otherwise.
    engine::Tween MoveOut();
    engine::Tween LocalMoveOut(float duration);
    engine::Tween LocalMoveOut();
    /// Inactivate(false) on every carried tool.
    void Inactivate();

protected:
    void OnStart() override { InitPosOrg(); }

private:
    engine::Tween Slide(engine::Vec3 to, float duration, engine::Ease ease, bool local);
    float RightLimit() const;
    engine::Vec3 InTarget(engine::Vec3 origin, engine::Vec3 current) const;
    engine::Vec3 OutTarget(engine::Vec3 origin, engine::Vec3 current) const;
};

/// Brings the object's sprite and skeleton renderers to a front drawing order when pressed and
/// puts them back on request. Needs a UserInput on its object.
class SortingOrderObject : public engine::Component {
public:
    engine::Ref<Norvu::Module::Input::UserInput> _userInput;
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Ref<engine::SkeletonRenderer> _mesh;
    int _sortingOrderOrg = 0;
    int sortingOrderFront = 50;

    virtual void Pressed(Norvu::Module::Input::UserInput* input);
    virtual void StartAdditional() {}
    void BringForward();
    void PutBack();

protected:
    void OnStart() override;
};

/// A holder of one tween sequence.
class TamiHand : public engine::Component {
public:
    engine::Tween sequence;
    /// Kills the held sequence with completion and holds `seq`.
    void SetSequence(engine::Tween seq);
};
