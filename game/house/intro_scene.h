#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/core/rendering_object.h"

/// The scene "intro": the lead character's intro animation with its sounds, then the house
/// hub. The first viewing cannot be skipped; later ones show the skip button.
class IntroScene : public engine::Component {
public:
    static constexpr const char* kSceneName = "intro";
    static constexpr const char* kNextScene = "contents_select";

    engine::Ref<engine::Object> buttonSkip;
    /// The intro animation, "clean".
    engine::Ref<RenderingObject> tami;

    /// Loads the house hub now.
    void Skip();
    /// Waits the length of the intro animation less 1 s, then loads the house hub.
    engine::Routine CheckFinish();

protected:
    void OnStart() override;
};
