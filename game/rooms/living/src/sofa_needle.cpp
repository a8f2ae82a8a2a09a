/*
 * Sews the torn seat as the player pulls the needle down past a row of guides. _nextGuide steers
 * it all: it names the awaited guide, and its parity tells whether the thread runs in front (even)
 * or behind (odd). Each frame OnFrame shapes the live thread and tests for a pass; a pass leaves a
 * finished line, and after an odd guide the needle hops to the next place. Show must run first,
 * since it lays the first stitch and turns checking on. After the last guide the scene goes to
 * Roller, and FadeOut draws the stitches together and fades them.
 */
#include "game/rooms/living/sofa_needle.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/render/texture.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/sofa_popup.h"
#include "game/rooms/living/sofa_scene.h"

namespace tw = engine::tween;
using engine::Color;
using engine::Vec3;

namespace {

Vec3 Rotated180() {
    return {0, 0, 180};
}

engine::Color Transparent(engine::Color c) {
    return {c.r, c.g, c.b, 0};
}

// One step of the closing: near the line a point lands on it, else it moves 0.15 towards it.
Vec3 TowardsLine(Vec3 p, float gY) {
    // With the line at 0, a point at 0.4 goes to 0.25, then 0.1, then 0. Landing exactly keeps it
    // from swinging to and fro across the line.
    if (std::abs(gY - p.y) <= 0.15f)
        return {p.x, gY, 0};
    return {p.x, p.y + (gY > p.y ? 0.15f : -0.15f), p.z};
}

}  // namespace

Vec3 Needle::GetCurve(Vec3 start, Vec3 centre, Vec3 end, float t) {
    return CommonOwn::GetCurve(start, centre, end, t);
}

Vec3 Needle::G(int k) const {
    // k must lie within the list, which Valid ensures for indexes below kGuides. An empty entry
    // reads as the origin.
    const auto& g = listGuide[static_cast<size_t>(k)];
    return g ? g->Position() : Vec3{};
}

Vec3 Needle::P(int i) const {
    const auto& p = listPlaceBefore[static_cast<size_t>(i)];
    return p ? p->Position() : Vec3{};
}

bool Needle::Valid() const {
    // The methods that index the lists or use the eye and centre rely on these lengths and
    // references. Single entries may still be empty.
    return listGuide.size() >= kGuides && listPlaceBefore.size() >= kSeamPoints && needleEnd &&
           needleCenter && lineRenderer;
}

void Needle::StartAdditional() {
    CommonControlObject::StartAdditional();
    // At least two points, because UpdateLiveLine divides by the count less one.
    _values.assign(static_cast<size_t>(std::max(pathCount, 2)), Vec3{});
    if (lineRenderer)
        lineRenderer->SetPositionCount(static_cast<int>(_values.size()));
    _userInput = Owner().GetComponent<Norvu::Module::Input::UserInput>();
    if (!Valid())
        engine::LogError("Needle: needs 8 guides, 10 seam points, an eye, a centre and a line");
}

void Needle::SetPosition() {
    if (!Valid())
        return;
    // After the last guide _nextGuide equals kGuides, so it is held to the last valid index.
    Owner().SetPosition(G(std::min(_nextGuide, kGuides - 1)) + Vec3{0, kWaitAbove, 0});
}

