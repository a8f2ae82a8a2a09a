#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

class GrassTile;

/// The race's two-bar gauge: bar 0 the player's, bar 1 the opponent's, each filled to its
/// mower's count out of 30.
class GrassGauge : public engine::Component {
public:
    static constexpr int kGoal = 30;

    std::vector<engine::Ref<engine::Object>> listStartPosition;
    std::vector<engine::Ref<engine::Object>> listEndPosition;
    /// [0] the player's icon, [1] the opponent's.
    std::vector<engine::Ref<engine::SpriteRenderer>> listSpriteIcon;
    std::vector<engine::Ref<engine::Object>> listSpriteFill;

    /// The opponent's icon for index `other`.
    void Init(int other);
    /// Drops in under the top edge, then rides with the camera.
    engine::Tween MoveIn();
    engine::Tween MoveOut();
    /// Fill `i` moves to count / 30 of its way in 1 s.
    void CutGrass(int i, int count, GrassTile* tile);

private:
    engine::Tween fills_[2];
};

/// The camera that trails the player's mower, kept inside the lawn's corners.
class GrassCamera : public engine::Component {
public:
    static inline float GAP_X = 4;
    static inline float GAP_Y = 1.5f;

    bool _isMoving = false;
    engine::Ref<engine::Object> _character;
    engine::Ref<engine::Object> _leftBot;
    engine::Ref<engine::Object> _rightTop;
    bool _isInitialized = false;

    /// Once per camera: the margins from the visible size and the three transforms.
    void StartGame(engine::Object& character, engine::Object& leftBot, engine::Object& rightTop);
    /// Following on.
    void SetMove() { _isMoving = true; }
    void FinishGame();
    /// Where the camera heads for the mower's place now.
    engine::Vec3 Goal() const;

protected:
    void OnFrame() override;

private:
    engine::Tween move_;
};
