#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class LaundryBasket;
class LaundryMachine;
class LaundryButton;
class LaundryStickerbar;

/// The washing machine ("laundry"), first scene of the laundry: sort the clothes into the white
/// and the coloured basket, then for each pile: into the machine, the detergent of its colour,
/// the start button. Ends by loading the laundry line ("hanging"), which reports the activity.
class LaundryScene : public SceneMNG {
public:
    enum class State { Classify = 0, Put = 1, Powder = 2, Button = 3, Put2 = 4, Finish = 5 };

    static constexpr const char* kSceneName = "laundry";
    static constexpr const char* kNextScene = "hanging";
    static constexpr const char* kHubScene = "bathroom_contents";
    static constexpr const char* kContentKey = "restroom_washingmachine";
    static constexpr float kWhiteBasketX = -1.7f;
    static constexpr float kColorBasketX = 1.8f;
    inline static const engine::Vec3 kGuideAtCase{-0.797f, 3.525f, 0};

    State _state = State::Classify;
    /// [0] white, [1] coloured.
    std::vector<engine::Ref<LaundryBasket>> listBasket;
    /// The clothes still to sort; [0] is next and the only one switched on.
    std::vector<engine::Ref<engine::BoxCollider2D>> listCloth;
    engine::Ref<LaundryMachine> machine;
    engine::Ref<LaundryStickerbar> stickerbar;
    engine::Ref<LaundryButton> button;
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> clothInputs;
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> pileInputs;
    /// In the order of the bar's boxes.
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> stickerInputs;
    /// A cloth landed, the button pressed, a wash over, the laundry done.
    std::vector<engine::Ref<engine::Object>> particles;
    engine::Ref<engine::SpriteRenderer> rendererGuide;

    /// The scene's one controller; null outside "laundry".
    static LaundryScene* Instance() { return SceneInstance<LaundryScene>::Instance(); }

    /// Base; clothes untouchable; every detergent box blinks the guide while held.
    void BeforeFade() override;
    /// Base, the sorting step, the content-click event.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// The base, then the step's hint, re-armed at its end.
    void SetNonTouchSequence() override;

    /// Stores the step, kills the hint and starts the step's sequence; out_of_range otherwise.
    void SetState(State state);
    /// After a cloth left listCloth: true when none is left, else the next one is switched on.
    bool PutClothInBasket();
    /// The guide blinks (yoyo 0.5 s) while true; hidden when false.
    void SetGuideAlpha(bool fadeStart);
    /// The running step's sequence (tests and the developer's view).
    engine::Tween StepSequence() const { return stepSequence_; }
    /// The effect template at `index`, or null (logged) when the list is short.
    engine::Object* Particle(size_t index) const;

private:
    engine::Tween ClassifyStep();
    engine::Tween PutStep();
    engine::Tween PowderStep();
    engine::Tween ButtonStep();
    /// Put2 and Finish: the door opens, the washed pile comes back.
    engine::Tween HandBackStep(bool last);
    /// A basket whose pile is not washed yet, at random; null when none.
    engine::Object* UnwashedBasket() const;

    engine::Tween stepSequence_;
    engine::Tween guideBlink_;
};

/// What the steps rely on in the authored data: two baskets, white first, each with its pile;
/// two pile inputs and two box inputs in the bar's order; the four effect templates; at least
/// two machine skeletons; the piles, boxes and button off at the start; the first cloth alone
/// switched on. Logs a line for each shortfall and returns them; inputs that start on are
/// switched off.
std::vector<std::string> CheckLaundryScene(LaundryScene& scene);

/// Registers the scene "laundry" and its authored layout.
void RegisterLaundryScene(engine::Engine& engine);