void Needle::Show() {
    if (!Valid())
        return;
    if (rendererNeedle)
        rendererNeedle->Owner().SetActive(true);
    for (const auto& g : listGuide)
        if (g && g->Parent() != nullptr)
            g->Parent()->SetActive(true);
    GameSounds::Effect("living_3_sew_appear");
    Owner().SetPosition(G(std::min(_nextGuide, kGuides - 1)) + Vec3{0, kWaitAbove, 0});
    Owner().SetEuler(Rotated180());

    lineRenderer->Owner().SetActive(true);
    StartRoutine(CFadeLineRenderer(lineRenderer, kThread, 0.01f));
    if (auto* box = Owner().GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(true);
    if (rendererNeedle)
        rendererNeedle->SetColor(Color::White());
    for (const auto& line : _listLineDone)
        StartRoutine(CFadeLineRenderer(line, kThread, 0.01f));

    // The first stitch is laid for the player, and the live thread starts at its lower end. A zero
    // centre asks for a straight line.
    MakeDoneLine(P(0) + kUp, P(1) - kUp, Vec3{});
    MakePointRenderer(false).Owner().SetPosition(P(1));

    engine::Ref<Needle> self(this);
    tw::Sequence(GetEngine().Tweens()).AppendCallback([self] {
        if (!self)
            return;
        self->isCheckingPass = true;
        if (SofaScene* scene = SofaScene::Instance())
            scene->SetNonTouchSequence();
        // The ceiling for dragging starts at the waiting height.
        self->_lowestY = self->Owner().Position().y;
    });
}

void Needle::SetChekingPass() {
    // Once all guides are passed, checking cannot be turned on again.
    if (_nextGuide < kGuides)
        isCheckingPass = true;
}

void Needle::OnPressedAdditional() {
    GameSounds::Effect("living_3_sew_select");
    if (SofaScene* scene = SofaScene::Instance())
        scene->KillNonTouchSequence();
}

void Needle::OnReleasedAdditional() {
    if (SofaScene* scene = SofaScene::Instance())
        scene->SetNonTouchSequence();
}

void Needle::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    const Vec3 p = Owner().Position();
    // The needle may move sideways but never back above the lowest point it has reached, so a
    // stitch cannot be pulled out again.
    if (p.y > _lowestY)
        Owner().SetPosition({p.x, _lowestY, p.z});
}

void Needle::OnFrame() {
    if (!Valid())
        return;
    // Read before CheckPassGuide can raise _nextGuide, so this frame's thread belongs to the guide
    // still awaited. The control point comes before the line that uses it, and the pass test comes
    // last because AddLineDone reuses that control point.
    const int g = _nextGuide;
    _lowestY = std::min(_lowestY, Owner().Position().y);
    UpdateControlPoint(g, Owner().Position());
    UpdateLiveLine(g);
    CheckPassGuide();
}

void Needle::UpdateControlPoint(int g, Vec3 position) {
    const float x = position.x, y = position.y;
    if (g % 2 == 1) {
        needleCenter->SetLocalPosition({0, 0, 0});
    } else if (g >= kGuides) {
        const Vec3 g7 = G(kGuides - 1);
        // The centre lies halfway back to the last guide in x and three quarters back in y: with
        // the guide at (0, 0) and the needle at (4, 4) it is (2, 1).
        needleCenter->SetPosition({x - (x - g7.x) / 2, y - 1.5f * (y - g7.y) / 2, 0});
    } else if (!_lineOver) {
        // The bend leans half the sideways distance back to the stitch's start: an x of 2 against
        // a point at 1 gives -0.5.
        needleCenter->SetLocalPosition({-(x - P(g + 1).x) / 2, -1.3f, 0});
        // With the guide at height 1, a needle at 0.6 meets this, since 1.1 is above 1. The thread
        // then arches over the eye, and _lineOver holds that shape until AddLineDone clears it at
        // the next odd guide.
        if (g < static_cast<int>(listGuide.size()) &&
            static_cast<double>(y) + 0.5 > static_cast<double>(G(g).y)) {
            needleCenter->SetLocalPosition({-0.2f, 1.7f, 0});
            _lineOver = true;
        }
    }
}

