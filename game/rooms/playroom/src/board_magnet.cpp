/*
 * Moves the magnets from the board to the tray. A magnet released over the tray goes to PutItem,
 * which reserves the next slot at once and queues the landing; elsewhere, or with no slot free, it
 * flies back to the place and tilt saved at start. The tray keeps two counters: putPosition for
 * slots handed out and countDone for landings finished. When they show that the work is complete,
 * the scene goes from step 1 to step 2.
 */
#include "game/rooms/playroom/board_magnet.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/board_scene.h"
#include "game/rooms/playroom/src/board_slide.h"

namespace tw = engine::tween;
using GameSounds::RowSound;

void BoardTray::OnStart() {
    _inOut = Owner().GetComponent<InOutObject>();
}

engine::Tween BoardTray::MoveIn() {
    return board_slide::SoundThenSlide(GetEngine().Tweens(), "playroom_1_plate_appear", _inOut, true);
}

engine::Tween BoardTray::MoveOut() {
    return board_slide::SoundThenSlide(GetEngine().Tweens(), "playroom_1_plate_disappear", _inOut, false);
}

bool BoardTray::PutItem(BoardMagnet& magnet) {
    // Tested before anything changes, so a refused magnet can still fly home. An empty entry is
    // refused, not skipped.
    if (putPosition >= static_cast<int>(listPosition.size()) || !listPosition[putPosition]) {
        engine::LogError("BoardTray: listPosition has no free slot for " + magnet.Owner().Name());
        return false;
    }
    engine::Object& slot = *listPosition[putPosition];
    // Advanced before the landing plays, so a second magnet dropped during the first one's flight
    // gets another slot.
    putPosition += 1;
    magnet.Owner().SetParent(&slot, true);
    engine::Ref<BoardTray> self(this);
    engine::Ref<BoardMagnet> item(&magnet);
    // Counted after the increment: the magnet in slot k draws at k + 2.
    tw::Sequence(GetEngine().Tweens()).AppendCallback([self, item] {
        if (self && item)
            item->SetSortingOrder(self->putPosition + 1);
    });
    engine::Tween landing =
        tw::Sequence(GetEngine().Tweens()).Append(CommonOwn::PutInItem(slot, magnet.Owner()));
    landing.AppendCallback([self, item] {
        if (!self || !item)
            return;
        RowSound("playroom_1_particle_01");
        if (BoardScene* scene = BoardScene::Instance())
            scene->PutParticle(BoardScene::kParticleMagnet, item->Owner().Position());
    });
    // The tray's pulse comes before the count, so the scene moves on only after it has played.
    landing.Append(CommonOwn::Scaling(Owner(), true, 0.1f));
    landing.AppendCallback([self] {
        if (!self)
            return;
        // The landing is counted whatever the step is, but only step 1 may lead on to step 2.
        self->countDone += 1;
        BoardScene* scene = BoardScene::Instance();
        if (scene == nullptr || scene->nStep != 1)
            return;
        // Fewer magnets than slots: the board is still done once every magnet has landed.
        const bool allSlots = self->countDone == static_cast<int>(self->listPosition.size());
        // With three magnets for five slots, the last landing finds listMagnet empty and both
        // counters at 3, so the step is done. While that magnet is still in flight, countDone is 2
        // against 3 and the scene waits.
        const bool allMagnets = scene->listMagnet.empty() && self->countDone == self->putPosition;
        if (allSlots || allMagnets)
            scene->SetStep(2);
    });
    landings_.push_back(landing);
    return true;
}

void BoardMagnet::StartAdditional() {
    CommonControlObject::StartAdditional();
    _collision = Owner().GetComponent<CollisionObject>();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    _posOrg = Owner().Position();
    _rotaionOrg = Owner().Rotation();
}

void BoardMagnet::OnPressedAdditional() {
    // Stopped before BringForward: KillNonTouch puts a magnet back in the drawing order and would
    // undo it if it ran afterwards.
    if (BoardScene* scene = BoardScene::Instance())
        scene->KillNonTouchSequence();
    Owner().SetRotation(engine::Quat::Identity());
    if (_rendering)
        _rendering->BringForward();
    RowSound("playroom_1_sticker_select");
}

void BoardMagnet::OnReleasedAdditional() {
    // A magnet on the tray stays inactive from here on. The return flight is what activates it
    // again.
    Inactivate(false);
    BoardScene* scene = BoardScene::Instance();
    BoardTray* tray = nullptr;
    if (_collision)
        for (const auto& over : _collision->listOver)
            if (over) {
                // The first live object in the overlap list decides. If it has no BoardTray, the
                // magnet goes home.
                tray = over->GetComponent<BoardTray>();
                break;
            }
    if (tray != nullptr && tray->PutItem(*this)) {
        if (scene != nullptr) {
            auto& list = scene->listMagnet;
            // Taken out as soon as the slot is reserved, before the landing ends. PutItem's last
            // callback relies on this to see that no magnet is left.
            list.erase(std::remove(list.begin(), list.end(), engine::Ref<engine::Object>(&Owner())),
                       list.end());
            scene->SetNonTouchSequence();
        }
        RowSound("playroom_1_sticker_stick");
        return;
    }
    engine::Ref<BoardMagnet> self(this);
    returnFlight_ = tw::Sequence(GetEngine().Tweens())
                        .Append(CommonOwn::MoveParabola(Owner(), _posOrg, kReturnSeconds))
                        .AppendCallback([self] {
                            if (!self)
                                return;
                            // The press had set the magnet upright, so its saved tilt comes back
                            // at the end of the flight.
                            self->Owner().SetRotation(self->_rotaionOrg);
                            self->PutBack();
                            self->Activate();
                            if (BoardScene* s = BoardScene::Instance())
                                s->SetNonTouchSequence();
                            RowSound("playroom_1_sticker_put");
                        });
}

void BoardMagnet::SetSortingOrder(int order) {
    if (_rendering)
        _rendering->SetSortingOrder(order, true);
}

void BoardMagnet::PutBack() {
    if (_rendering)
        _rendering->PutBack();
}

void BoardMagnet::SetNonTouch() {
    // An earlier run is ended first, so two sequences do not scale the same magnet at once.
    _sequenceNontouch.Kill(true);
    engine::Ref<BoardMagnet> self(this);
    _sequenceNontouch = tw::Sequence(GetEngine().Tweens()).AppendCallback([self] {
        if (self && self->_rendering)
            self->_rendering->BringForward();
    });
    _sequenceNontouch.Append(CommonOwn::NontouchScale(Owner()));
    _sequenceNontouch.AppendCallback([self] {
        if (self)
            self->PutBack();
    });
}

void BoardMagnet::KillNonTouch() {
    _sequenceNontouch.Kill(true);
    // Called directly, so restoring the drawing order does not depend on the sequence having
    // reached its last callback.
    PutBack();
}
