#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/in_out_object.h"

class VacuumCleanerCharacter;

/// The vertical gauge at the room's left: each robot's icon rises with its count, the full
/// height at the goal.
class VacuumCleanerGauge : public engine::Component {
public:
    /// [0] the player's icon, [1] the opponent's.
    std::vector<engine::Ref<engine::SpriteRenderer>> listIcon;
    /// [0] the bottom marker, [1] the top.
    std::vector<engine::Ref<engine::Object>> listPosition;
    /// [0] the player's robot, [1] the opponent's.
    std::vector<engine::Ref<VacuumCleanerCharacter>> listCharacter;
    engine::Ref<InOutObject> _inOut;

    /// The opponent's icon for `index`.
    void Init(int index);
    /// Both icons to their counts in 1 s; the robot ahead is drawn in front (the player on a tie).
    void SetIcon();
    /// Its sound, then MoveInGauge.
    engine::Tween MoveIn();
    /// Slides to 0.8 in from the visible area's left edge.
    engine::Tween MoveInGauge();
    /// Its sound, then the slide out.
    engine::Tween MoveOut();

protected:
    void OnStart() override;

private:
    engine::Tween icons_[2];
};
