#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class BoardEraser;
class BoardPen;
class BoardPopup;
class BoardTray;

/// The playroom's blackboard ("board"): the magnets go from the board onto the tray, the eraser
/// wipes the chalk doodle off, and in the marker popup the markers go into their case; then the
/// playroom hub takes the cleared board.
class BoardScene : public SceneMNG {
public:
    static constexpr const char* kSceneName = "board";
    static constexpr const char* kHubScene = "kids_contents";
    static constexpr const char* kContentKey = "playroom_blackboard";
    static constexpr int kSceneIndex = 14;
    /// Effect templates: magnet landed, (unused), marker landed, finish.
    static constexpr size_t kParticleMagnet = 0;
    static constexpr size_t kParticleMarker = 2;
    static constexpr size_t kParticleFinish = 3;
    static constexpr float kStep2Gap = 0.5f;
    static constexpr float kStep3Wait = 1;
    static constexpr float kPraiseSeconds = 3.5f;

    engine::Ref<BoardTray> tray;
    /// The lead character's guide hand (a GuideHand): it comes in with the eraser.
    engine::Ref<engine::Object> tamiHand;
    engine::Ref<BoardEraser> eraser;
    engine::Ref<BoardPopup> popup;
    /// The markers not yet in the case.
    std::vector<engine::Ref<BoardPen>> listPenLeft;
    /// The markers lying on the board's ledge outside the popup; hidden from the markers on.
    engine::Ref<engine::Object> objectPen;
    /// The magnets not yet on the tray.
    std::vector<engine::Ref<engine::Object>> listMagnet;
    /// Placed markers become its children.
    engine::Ref<engine::Object> markerCase;
    /// The tidy ledge, shown when the popup closes.
    engine::Ref<engine::Object> eraserCase;
    /// The marker the current idle hint shows.
    engine::Ref<BoardPen> penNontouch;
    /// The inputs of the magnets and markers: off until the magnets' step. The eraser's is not
    /// among them: it takes touch once it has slid in.
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> inputs;
    /// Effect templates by the k constants above.
    std::vector<engine::Ref<engine::Object>> particles;

    /// The scene's one controller; searched again once its scene is gone. Null outside "board".
    static BoardScene* Instance() { return SceneInstance<BoardScene>::Instance(); }

    /// The base; every tool's input off.
    void BeforeFade() override;
    /// The base, the magnets' step (unless the doodle check has moved the scene on already),
    /// the content click.
    void AfterFade() override;
    /// The play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// STAGE_FROM = 14, then the base.
    void SkipScene(const std::string& scene) override;
    /// The base; the marker the hint showed goes back to its order.
    void KillNonTouchSequence() override;
    /// The base wait, then the step's guide sound and pulse, re-armed at its end (step 1 with no
    /// magnet left: no hint at all).
    void SetNonTouchSequence() override;
    /// 1 magnets, 2 eraser, 3 markers, 4 finish; any other step only stores it.
    void SetStep(int step) override;

    /// A marker has landed in the case: the case and the marker squash; the markers' step ends
    /// when none is left or every slot of the case is filled.
    void PutBoardPen(BoardPen& pen);
    /// A shown copy of effect template `index` at `position`, gone after 2 s.
    void PutParticle(size_t index, engine::Vec3 position);
    /// The authored lists the steps rely on, one line for each that falls short; empty when
    /// every count holds.
    std::vector<std::string> DataShortfalls() const;
    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    void SetInputs(bool enabled);
    engine::Tween StepMagnets();
    engine::Tween StepEraser();
    engine::Tween StepMarkers();
    engine::Tween StepFinish();

    engine::Tween stepSequence_;
};

/// Registers the scene "board" and its authored layout.
void RegisterBoardScene(engine::Engine& engine);
