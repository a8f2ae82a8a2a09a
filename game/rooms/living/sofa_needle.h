#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/common_object.h"

/// The needle of the sofa's sewing step. Turned over, it waits above the first of eight guide
/// marks; it can be dragged sideways and down, never up. Pulled far enough below a guide it
/// passes it: at an even guide it goes behind the fabric, at the next odd one it comes out
/// again and hops above the following guide. A blue thread runs from the last stitch to its
/// eye; each pass leaves a finished piece with round end marks. The eighth pass moves the
/// scene to its Roller step.
class Needle : public CommonControlObject {
public:
    static constexpr int kGuides = 8;
    static constexpr int kSeamPoints = 10;
    static constexpr float kWaitAbove = 0.75f;
    /// How far below a going-in (even) and a coming-out (odd) guide a pass counts.
    static constexpr float kPassBelowEven = 0.81f;
    static constexpr float kPassBelowOdd = 0.2f;
    static constexpr float kLineWidth = 0.15f;
    static constexpr int kOrderBehind = 4;
    static constexpr int kOrderFront = 11;
    static constexpr const char* kEndMarkPath = "game01_livingroom/source/02_sofa/sofa_popup_thread_circle";
    static constexpr engine::Color kThread{0, 0, 1, 1};
    static constexpr engine::Vec3 kUp{0, 0.3f, 0};

    int pathCount = 30;
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Ref<engine::LineRenderer>> _listLineDone;
    std::vector<std::vector<engine::Vec3>> _listPositionDone;
    std::vector<engine::Ref<engine::SpriteRenderer>> _listPointRenderer;
    std::vector<engine::Vec3> _values;
    engine::Ref<engine::Object> needleEnd;
    engine::Vec3 _posTempNeedleEnd{};
    std::vector<engine::Ref<engine::Object>> listGuide;
    std::vector<engine::Ref<engine::Object>> listPlaceBefore;
    int _nextGuide = 0;
    engine::Ref<engine::Object> objectPop;
    engine::Ref<engine::Object> guide;
    bool isCheckingPass = false;
    engine::Ref<Norvu::Module::Input::UserInput> _userInput;
    engine::Ref<engine::Object> needleCenter;
    std::shared_ptr<engine::Material> materialLine;
    bool _lineOver = false;
    float _lowestY = 0;
    engine::Ref<engine::SpriteRenderer> rendererNeedle;

    /// Waits above the next guide (the popup calls it while opening).
    void SetPosition();
    /// Brings the needle and its guides in and starts the step.
    void Show();
    /// The pass check back on, unless all eight guides are passed.
    void SetChekingPass();
    /// The content squashes, the threads flatten onto one line and everything fades (1 s).
    engine::Tween FadeOut();
    /// Input and pass check off, hop stopped (the step is skipped).
    void SwitchOff();
    /// How far the idle hint dips the needle.
    static constexpr float kHintDip = 0.1f;

    static engine::Vec3 GetCurve(engine::Vec3 start, engine::Vec3 centre, engine::Vec3 end, float t);

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

protected:
    void OnFrame() override;

private:
    engine::Vec3 G(int k) const;
    engine::Vec3 P(int i) const;
    bool Valid() const;
    void UpdateControlPoint(int g, engine::Vec3 position);
    void UpdateLiveLine(int g);
    void CheckPassGuide();
    void AddLineDone();
    void MakeDoneLine(engine::Vec3 from, engine::Vec3 to, engine::Vec3 centre);
    engine::LineRenderer& MakeLineRenderer(engine::Color colour);
    engine::SpriteRenderer& MakePointRenderer(bool isVertical);
    engine::Routine CFadeLineRenderer(engine::Ref<engine::LineRenderer> line, engine::Color colour, float time);
    engine::Routine CCloseLineDone(float time);
    void HopAfterComingOut(int k);

    engine::Tween hop_;
    bool warned_ = false;
};

/// A guide mark of the seam; `objectOver` is kept for the scene data.
class NeedleGuide : public engine::Component {
public:
    engine::Ref<engine::Object> objectOver;
};
