#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class ShelfItem;
class ShelfPosition;

/// The dish shelf ("shelf"), the sink activity's last scene: the clean kitchen items go from
/// the tray to their places on the shelf; once every slot is filled the tray leaves, the lead
/// character praises and the kitchen hub gets the cleared activity.
class ShelfScene : public SceneMNG {
public:
    enum class State { Working = 0, Finish = 1 };

    static constexpr const char* kSceneName = "shelf";
    static constexpr const char* kHubScene = "kitchen_contents";
    static constexpr int kSceneIndex = 3;
    /// Positions the guides need: the shelf board's three, then the targets of kinds 2, 3, 4.
    static constexpr int kPositions = 6;
    static constexpr int kParticles = 5;
    static constexpr float kTrayAwayX = 10;
    static constexpr float kFinishWait = 1;
    static constexpr float kPraiseSeconds = 3.5f;

    State _state = State::Working;
    /// Entries 0..2 stand on the board; 3, 4 and 5 are the guide targets of kinds 2, 3 and 4.
    std::vector<engine::Ref<ShelfPosition>> listShelfPosition;
    engine::Ref<engine::Object> transformShelf;
    engine::Ref<engine::Object> transformTray;
    /// The items not yet placed.
    std::vector<engine::Ref<engine::Object>> listShelfObject;
    /// What pulses while an item is held; none when nothing does.
    engine::Ref<engine::Object> _transformGuide;
    engine::Ref<ShelfItem> _nontouchObj;
    /// Landing effects by kind (0 any other, 1 kind 4, 2 kind 3, 3 kind 5), 4 the finish.
    std::vector<engine::Ref<engine::Object>> particlesPut;

    /// The scene's one controller; searched again once its scene is gone. Null outside "shelf".
    static ShelfScene* Instance() { return SceneInstance<ShelfScene>::Instance(); }

    /// Base, then Working.
    void AfterFade() override;
    /// The base; the item the hint showed goes back.
    void KillNonTouchSequence() override;
    /// The base wait, then (Working) a random item to place pulses, re-armed at its end.
    void SetNonTouchSequence() override;
    /// STAGE_FROM = 3 and the shelf counted clean (not saved), then the base.
    void SkipScene(const std::string& scene) override;

    /// The place for kind `type` pulses until StopGuideScaling (2, 3, 4 their positions, 5
    /// nothing, 6..8 the shelf board; any other kind leaves the previous target).
    void StartGuideScaling(int type);
    /// The pulse stops and its target is back at scale 1; the target is kept.
    void StopGuideScaling();
    /// Finish once every slot is filled, or once no item is left to place.
    void CheckDone();
    /// The board dips and its three positions react.
    void DoShelfActionAll();
    /// The landing effect of kind `type` copied at `position`.
    void PutParticle(int type, engine::Vec3 position);
    /// The authored lists the scene relies on, one line for each that falls short; empty when
    /// every count holds.
    std::vector<std::string> DataShortfalls() const;
    /// The finish's running sequence (tests).
    engine::Tween FinishSequence() const { return finishSequence_; }

private:
    void SetState(State state);

    engine::Tween guideScaling_;
    engine::Tween shelfDip_;
    engine::Tween finishSequence_;
};

/// Registers the scene "shelf" and its authored layout.
void RegisterShelfScene(engine::Engine& engine);
