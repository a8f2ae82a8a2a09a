#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class BrushObject;
class InOutObject;
class RenderingObject;

/// A spider web drawn as a square mesh whose centre follows the duster: grabbed within 0.75 of
/// its rest, held within 1.8, and beyond that it snaps back, one pull more. Each pull that
/// raises its tear stage is a stage event; after `maxDistance` pulls it is gone.
class SpiderWeb : public engine::Component {
public:
    static constexpr float kGrabRadius = 0.75f;
    static constexpr float kHoldRadius = 1.8000001f;
    /// Share of the way back to rest the centre moves on each relaxing call.
    static constexpr float kRelax = 0.8f;
    static constexpr int kCentre = 4;

    float size = 1;
    /// One picture per tear stage; 0 is the whole web.
    std::vector<std::shared_ptr<engine::Texture>> material;
    engine::Ref<engine::MeshRenderer> renderer;
    std::vector<engine::Vec3> vertices{{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {0, 0, 0}};
    std::vector<uint32_t> triangles{0, 1, 4, 4, 1, 2, 0, 4, 3, 3, 4, 2};
    std::vector<engine::Vec2> uvs{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    std::shared_ptr<engine::Mesh> mesh;
    bool isMove = false;
    float maxDistance = 4;
    float distance = 0;
    float ratio = 0;
    std::function<void()> callback;
    int _maxIndex = 0;

    /// Scales the vertices by `size` (once) and builds the mesh; `action` runs on removal.
    void Init(std::function<void()> action);
    /// Moves the centre towards a world point (z ignored); `action` runs at each stage event.
    void MoveWeb(engine::Vec2 point, const std::function<void()>& action);
    /// Shows stage `index`'s picture; past the last one the last is kept (logged).
    void ChangeMaterial(int index);
    /// Hides the web and calls `callback`.
    void RemoveThis();
    bool IsGone() const { return ratio >= 1; }
    /// Where the centre vertex is now, relative to the rest point.
    engine::Vec3 Centre() const { return vertices.size() > kCentre ? vertices[kCentre] : engine::Vec3{}; }
    /// Stage index for the current ratio: how many i in 0..n-1 have i / n < ratio.
    int StageIndex() const;

protected:
    void OnStart() override { Init({}); }

private:
    void Relax();
    void WriteMesh();
    bool initialised_ = false;
    bool shortLogged_ = false;
};

/// The duster: pressed against a web it takes hold of its centre and pulls it with every drag;
/// the web lets go of it at each stage event, and the twentieth ends the web step.
class DogInDuster : public CommonControlObject {
public:
    engine::Ref<CollisionObject> collision;
    engine::Ref<RenderingObject> _rendering;
    engine::Ref<InOutObject> _inOut;
    bool _isHit = false;
    engine::Ref<SpiderWeb> _webHit;
    int _removeCount = 0;
    bool _isFirst = true;

    /// Takes the first touching web while pressed and free.
    void HitWeb();
    /// The appear sound, then the 0.5 s slide in (OutBack).
    engine::Tween MoveIn();
    /// The disappear sound, then the 0.8 s slide out (InBack).
    engine::Tween MoveOut();
    /// Where the duster's head is.
    engine::Vec2 HeadPoint() const;

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

private:
    void OnStageEvent();
};

/// A spider on its thread, climbing up and down at its class's speed until it leaves.
class DogInSpider : public engine::Component {
public:
    static constexpr float kTopY = 6;
    static constexpr float kThreadWidth = 0.07f;
    static constexpr float kSpeeds[3] = {0.8f, 1.0f, 1.2f};

    /// Speed class 0, 1 or 2.
    int index = 0;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::Object> lineEnd;
    engine::Vec3 posTop{};
    std::vector<engine::Vec3> listPosition{{}, {}};

    /// Stops climbing and goes up out of view in 1 s.
    void MoveOut();
    /// Speed of the class (an unknown class climbs at class 0's).
    float Speed() const;

protected:
    void OnStart() override;
    void OnLateFrame() override;

private:
    engine::Routine CMove();
    engine::RoutineHandle move_{};
    bool moving_ = false;
};

/// The towel: it wipes the wall's dirt and grows dirty as the wall gets clean; once the wall is
/// clean its rest fades and the finish step starts.
class DogInCloth : public CommonControlObject {
public:
    static constexpr float kDirtSeconds = 0.2f;
    static constexpr float kCheckSeconds = 0.5f;
    static constexpr float kEmissionSeconds = 0.15f;
    static constexpr float kEmissionRate = 25;
    static constexpr const char* kDirtSlot = "dirt_dog";

    engine::Ref<RenderingObject> _rendering;
    engine::Ref<InOutObject> _inOut;
    engine::Ref<BrushObject> _brush;
    bool _isFirst = true;
    float _clothEffect = 0;
    engine::Ref<engine::ParticleSystem> _clothEffectParticle;
    /// The dirt slot's alpha as last set (tests).
    float dirtAlpha = 0;

    /// The appear sound, the 0.5 s slide in (OutBack), then the clean check.
    engine::Tween MoveIn();
    /// The disappear sound, then the 0.8 s slide out (InBack).
    engine::Tween MoveOut();
    /// (rate - 0.51) x 2: below zero until half the wall is clean.
    static float DirtAlpha(float cleanRate) { return (cleanRate - 0.51f) * 2; }

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

private:
    engine::Routine CDirt();
    engine::Routine CCheckClear();
    engine::Routine CMoveAnimation();
    engine::Routine CClothEffect();
};
