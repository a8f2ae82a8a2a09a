/*
 * Takes sorted objects into one of the two boxes. PutItem moves the object from the scene's list
 * to the box's own list at once, then plays the throw, the landing effect and the box's squash,
 * and finally asks BoxScene::CheckDone whether the sorting is over. The box's list keeps put
 * order, which the scene later reads for saving.
 */
#include "game/rooms/playroom/box_bin.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/playroom/box_object.h"
#include "game/rooms/playroom/box_scene.h"

namespace tw = engine::tween;

void BoxBin::OnStart() {
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
}

engine::Tween BoxBin::MoveIn() {
    // Looked up here too, so that the slide also works when MoveIn is called before OnStart.
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
    if (!_inOut)
        return tw::Sequence(GetEngine().Tweens());
    return _inOut->MoveIn(BoxScene::kBoxInSeconds);
}

bool BoxBin::PutItem(BoxObject& object) {
    // The count of objects already inside is the next slot's index: the third object has k = 2 and
    // takes listPosition[2]. A missing slot is refused before any list changes, so the caller can
    // simply send the object home.
    const size_t k = listObject.size();
    if (k >= listPosition.size() || !listPosition[k])
        return false;
    listObject.emplace_back(&object);
    if (BoxScene* scene = BoxScene::Instance())
        std::erase(scene->listObject, engine::Ref<BoxObject>(&object));

    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<BoxBin> self(this);
    engine::Ref<BoxObject> item(&object);
    // The third and later objects go behind the first two.
    const int order = k < 2 ? 2 : 1;
    engine::Tween top = tw::Sequence(m).AppendCallback([self, item, order] {
        if (!self || !item)
            return;
        item->SetSortingOrder(order);
        item->Owner().SetParent(&self->Owner(), true);
    });
    tw::Sequence(m)
        .AppendCallback([] { GameSounds::RowSound("playroom_2_toys_throw"); })
        .Append(CommonOwn::PutInItem(*listPosition[k], object.Owner(), top, kPutSize, kPutHeight))
        .AppendCallback([item] {
            GameSounds::RowSound("playroom_2_particle_01");
            if (BoxScene* scene = BoxScene::Instance(); scene && item)
                scene->PutParticle(0, item->Owner().Position());
        })
        .Append(CommonOwn::Scaling(Owner(), true, kSquash))
        .AppendCallback([] {
            if (BoxScene* scene = BoxScene::Instance())
                scene->CheckDone();
        });
    return true;
}
