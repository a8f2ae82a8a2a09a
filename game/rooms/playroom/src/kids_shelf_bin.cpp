/*
 * Holds the basket of objects for the shelf scene. Init places the objects chosen by an index list
 * into the basket's slots and queues them in _listObj; a press on the basket is then passed on to
 * the front of that queue. MoveIn and MoveOut return sequences for the caller to play or chain,
 * and MoveIn finishes by initialising the objects' transforms.
 */
#include "game/rooms/playroom/kids_shelf_bin.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/playroom/kids_shelf_object.h"
#include "game/rooms/playroom/kids_shelf_scene.h"

namespace tw = engine::tween;

void KidsShelfBin::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
}

void KidsShelfBin::OnPressedAdditional() {
    // The basket lets go of the press first, so that the object takes it over instead of both
    // being held.
    CommonControlObject::Released(nullptr);
    if (!_listObj.empty() && _listObj.front())
        _listObj.front()->ForcePress();
}

void KidsShelfBin::Init(const std::vector<int>& listIndex) {
    KidsShelfScene* scene = KidsShelfScene::Instance();
    if (scene == nullptr)
        return;
    for (size_t a = 0; a < listIndex.size() && a < listPosition.size(); ++a) {
        // A negative index turns into a huge size_t here, so -1 fails the range check below and is
        // skipped. Its slot then stays empty, but the queue has no gap.
        const auto place = static_cast<size_t>(listIndex[a]);
        if (place >= scene->listObject.size() || !scene->listObject[place] || !listPosition[a])
            continue;
        KidsShelfObject& object = *scene->listObject[place];
        object.Owner().SetParent(listPosition[a].Get(), false);
        object.Owner().SetLocalPosition({0, 0, 0});
        object.bin = this;
        // The back row of the basket is drawn behind the front row.
        object.SetSortingOrder(a < 2 ? 3 : 2);
        object.Inactivate(false);
        _listObj.emplace_back(&object);
    }
}

engine::Tween KidsShelfBin::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("playroom_3_basket_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(kSlideSeconds));
    engine::Ref<KidsShelfBin> self(this);
    // Runs after the slide, so that the objects' InitTransform sees the basket where it has come
    // to rest.
    seq.AppendCallback([self] {
        if (self)
            self->InitTransform();
    });
    return seq;
}

engine::Tween KidsShelfBin::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("playroom_3_basket_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut(kSlideSeconds));
    return seq;
}

void KidsShelfBin::RemoveObj(KidsShelfObject& object) {
    // Removing the front object makes the next one the target of a press on the basket.
    std::erase(_listObj, engine::Ref<KidsShelfObject>(&object));
}

void KidsShelfBin::InitTransform() {
    for (const auto& object : _listObj)
        if (object)
            object->InitTransform();
}
