#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "game/core/common_object.h"

/// A button of the sticker book: the open button (-1), the close button (-2) or a category's
/// pictogram (0..6). A tap counts when the finger is lifted over it.
class RewardButton : public CommonControlObject {
public:
    static constexpr float kPictogramStepSeconds = 0.07f;
    static constexpr float kPictogramScaleSeconds = 0.2f;
    static constexpr float kHoverDepth = 0.1f;
    static constexpr float kHoverSeconds = 1;

    bool _isOver = false;
    int index = 0;
    std::function<void(int)> _actionClick;
    engine::Vec3 _localPosOrg{};
    /// The icon the menu shows and hides.
    engine::Ref<engine::SpriteRenderer> spriteRendererPictogram;

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    /// Records the local position to come back to.
    void Init() override;
    /// Init, then `clickEvent` is added to the tap's listeners.
    void SetClickEvent(std::function<void(int)> clickEvent);
    /// Shows or hides the icon after a wait by its place `i` of `all` (0.07 s apart, the last
    /// first when hiding), then hovers.
    engine::Routine ShowPictogram(bool show, int i, int all);
    /// Stops the running ShowPictogram and starts a new one.
    void RestartPictogram(bool show, int i, int all);

protected:
    void OnFrame() override;

private:
    engine::RoutineHandle pictogramRoutine_;
};

/// The close button.
class RewardHide : public RewardButton {};
