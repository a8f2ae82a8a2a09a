/*
 * Handles press and release on a scene object: a press can enlarge it, a release shrinks it again,
 * and a release over the object plays a sound, runs the listeners added by InitAction and loads
 * the scene sceneName. An object marked clear by Init answers with praise instead. OnFrame keeps
 * the pointer-over flag that the release step tests.
 */
#include "game/core/interactive_object.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/input/input_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"

using Norvu::Module::Input::UserInput;

void InteractiveObject::InitAction(std::function<void(InteractiveObject*)> action) {
    _action.AddListener(std::move(action));
}

void InteractiveObject::Init(bool isClear) {
    _isClear = isClear;
    // Scale 1 takes away the growth on press; a later Init(false) does not bring the earlier rate
    // back.
    if (_isClear)
        rateBigger = 1;
}

void InteractiveObject::OnFrame() {
    engine::Collider2D* collider =
        userInput ? userInput->TouchCollider() : Owner().GetComponent<engine::Collider2D>();
    if (collider == nullptr) {
        _isMouseOver = false;
        return;
    }
    auto& input = Norvu::Module::Input::InputManager::Instance();
    // Without input or a camera the last answer is kept, whereas a missing collider clears it.
    if (input.GetState() == Norvu::Module::Input::State::None || input.MainCamera() == nullptr)
        return;
    _isMouseOver = collider->OverlapPoint(input.GetInputWorldPosition2d());
}

void InteractiveObject::Pressed(UserInput* /*input*/) {
    isPressed = true;
    GetEngine().Tweens().KillTarget(&Owner(), false);
    OnPressedAdditional();
    if (isBiggerOnClick)
        engine::tween::Scale(GetEngine().Tweens(), Owner(), engine::Vec3{rateBigger, rateBigger, 1.2f}, 0.3f);
    if (sceneMng)
        sceneMng->KillNonTouchSequence();
}

void InteractiveObject::Released(UserInput* input) {
    isPressed = false;
    // The manager's own hit test at the release is the pointer-over state of that moment.
    if (input != nullptr)
        _isMouseOver = input->IsEnter;
    OnReleasedAdditional();
    if (sceneMng)
        sceneMng->SetNonTouchSequence();
}

void InteractiveObject::OnReleasedAdditional() {
    auto& tweens = GetEngine().Tweens();
    if (isBiggerOnClick)
        engine::tween::Scale(tweens, Owner(), engine::Vec3{1, 1, 1}, 0.3f);
    if (!_isMouseOver)
        return;
    auto& sound = Norvu::Module::Sound::SoundManager::Instance();
    if (_isClear) {
        // The praise starts only when no effect is found under its key, so quick taps do not pile
        // it up.
        if (sound.GetEffectByKey("living_praise") == nullptr)
            sound.PlayEffectByKey("living_praise", -1, false, 0);
        return;
    }
    sound.PlayEffectByKey(soundKey, -1, false, 0);
    // Blocks further touches, so a second tap cannot start another sequence before the scene
    // changes.
    Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(true);
    engine::Tween seq = engine::tween::Sequence(tweens);
    if (icon) {
        seq.Append(engine::tween::FadeSprite(tweens, *icon, 0, 0.2f));
    }
    // The sequence can outlast this object, so the callback tests a reference first, and the scene
    // name is copied for the later one.
    engine::Ref<InteractiveObject> self = this;
    seq.AppendCallback([self] {
        if (self)
            self->_action.Invoke(self.Get());
    });
    seq.AppendInterval(afterClick);
    const std::string scene = sceneName;
    seq.AppendCallback([scene] {
        DataMNG::STAGE_CLEAR = false;
        CommonOwn::LoadScene(scene, false);
    });
}
