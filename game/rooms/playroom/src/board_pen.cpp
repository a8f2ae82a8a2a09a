/*
 * Runs the marker popup, from its opening through the sorting of the markers to its closing. Open
 * grows the panel, records each marker's home and only then enables the inputs. A marker released
 * over an enabled slot box disables that box and lands there; otherwise it flies home. The box's
 * enabled flag thus marks a slot as free or taken, for the next release and for AllSlotsFilled.
 * Open and Close return their sequences at once, so callers can chain them.
 */
#include "game/rooms/playroom/board_pen.h"

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/board_scene.h"

namespace tw = engine::tween;
using GameSounds::RowSound;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

void BoardPen::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (BoardScene* scene = BoardScene::Instance())
        scene->KillNonTouchSequence();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    _collision = Owner().GetComponent<CollisionObject>();
}

void BoardPen::OnPressedAdditional() {
    if (BoardScene* scene = BoardScene::Instance())
        scene->KillNonTouchSequence();
    Owner().SetRotation(engine::Quat::Identity());
    BringForward();
    RowSound("playroom_1_marker_select");
}

void BoardPen::OnReleasedAdditional() {
    Inactivate(false);
    engine::Object* slot = nullptr;
    if (_collision)
        for (const auto& over : _collision->listOver)
            if (over) {
                slot = over.Get();
                break;
            }
    auto* box = slot != nullptr ? slot->GetComponent<engine::BoxCollider2D>() : nullptr;
    // A disabled box belongs to a taken slot, so the marker goes home as if it had missed.
    if (box != nullptr && box->Enabled()) {
        PutInSlot(*slot);
        return;
    }
    RowSound("playroom_1_marker_put");
    ReturnToPosition();
}

// The slot must have a BoxCollider2D: it is used here without a test, because OnReleasedAdditional
// has already made one.
void BoardPen::PutInSlot(engine::Object& slot) {
    // Off at once, so the next marker finds this slot taken.
    slot.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    engine::Ref<BoardPen> self(this);
    landing_ = tw::Sequence(GetEngine().Tweens()).AppendCallback([] { RowSound("playroom_1_marker_stick"); });
    landing_.Append(CommonOwn::PutInItem(slot, Owner()));
    landing_.AppendCallback([self] {
        if (!self)
            return;
        RowSound("playroom_1_particle_03");
        BoardScene* scene = BoardScene::Instance();
        if (scene != nullptr) {
            scene->PutParticle(BoardScene::kParticleMarker, self->Owner().Position());
            // The case is itself a child of the panel, so a landed marker keeps shrinking and
            // hiding with the popup.
            if (scene->markerCase)
                self->Owner().SetParent(scene->markerCase.Get(), true);
        }
        // Goes to the rendering object directly, since BoardPen::PutBack does nothing while
        // isPressed is set.
        if (self->_rendering)
            self->_rendering->PutBack();
        if (scene != nullptr) {
            // The scene is told only now, so a marker still in flight is not reported as put away.
            scene->PutBoardPen(*self);
            scene->SetNonTouchSequence();
        }
        ScreenEffectManager::Instance().SetTouchable(false);
    });
}

// Stores world values, so it must run when the panel has its full scale. At scale 0 the markers
// would all share the panel's own position.
void BoardPen::InitOrgTransform() {
    _posOrg = Owner().Position();
    _rotOrg = Owner().Rotation();
}

// Relies on InitOrgTransform having run, because the flight ends at the position saved there.
void BoardPen::ReturnToPosition() {
    engine::Ref<BoardPen> self(this);
    tw::Sequence(GetEngine().Tweens())
        .Append(CommonOwn::MoveParabola(Owner(), _posOrg, kReturnSeconds))
        .AppendCallback([self] {
            if (!self)
                return;
            self->Owner().SetRotation(self->_rotOrg);
            if (self->_rendering)
                self->_rendering->PutBack();
            if (BoardScene* scene = BoardScene::Instance())
                scene->SetNonTouchSequence();
            // Undoes the Inactivate of the release. A marker that lands in a slot does not get
            // this call and stays inactive.
            self->Activate();
            ScreenEffectManager::Instance().SetTouchable(false);
        });
}

