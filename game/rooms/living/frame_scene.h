#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/scene_mng.h"

namespace engine {
class Engine;
}

class PincetteFrame;
class TrashBinFrame;

/// The photo-frame activity's controller ("frame"): the six glass shards out of the broken frame
/// with the tongs, a photo chosen and dropped onto the frame, a new pane put on it. The chosen
/// photo goes to the living-room hub in DataMNG::TEMP_FRAME.
class FrameScene : public SceneMNG {
public:
    enum class State { Pincette = 0, Photo = 1, Glass = 2 };

    static constexpr const char* kSceneName = "frame";
    static constexpr const char* kHubScene = "living_contents";
    static constexpr const char* kContentKey = "livingroom_photoframe";
    static constexpr int kSceneIndex = 2;
    /// Physics layer of the frame, which the photos and the new pane look for.
    static constexpr int kFrameLayer = 9;
    /// How far the tongs and the pane move in and out.
    static constexpr float kHandDistance = 5;
    static constexpr const char* kGlassSlot = "glass";

    /// Unused: the chosen photo reaches the hub through DataMNG::TEMP_FRAME instead.
    static inline int FRAME_INDEX = -1;

    engine::Ref<PincetteFrame> pincette;
    engine::Ref<engine::Object> tamiHand;
    engine::Ref<TrashBinFrame> trashBin;
    /// The photo bar.
    engine::Ref<InOutObject> inoutStickerbar;
    /// Read by nothing.
    engine::Ref<engine::Object> stickerBar;
    /// The picture frame: its skins are the photos, its slot "glass" the pane.
    engine::Ref<engine::SkeletonAnimation> frame;
    /// The photos' colliders, pulsed by the hint.
    std::vector<engine::Ref<engine::BoxCollider2D>> listPictureCollider;
    /// The new pane (with a GlassNew).
    engine::Ref<engine::Object> glassNew;
    State _state = State::Pincette;
    /// The frame's parent, punched when the photo lands.
    engine::Ref<engine::Object> transfromFrameParent;
    /// The photos' touch inputs.
    std::vector<engine::Ref<Norvu::Module::Input::UserInput>> pictures;
    engine::Ref<engine::Object> particleFrame;
    engine::Ref<engine::Object> particleFull;

    /// The scene's one controller; searched again once its scene is gone. Null outside "frame".
    static FrameScene* Instance() { return SceneInstance<FrameScene>::Instance(); }
    /// The frame skeleton's skin for photo `index` (0 family, 1 party, 2 winter); "" otherwise.
    static std::string PhotoSkin(int index);

    /// The base; no photo chosen yet in this run, and the frame shows without glass.
    void BeforeFade() override;
    /// Content-click event, the base, the Pincette step; the tongs wait for their step.
    void AfterFade() override;
    /// Play-time event, then the base.
    void OnBackButtonPressed(const std::string& scene) override;
    /// No photo chosen yet: the family photo; STAGE_FROM = 2; then the base.
    void SkipScene(const std::string& scene) override;
    /// The base, then the current step's guide sound and pulse, re-armed at its end.
    void SetNonTouchSequence() override;

    /// Starts the step's sequence; a value outside the enumeration throws std::out_of_range
    /// naming "state" and changes nothing.
    void SetState(State state);
    /// The frame takes photos from now on, then the bar comes in.
    engine::Tween StartStickerBar();
    engine::Tween ShowStickerBar();
    engine::Tween HideStickerBar();
    /// The hand and the pane come up together.
    engine::Tween ShowGlassNew();
    /// The hand's running moves are completed, then it slides to its place (Show) or out of view (Hide).
    void ShowTamiHand();
    void HideTamiHand();
    /// The pane is on the frame: the frame shines, praise, then the hub 4.5 s later.
    void FinishGlassNew();
    /// Play-time event and the hand-over of the finished activity to the hub.
    void ClearStage();

    /// The running step's sequence (tests).
    engine::Tween StepSequence() const { return stepSequence_; }

private:
    void SetPicturesEnabled(bool enabled);
    /// The guide hand waits out of view, aimed at `target`.
    void AimHand(engine::Vec2 target);

    engine::Tween stepSequence_;
};

/// A photo in the bar: pressed it grows and follows the finger; let go over the frame it becomes
/// the frame's photo, anywhere else it flies back to where it was pressed.
class Picture : public engine::Component, public engine::ContactListener2D {
public:
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr float kRestScale = 0.6f;
    static constexpr int kRestOrder = 1;
    static constexpr int kHeldOrder = 2;

    /// 0 family, 1 party, 2 winter.
    int index = 0;
    engine::Vec3 _positionOrigin{};
    /// It touches the frame.
    bool _isFrameOver = false;
    engine::Ref<engine::SpriteRenderer> _renderer;
    bool isPressed = false;

    void Pressed();
    void Released();
    /// Collider off, back to where it was pressed; collider on and resting order at the end.
    void WrongAction();
    /// The flight back of the last miss (tests).
    engine::Tween ReturnSequence() const { return return_; }

    void OnTriggerEnter(const engine::Contact2D& contact) override;
    void OnTriggerExit(const engine::Contact2D& contact) override;
    void OnContactEnter(const engine::Contact2D& contact) override { OnTriggerEnter(contact); }
    void OnContactExit(const engine::Contact2D& contact) override { OnTriggerExit(contact); }

protected:
    void OnStart() override;

private:
    engine::BoxCollider2D* Box() const { return Owner().GetComponent<engine::BoxCollider2D>(); }
    engine::Tween return_;
};

/// The new glass pane of the last step: dropped on the frame it finishes the scene; anywhere
/// else it slides back and the guide hand comes up again.
class GlassNew : public CommonControlObject {
public:
    static constexpr float kRestScale = 0.5f;
    static constexpr float kReturnSeconds = 0.2f;

    engine::Vec3 _positionOrigin{};
    /// Read by nothing.
    bool _isFrameOver = false;
    /// Read by nothing: the pane uses the scene's hand.
    engine::Ref<engine::Object> tamiHand;

    /// The pane leaves its parent, keeping its place (named apart from CommonObject::Init, the
    /// kit's start hook).
    void InitGlassNew();

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
};

/// Registers the scene "frame" and its authored layout.
void RegisterFrameScene(engine::Engine& engine);