void Needle::UpdateLiveLine(int g) {
    const bool under = g % 2 == 1;
    Vec3 start;
    // Behind the cloth the thread starts where the eye was when the last even guide was passed. In
    // front it starts at the lower end of the latest straight stitch, P(g + 1).
    if (under)
        start = _posTempNeedleEnd + kUp;
    else if (g <= kGuides - 1)
        start = P(g + 1) - kUp;
    else
        start = P(std::min(g + 1, kSeamPoints - 1));
    const Vec3 eye = needleEnd->Position();
    const Vec3 end = under ? eye - kUp : eye;
    // The centre's local position serves as an offset from the thread's end, so a zero offset puts
    // the control point on the end itself.
    const Vec3 control = end + needleCenter->LocalPosition();
    const float last = static_cast<float>(_values.size() - 1);
    for (size_t i = 0; i < _values.size(); ++i)
        _values[i] = GetCurve(start, control, end, static_cast<float>(i) / last);
    lineRenderer->SetPositions(_values);
    lineRenderer->SetSortingOrder(under ? kOrderBehind : kOrderFront);
}

void Needle::CheckPassGuide() {
    const int k = _nextGuide;
    if (!isCheckingPass || k >= kGuides)
        return;
    const float below = k % 2 == 1 ? kPassBelowOdd : kPassBelowEven;
    // The needle must be at least this margin under the guide: with a margin of 0.3 and a guide at
    // height 1, it passes at 0.7 or lower.
    if (Owner().Position().y + below > G(k).y)
        return;

    guide = listGuide[static_cast<size_t>(k)];
    if (guide)
        guide->SetActive(false);
    GameSounds::RowSound("living_3_prticle_02");
    SofaScene* scene = SofaScene::Instance();
    if (scene != nullptr && scene->particleNeedleDone) {
        engine::Object& effect = scene->particleNeedleDone->Clone(scene->particleNeedleDone->Parent());
        effect.SetPosition(G(k));
        effect.SetActive(true);
        GetEngine().Destroy(&effect, 2);
    }
    // Must run before _nextGuide is raised, because it reads the number of the guide just passed
    // from there.
    AddLineDone();
    _nextGuide = k + 1;
    GameSounds::Effect("living_3_sew_01");

    // After an even guide the needle goes on downwards behind the cloth, so the next guide is
    // simply shown and dragging continues without a hop.
    if (k % 2 == 0) {
        engine::Ref<engine::Object> next = listGuide[static_cast<size_t>(k + 1)];
        tw::Sequence(GetEngine().Tweens()).AppendCallback([next] {
            if (next)
                next->SetActive(true);
        });
        return;
    }
    HopAfterComingOut(k);
}

void Needle::HopAfterComingOut(int k) {
    isCheckingPass = false;
    // Dragging is off during the hop, or the pointer and the tween would both move the needle.
    if (_userInput)
        _userInput->SetEnabled(false);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<Needle> self(this);
    hop_ = tw::Sequence(m).AppendCallback([self] {
        if (self)
            self->Owner().SetEuler({0, 0, 0});
    });
    // After the last guide there is no next place, so the sequence only turns the needle and runs
    // the closing callback.
    if (k + 1 <= kGuides - 1) {
        hop_.Append(tw::Move(m, Owner(), G(k) + Vec3{0.6f, 0.2f, 0}, 0.1f));
        hop_.AppendInterval(0.5f);
        const Vec3 above = G(k + 1) + Vec3{0, kWaitAbove, 0};
        hop_.AppendCallback([self, above] {
            if (!self)
                return;
            self->Owner().SetPosition(above);
            self->Owner().SetEuler(Rotated180());
        });
    }
    hop_.AppendCallback([self, k] {
        if (!self)
            return;
        SofaScene* scene = SofaScene::Instance();
        if (k + 1 > kGuides - 1) {
            self->isCheckingPass = false;
            if (self->_userInput)
                self->_userInput->SetEnabled(false);
            if (scene != nullptr)
                scene->SetState(SofaScene::State::Roller);
            return;
        }
        if (const auto& next = self->listGuide[static_cast<size_t>(k + 1)])
            next->SetActive(true);
        self->isCheckingPass = true;
        if (self->_userInput)
            self->_userInput->SetEnabled(true);
        // The needle now waits at a new place. With the ceiling of the last stitch still set, the
        // first drag could pull it down to that old height.
        self->_lowestY = self->Owner().Position().y;
        if (scene != nullptr)
            scene->SetNonTouchSequence();
    });
}

