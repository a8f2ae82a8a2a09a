/*
 * Lets the child drag a toy or book and decides on release where it goes. Pressing stops the hint
 * and starts the matching box's pulse; releasing stops the pulse and looks for a box under the
 * object. A box of the right kind takes it through BoxBin::PutItem, and otherwise ReturnToPosition
 * brings it back to its starting place.
 */
#include "game/rooms/playroom/box_object.h"

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/box_bin.h"
#include "game/rooms/playroom/box_scene.h"

namespace tw = engine::tween;
using GameSounds::RowSound;

void BoxObject::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_collision)
        _collision = Owner().GetComponent<CollisionObject>();
    if (!rendering)
        rendering = Owner().GetComponent<RenderingObject>();
    if (rendering)
        rendering->Init();
    // The place on the floor at start is where ReturnToPosition later brings the object back to.
    _posOrg = Owner().Position();
}

void BoxObject::OnPressedAdditional() {
    BoxScene* scene = BoxScene::Instance();
    if (scene != nullptr) {
        scene->KillNonTouchSequence();
        scene->SetScaleLoop(isToy);
    }
    if (rendering)
        rendering->BringForward();
    RowSound("playroom_2_toys_select");
}

void BoxObject::OnReleasedAdditional() {
    BoxScene* scene = BoxScene::Instance();
    if (scene != nullptr)
        scene->KillScaleLoop();
    engine::Object* first = nullptr;
    // Only the first live overlap counts. If that one has no BoxBin, the object goes home even
    // when a box comes later in the list.
    if (_collision)
        for (const auto& over : _collision->listOver)
            if (over) {
                first = over.Get();
                break;
            }
    BoxBin* bin = first != nullptr ? first->GetComponent<BoxBin>() : nullptr;
    if (bin == nullptr) {
        ReturnToPosition(false);
        return;
    }
    if (bin->isToy != isToy) {
        ReturnToPosition(true);
        return;
    }
    Inactivate(false);
    if (!bin->PutItem(*this)) {
        // A box authored with too few slots: the object stays playable instead of vanishing.
        ReturnToPosition(false);
    }
}

void BoxObject::ReturnToPosition(bool bWrong) {
    // The object is inactive for the whole way home and is activated again in the last callback,
    // just before the hint is armed again.
    Inactivate(false);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<BoxObject> self(this);
    home_ = tw::Sequence(m);
    // A wrong box only adds the fail sound and the wrong-action tween in front; the way home is
    // the same.
    if (bWrong) {
        home_.AppendCallback([] { RowSound("playroom_2_toys_fail"); });
        home_.Append(CommonOwn::WrongAction(Owner()));
    }
    home_.AppendCallback([] { RowSound("playroom_2_toys_put"); });
    home_.Append(CommonOwn::MoveParabola(Owner(), _posOrg, kHomeSeconds));
    home_.AppendCallback([self] {
        if (!self)
            return;
        self->Activate();
        if (self->rendering)
            self->rendering->PutBack();
        if (BoxScene* scene = BoxScene::Instance())
            scene->SetNonTouchSequence();
    });
}

void BoxObject::SetSortingOrder(int order) {
    if (rendering)
        rendering->SetSortingOrder(order, true);
}