void BoardPen::BringForward() {
    if (_rendering)
        _rendering->BringForward();
}

void BoardPen::PutBack() {
    // A marker being held keeps the front place that BringForward gave it.
    if (_rendering && !isPressed)
        _rendering->PutBack();
}

void BoardPen::SetSortingOrder(int order) {
    if (_rendering)
        _rendering->SetSortingOrder(order, true);
}

namespace {

// Through the object's own input: a marker whose object has never been active has not taken its
// input yet, and the magnets' step has switched every tool's input on.
void SetPenInput(BoardPen& pen, bool enabled) {
    if (auto* input = pen.Owner().GetComponent<Norvu::Module::Input::UserInput>())
        input->SetEnabled(enabled);
}

}  // namespace

engine::Tween BoardPopup::Open() {
    // Locked until the last callback, so that no marker can be grabbed while the panel is still
    // growing.
    for (const auto& pen : listPen)
        if (pen)
            SetPenInput(*pen, false);
    engine::Ref<BoardPopup> self(this);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(m).AppendCallback([self] {
        if (!self)
            return;
        // Set when the sequence plays and not when Open is called, so a caller can queue the
        // opening behind other tweens without the panel showing early.
        if (self->panel) {
            self->panel->SetLocalScale({0, 0, 1});
            self->panel->SetActive(true);
        }
        if (self->bg)
            self->bg->Owner().SetActive(true);
        Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey("playroom_1_pop_open", -1, false, 0);
    });
    // Without a panel, an interval of the same length keeps the timing and gives the backdrop's
    // fade something to run beside.
    if (panel)
        seq.Append(tw::Scale(m, *panel, engine::Vec3{1, 1, 1}, kOpenSeconds).SetEase(engine::Ease::OutBack));
    else
        seq.AppendInterval(kOpenSeconds);
    if (bg)
        seq.Join(tw::FadeSprite(m, *bg, kBackdropAlpha, kOpenSeconds));
    seq.AppendCallback([self] {
        if (!self)
            return;
        for (const auto& pen : self->listPen)
            if (pen) {
                // The home is saved before the input goes on, so a marker cannot be picked up
                // without a place to return to.
                pen->InitOrgTransform();
                SetPenInput(*pen, true);
            }
        ScreenEffectManager::Instance().SetTouchable(false);
    });
    return seq;
}

engine::Tween BoardPopup::Close() {
    engine::Ref<BoardPopup> self(this);
    engine::TweenManager& m = GetEngine().Tweens();
    // The ledge pictures are swapped as the closing begins, so the changed ledge is in place by
    // the time the popup has shrunk away.
    engine::Tween seq = tw::Sequence(m).AppendCallback([] {
        RowSound("playroom_1_pop_close");
        if (BoardScene* scene = BoardScene::Instance()) {
            if (scene->eraserCase)
                scene->eraserCase->SetActive(true);
            if (scene->objectPen)
                scene->objectPen->SetActive(false);
        }
    });
    if (panel)
        seq.Append(tw::Scale(m, *panel, engine::Vec3{0, 0, 1}, kOpenSeconds).SetEase(engine::Ease::InBack));
    else
        seq.AppendInterval(kOpenSeconds);
    if (bg)
        seq.Join(tw::FadeSprite(m, *bg, 0, kOpenSeconds));
    // The panel is hidden last, because it has to stay visible until its scaling is over.
    seq.AppendCallback([self] {
        if (self && self->panel)
            self->panel->SetActive(false);
    });
    return seq;
}

bool BoardPopup::AllSlotsFilled() const {
    // One enabled box is enough for false: with three of four slots taken, the fourth decides.
    // Null entries are passed over.
    for (const auto& slot : listSlot)
        if (slot && slot->Enabled())
            return false;
    // An empty list gives false, so a popup without slots does not count as finished.
    return !listSlot.empty();
}