void Needle::SwitchOff() {
    // Stopping the hop keeps its last callback from turning input and checking back on or changing
    // the scene's state.
    hop_.Kill(false);
    isCheckingPass = false;
    if (_userInput)
        _userInput->SetEnabled(false);
}

void Needle::AddLineDone() {
    const int k = _nextGuide;
    const Vec3 eye = needleEnd->Position();
    if (k % 2 == 0) {
        // The finished curve uses the live thread's start and control point, so it takes over
        // almost the same shape.
        MakeDoneLine(P(k + 1) - kUp, eye + kUp, eye + needleCenter->LocalPosition());
        _posTempNeedleEnd = eye;
        return;
    }
    if (!_listLineDone.empty() && _listLineDone.back()) {
        // The curve from the even guide is pulled tight between two seam points: for k 1 it joins
        // P(1) to P(2), and the next stitch behind joins P(2) to P(3). The stored points change
        // too, because the closing redraws lines from them.
        const std::vector<Vec3> straight{P(k) - kUp, P(k + 1) + kUp};
        _listLineDone.back()->SetPositions(straight);
        _listPositionDone.back() = straight;
    }
    MakeDoneLine(P(k + 1) + kUp, P(k + 2) - kUp, Vec3{});
    _lineOver = false;
}

void Needle::MakeDoneLine(Vec3 from, Vec3 to, Vec3 centre) {
    engine::LineRenderer& line = MakeLineRenderer(kThread);
    std::vector<Vec3> points;
    if (centre == Vec3{}) {
        points = {from, to};
    } else {
        for (int i = 0; i < 20; ++i)
            points.push_back(GetCurve(from, centre, to, static_cast<float>(i) / 19.0f));
        line.SetSortingOrder(kOrderFront);
    }
    line.SetPositions(points);
    // _listPositionDone and _listLineDone grow together: the same index must mean the same line in
    // both, as CCloseLineDone pairs them.
    _listPositionDone.push_back(points);
    engine::SpriteRenderer& a = MakePointRenderer(false);
    a.Owner().SetPosition(from);
    engine::SpriteRenderer& b = MakePointRenderer(false);
    b.Owner().SetPosition(to);
    _listLineDone.emplace_back(&line);
}

engine::LineRenderer& Needle::MakeLineRenderer(Color colour) {
    engine::Object& object = Owner().CreateChild("lineDone");
    auto& line = object.AddComponent<engine::LineRenderer>();
    // Each line gets its own copy of the material, so the tint does not change materialLine.
    auto material = materialLine ? std::make_shared<engine::Material>(*materialLine)
                                 : engine::Material::Create(engine::Shading::Default);
    material->SetTint(colour);
    line.SetMaterial(std::move(material));
    line.SetColor(colour);
    line.SetWidth(kLineWidth);
    line.SetSortingOrder(kOrderBehind);
    if (lineRenderer)
        line.SetSortingLayer(lineRenderer->SortingLayer());
    return line;
}

engine::SpriteRenderer& Needle::MakePointRenderer(bool /*isVertical*/) {
    engine::Object* parent = Owner().Parent();
    // Marks hang under the needle's parent, not the needle, so they do not travel with it.
    engine::Object& object =
        parent != nullptr ? parent->CreateChild("endPoint") : GetEngine().CreateObject("endPoint");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    if (auto* resources = GetEngine().FindService<engine::Resources>())
        renderer.SetSprite(
            engine::Sprite::FromTexture(engine::Texture::Create(*resources->Picture(kEndMarkPath))));
    renderer.SetSortingOrder(kOrderBehind);
    renderer.SetColor(kThread);
    if (lineRenderer)
        renderer.SetSortingLayer(lineRenderer->SortingLayer());
    _listPointRenderer.emplace_back(&renderer);
    return renderer;
}

