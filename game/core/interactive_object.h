#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/common_object.h"
#include "game/core/scene_mng.h"

/// A room hub's activity button: grows while pressed and, released over itself, plays its sound,
/// blocks touch, fades its icon, tells its listeners and loads its activity's first scene. A done
/// button praises instead and loads nothing.
class InteractiveObject : public CommonControlObject {
public:
    bool _isMouseOver = false;
    std::string sceneName;
    std::string soundKey;
    engine::Ref<engine::SpriteRenderer> icon;
    float rateBigger = 1.2f;
    engine::Event<InteractiveObject*> _action;
    bool _isClear = false;
    engine::Vec3 particleOffset{};
    float afterClick = 0.3f;
    engine::Ref<SceneMNG> sceneMng;

    void InitAction(std::function<void(InteractiveObject*)> action);
    /// Stores whether the activity is done; a done button does not grow.
    void Init(bool isClear);
    using CommonObject::Init;

    void Pressed(Norvu::Module::Input::UserInput* input) override;
    void Released(Norvu::Module::Input::UserInput* input) override;
    void OnReleasedAdditional() override;

protected:
    /// The pointer-over test of the button's collider, every frame.
    void OnFrame() override;
};
