#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"

class RunCharacter;

/// A thing on the tap race's track that a runner crosses: a boost pad (type 0), a carpet (1) or
/// a book (2). Contacts of objects that are not runners are ignored; any other type does nothing.
class RunObject : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr int kBoostPad = 0;
    static constexpr int kCarpet = 1;
    static constexpr int kBook = 2;

    engine::Ref<RenderingObject> _rendering;
    int type = kBoostPad;

protected:
    void OnStart() override;
    void OnTriggerEnter(const engine::Contact2D& contact) override;
    void OnTriggerStay(const engine::Contact2D& contact) override;
    void OnTriggerExit(const engine::Contact2D& contact) override;

private:
    /// The pad lights up for four of its cycles, then rests.
    engine::Routine CPlayOn();
    engine::RoutineHandle on_;
};

/// The progress gauge at the top: each runner's icon slides from the gauge's start to its end
/// as the runner goes from the track's start marker to its end marker; the runner ahead's icon
/// draws over the other's.
class RunGauge : public engine::Component {
public:
    static constexpr int kFrontOrder = 4;
    static constexpr int kBackOrder = 3;

    engine::Ref<InOutObject> _inOut;
    /// [0] the player's icon, [1] the opponent's.
    std::vector<engine::Ref<engine::SpriteRenderer>> listIcon;
    /// The runners followed: [0] the player's, [1] the opponent's.
    std::vector<engine::Ref<engine::Object>> listCharacter;
    /// [0] start, [1] end: on the gauge, and on the track.
    std::vector<engine::Ref<engine::Object>> listPositionGauge;
    std::vector<engine::Ref<engine::Object>> listPositionReal;
    bool _isPlaying = false;
    float dXAll = 0;
    float dGaugeAll = 0;

    /// The opponent's icon, the two runners, the lengths from the markers.
    void Init(int indexOther, engine::Object& tami, engine::Object& other);
    /// Icons to the start, the gauge drops in, then the icons follow.
    engine::Tween MoveIn();
    /// The drop under the screen's top edge.
    engine::Tween MoveInGauge();
    /// The icons stop and the gauge slides away.
    engine::Tween MoveOut();

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    bool Authored() const;
};

/// The camera that follows the player's runner along the track, within the track's bounds.
class RunCamera : public engine::Component {
public:
    engine::Ref<engine::Object> target;
    bool isTutorial = false;

protected:
    void OnFrame() override;

private:
    engine::Tween move_;
};
