#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/light2d.h"
#include "engine/render/sprite_mask.h"
#include "engine/tween/tween.h"
#include "game/core/rendering_object.h"
#include "game/house/reward_button.h"
#include "game/house/reward_stickerbar.h"

/// The sticker book's interface: the lead character's walk-ins and greetings, the menu of
/// category pictograms behind the open button, the close button, the zoom of the room
/// picture, the sticker bar and the first visit's tutorial.
/// States: 0 closed, 1 menu, 2 category.
class RewardUI : public engine::Component {
public:
    static constexpr float kWalkDistance = 6.5f;
    static constexpr float kWalkSeconds = 1.2f;
    static constexpr float kMenuMoveSeconds = 0.5f;
    static constexpr float kZoomSeconds = 0.5f;
    static constexpr int kTutorialCategory = 5;

    std::vector<engine::Ref<RewardButton>> pictogramsShowHide;
    /// The seven category buttons; list position = category.
    std::vector<engine::Ref<RewardButton>> pictograms;
    engine::Ref<RewardButton> btnOpen;
    /// Swings in and out through its parent, the pivot.
    engine::Ref<RewardHide> btnClose;
    /// The room picture.
    engine::Ref<engine::Object> trObject;
    engine::Ref<RewardStickerbar> stickerBar;
    engine::Ref<engine::Light2D> light;
    engine::Ref<RenderingObject> tami;
    /// The tutorial's dimming overlay.
    engine::Ref<engine::Object> mask;
    engine::Ref<engine::SpriteMask> maskInner;
    engine::Ref<engine::Object> maskStickerBar;
    engine::Ref<engine::Object> hand;
    engine::Tween seqTami;
    bool _walkInDone = false;
    bool _initialSequenceDone = false;
    std::function<void()> _initialDone;
    int _state = 0;

    /// The opening: set-up, placed stickers shown, the walk-in with its greeting, then the
    /// tutorial's first step; `actionFinish` runs whenever a greeting has ended.
    void BeforeFade(std::function<void()> actionFinish);
    void Init();
    void SetObjectPosition();
    engine::Tween WalkIn(bool getAll);
    engine::Tween WalkOut();
    /// The idle loop: "idle_01", at 3 s the idle sound (only while closed) and "idle_02", again at 5 s.
    void RefreshTami();
    void RefreshTamiSad();
    /// The tutorial's step for the current state (overlay, cut-out and hand).
    void CheckTutorial();
    void ShowMenu();
    void HideMenu();
    /// The listener of every button (-2 close, -1 open, 0..6 a category).
    void ClickEvent(int index);
    engine::Tween ShowPictograms(bool show);
    engine::Tween Zoom(bool zoomIn);
    /// The tutorial's sticker has been placed: the overlay goes.
    void FinishTutorial();
    void WalkInDone();
    void InitialSequenceDone();
    void CheckInitialDone();

private:
    void OpenCategory(int category);
    void PlaceTutorialCutOut(engine::Object& button, engine::Vec2 size, engine::Vec3 handOffset);
    /// The greeting narration `key`, then `done`; no wait when it is not live.
    void AfterNarration(const char* key, std::function<void()> before, std::function<void()> done);
    engine::Object* ClosePivot() const;
};
