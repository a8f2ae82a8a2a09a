#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class InOutObject;
class RugBrush;
class RugDust;
class RugDustPan;

/// The rug scene ("rug"), first scene of the playroom's tent activity: the child sweeps the
/// dust piles on the floor into the dust pan, then picks a rug from the bar and lays it on the
/// rug spot; the chosen rug goes on to the tent scene. Steps: 1 sweeping, 2 choosing, 3 leaving.
class RugScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "rug";
    static constexpr const char* kNextScene = "tent";
    static constexpr const char* kHubScene = "kids_contents";
    static constexpr const char* kContentClick = "playroom_tent";
    static constexpr float kGuideBlinkSeconds = 0.5f;

    engine::Ref<RugBrush> brush;
    engine::Ref<InOutObject> tamiHand;
    engine::Ref<RugDustPan> dustPan;
    std::vector<engine::Ref<RugDust>> listDust;
    /// The rug bar; its stickers are the rug stickers.
    engine::Ref<InOutObject> stickerBar;
    /// The rug stickers, as the bar holds them.
    std::vector<engine::Ref<engine::Object>> listSticker;
    /// The rug spot's outline; the laid rug takes its place.
    engine::Ref<engine::SpriteRenderer> rugGuide;
    /// 0 the burst over the laid rug.
    std::vector<engine::Ref<engine::Object>> particles;

    /// The scene's one controller; null outside "rug".
    static RugScene* Instance() { return SceneInstance<RugScene>::Instance(); }

    /// Base, step 1, then the activity's content click.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// Base, then the step's hint (the brush's pulse, or the rugs' bounce), re-armed at its end.
    void SetNonTouchSequence() override;
    /// 1 sweeping, 2 choosing a rug, 3 the rug laid and the tent scene next.
    void SetStep(int step) override;

    /// In step 1 with every pile in the pan: step 2.
    void CheckDone();
    /// The outline shows and blinks until HideRugGuide.
    void ShowRugGuide();
    void HideRugGuide();
    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    engine::Tween stepSequence_;
};

/// The problems of a built rug scene's authored data, each also logged with the list it names:
/// dust piles with colliders, one sticker per rug numbered 0..n-1 with its picture, the bar
/// holding the same stickers, the rug spot's outline with its collider, the burst template.
std::vector<std::string> CheckRugScene(RugScene& scene);

/// Registers "rug" and its authored layout.
void RegisterRugScene(engine::Engine& engine);