engine::Routine Needle::CFadeLineRenderer(engine::Ref<engine::LineRenderer> line, Color colour, float time) {
    float elapsed = 0;
    for (;;) {
        if (!line)
            co_return;
        const float dt = GetEngine().Time().DeltaTime();
        elapsed += dt;
        Color c = line->EndColor();
        // Each frame covers a share of what is left, so the fade slows down: with time 0.5 and
        // frames of 0.1, a value going from 1 to 0 passes 0.8 and 0.64. The exact colour is set
        // once the time is over. With time 0.01, a frame longer than that sets it on the first
        // pass.
        const float k = time > 0 ? dt / time : 1;
        c = {c.r + (colour.r - c.r) * k, c.g + (colour.g - c.g) * k, c.b + (colour.b - c.b) * k,
             c.a + (colour.a - c.a) * k};
        line->SetColor(c);
        if (elapsed > time) {
            line->SetColor(colour);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine Needle::CCloseLineDone(float time) {
    float elapsed = 0;
    SofaScene* scene = SofaScene::Instance();
    // The stitches close on the height of the popup's objectPop, or on the needle's own height
    // when there is none.
    const float gY = scene != nullptr && scene->popupSofa && scene->popupSofa->objectPop
                         ? scene->popupSofa->objectPop->Position().y
                         : Owner().Position().y;
    GameSounds::Effect("living_3_sew_02");
    for (;;) {
        co_await engine::NextFrame();
        elapsed += GetEngine().Time().DeltaTime();
        for (size_t i = 0; i < _listPositionDone.size(); ++i) {
            // The stored points are moved and then written to the line, so each frame goes on from
            // the last. The step is 0.15 a frame, whatever the frame's length.
            for (Vec3& p : _listPositionDone[i])
                p = TowardsLine(p, gY);
            if (i < _listLineDone.size() && _listLineDone[i])
                _listLineDone[i]->SetPositions(_listPositionDone[i]);
        }
        for (const auto& mark : _listPointRenderer)
            if (mark)
                mark->Owner().SetPosition(TowardsLine(mark->Owner().Position(), gY));
        const auto& last = listGuide[kGuides - 1];
        const bool guideMoving = last && std::abs(gY - last->Position().y) > 0.15f;
        if (last)
            last->SetPosition(TowardsLine(last->Position(), gY));
        if (guideMoving && elapsed > time)
            co_return;
    }
}

engine::Tween Needle::FadeOut() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<Needle> self(this);
    engine::Tween seq = tw::Sequence(m);
    // The first half second flattens the popup, closes the stitches and sends the needle off. The
    // second half fades thread, marks and needle.
    if (objectPop)
        seq.Insert(0, tw::Scale(m, *objectPop, Vec3{1, 0, 1}, 0.5f));
    seq.InsertCallback(0, [self] {
        if (self)
            self->StartRoutine(self->CCloseLineDone(0.5f));
    });
    seq.Insert(0, tw::Move(m, Owner(), Owner().Position() + Vec3{1.5f, 3, 0}, 0.5f));
    seq.InsertCallback(0.5f, [self] {
        if (!self)
            return;
        if (self->lineRenderer)
            self->StartRoutine(self->CFadeLineRenderer(self->lineRenderer, Transparent(kThread), 0.5f));
        for (const auto& line : self->_listLineDone)
            self->StartRoutine(self->CFadeLineRenderer(line, Transparent(kThread), 0.5f));
    });
    for (const auto& mark : _listPointRenderer)
        if (mark)
            seq.Insert(0.5f, engine::tween::FadeSprite(GetEngine().Tweens(), *mark, 0, 0.5f));
    if (rendererNeedle)
        seq.Insert(0.5f, engine::tween::FadeSprite(GetEngine().Tweens(), *rendererNeedle, 0, 0.5f));
    // The thread fades in routines that the sequence does not wait for, so this interval holds it
    // to a full second even when there are no marks and no needle picture to fade.
    seq.Insert(0.5f, tw::Interval(m, 0.5f));
    return seq;
}
