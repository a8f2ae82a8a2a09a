/*
 * Runs one cell of the mowing board: its layered drawing, its tap, its cut state, the bonus item
 * lying on it and the hedgehog that may block it. Init prepares the drawing and the tap callback,
 * SetObstacle makes the cell a blocked one, and MoveIn cuts it when a character arrives. Timed
 * effects are tween sequences whose handles stay in the tile, so a new phase kills the old
 * sequence before it starts its own. Their callbacks hold the tile by reference and test it first,
 * because they may run after the tile is gone.
 */
#include "game/playground/grass_tile.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/collider_pointer.h"
#include "game/core/activity_kit.h"
#include "game/playground/grass_character.h"
#include "game/playground/playground_frame.h"
#include "game/playground/src/playground_art.h"

namespace tw = engine::tween;

namespace {

// Without a sprite this returns a plain interval of the same length, so the caller gets a tween of
// the asked duration either way.
engine::Tween FadeOut(engine::TweenManager& tweens, engine::Object& object, float seconds) {
    engine::SpriteRenderer* sprite = object.GetComponentInChildren<engine::SpriteRenderer>(true);
    if (sprite == nullptr)
        return tw::Interval(tweens, seconds);
    engine::Ref<engine::SpriteRenderer> r(sprite);
    return tw::ToAlpha(
        tweens, [r] { return r ? r->GetColor() : engine::Color{}; },
        [r](engine::Color c) {
            if (r)
                r->SetColor(c);
        },
        0, seconds);
}

}  // namespace

void GrassTile::Init(int tileX, int tileY, std::function<void(GrassTile&)> click) {
    x = tileX;
    y = tileY;
    if (renderingGrass) {
        renderingGrass->Init();
        renderingGrass->SetAnimation("idle_01", true, false, 0);
        // Each row lies two orders below the row before it. With y = 3 the grass gets 4, the
        // owner's sprite 5 and the tree 7, so a tree also covers the grass of row 2, which has 6.
        renderingGrass->SetSortingOrder(10 - 2 * y, true);
    }
    if (rendererOwner)
        rendererOwner->SetSortingOrder(11 - 2 * y);
    if (spriteTree)
        spriteTree->SetSortingOrder(13 - 2 * y);
    if (renderingTree) {
        renderingTree->Init();
        renderingTree->SetSortingOrder(13 - 2 * y, true);
    }
    _click = std::move(click);
    // A tile with no pointer component takes no taps. Each call adds another listener, so a second
    // Init would make one press count twice.
    if (auto* pointer = Owner().GetComponent<Norvu::Module::Input::ColliderPointerEvents>()) {
        engine::Ref<GrassTile> self(this);
        pointer->onPointerDown.AddListener([self] {
            if (self)
                self->Press();
        });
    }
}

void GrassTile::Press() {
    if (_click)
        _click(*this);
}

// An obstacle is marked as cut too, so MoveIn neither counts it for a character nor raises
// cutGrass for it.
void GrassTile::SetObstacle(bool hedgehog) {
    isCut = true;
    isObstacle = true;
    if (renderingGrass)
        renderingGrass->SetAnimation("idle_02", true, false, 0);
    if (hedgehog && renderingTree) {
        renderingTree->Owner().SetActive(true);
        renderingTree->Init();
        PlayHedgehog("idle", false);
    } else if (!hedgehog && spriteTree) {
        spriteTree->Owner().SetActive(true);
    }
}

// Only the first entry scores and paints the tile. Later entries by either character leave the
// count and the face as they are, but can still pick up an item.
void GrassTile::MoveIn(GrassCharacter& character, bool isInstant) {
    if (!isCut) {
        isCut = true;
        ++character.count;
        // The first argument is 0 for character -1 and 1 for any other index. An instant move
        // raises the count as well, but listeners are not told.
        if (!isInstant)
            cutGrass.Invoke(character.index == -1 ? 0 : 1, character.count, this);
        if (rendererOwner) {
            rendererOwner->SetSprite(activity_kit::Picture(
                GetEngine(), playground_art::Picture("05_mini_grass/mini_grass_b_face_" +
                                                     playground::Token(character.index))));
            rendererOwner->Owner().SetActive(true);
        }
    }
    if (thunder) {
        // The field is cleared and the sequence killed before the item is destroyed, so no timed
        // callback can start fading an item that has been collected.
        engine::Object* item = thunder.Get();
        thunder.Reset();
        killThunder.Kill();
        GetEngine().Destroy(item);
        character.SetThunder();
    }
    if (renderingGrass)
        renderingGrass->SetAnimation("idle_02", true, false, 0);
}

// The item comes from the caller's factory and bobs until collected. After kThunderLife it starts
// a one-second fade, and half a second into that fade the tile lets go of it, so MoveIn can still
// collect it during the first half.
void GrassTile::MakeThunder(const std::function<engine::Object&(engine::Object& tile)>& makeItem) {
    if (!makeItem)
        return;
    engine::Object& item = makeItem(Owner());
    item.SetLocalPosition({0, 0, 0});
    item.SetActive(true);
    thunder = &item;
    engine::TweenManager& tweens = GetEngine().Tweens();
    tw::LocalMoveY(tweens, item, item.LocalPosition().y - 0.1f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Ref<GrassTile> self(this);
    engine::Ref<engine::Object> ref(&item);
    killThunder = tw::Sequence(tweens)
                      .AppendInterval(kThunderLife)
                      .AppendCallback([self, ref] {
                          // Comparing with the captured item keeps this timer from acting on a
                          // different item that the tile may hold by then.
                          if (self && ref && self->thunder == ref)
                              FadeOut(self->GetEngine().Tweens(), *ref, 1);
                      })
                      .AppendInterval(0.5f)
                      .AppendCallback([self, ref] {
                          if (self && self->thunder == ref)
                              self->thunder.Reset();
                      });
}

bool GrassTile::IsHedgehog() const {
    if (!isObstacle)
        return false;
    // An obstacle without a hedgehog blocks at all times. A hedgehog counts only while it plays
    // "up", "attack" or "down", so the tile is free during "idle". renderingTree is read untested
    // below, so IsHedgehogTile may be true only when it is set.
    if (!IsHedgehogTile())
        return true;
    const std::string now = renderingTree->GetAnimationName();
    return now == "up" || now == "attack" || now == "down";
}

void GrassTile::PlayHedgehog(const char* name, bool loop) {
    if (renderingTree)
        renderingTree->SetAnimation(name, loop, false, 0);
}

// One round is a random wait of up to a second, then up, down and idle with half a second after
// each of the first two. The last callback calls this method again, so rounds take one to two
// seconds and repeat until _seqShow is killed.
void GrassTile::ShowHedgehog() {
    if (!IsHedgehogTile())
        return;
    _seqShow.Kill();
    engine::Ref<GrassTile> self(this);
    auto play = [self](const char* name) {
        return [self, name] {
            if (self)
                self->PlayHedgehog(name, false);
        };
    };
    _seqShow = tw::Sequence(GetEngine().Tweens())
                   .AppendInterval(GetEngine().RandomRange(0.0f, 1.0f))
                   .AppendCallback(play("up"))
                   .AppendInterval(0.5f)
                   .AppendCallback(play("down"))
                   .AppendInterval(0.5f)
                   .AppendCallback(play("idle"))
                   .AppendCallback([self] {
                       if (!self)
                           return;
                       // The handle is dropped first because this callback belongs to that very
                       // sequence, and ShowHedgehog begins by killing whatever _seqShow holds.
                       self->_seqShow = {};
                       self->ShowHedgehog();
                   });
}

void GrassTile::ShowAttack() {
    if (!IsHedgehogTile())
        return;
    _seqShow.Kill();
    attack_.Kill();
    engine::Ref<GrassTile> self(this);
    engine::Tween s = tw::Sequence(GetEngine().Tweens());
    auto play = [self](const char* name) {
        return [self, name] {
            if (self)
                self->PlayHedgehog(name, false);
        };
    };
    // A hedgehog that is already up skips the rise. The attack then takes 0.67 + 0.67 = 1.34 s,
    // otherwise 1.84 s, before the usual rounds resume.
    if (renderingTree->GetAnimationName() != "up")
        s.AppendCallback(play("up")).AppendInterval(0.5f);
    s.AppendCallback(play("attack")).AppendInterval(0.67f).AppendCallback(play("down")).AppendInterval(0.67f);
    s.AppendCallback([self] {
        if (self)
            self->ShowHedgehog();
    });
    attack_ = s;
}

void GrassTile::FinishGame() {
    if (thunder) {
        // Killing the timer first leaves a single fade on the item, started here.
        killThunder.Kill();
        FadeOut(GetEngine().Tweens(), *thunder, 1);
    }
    if (IsHedgehogTile()) {
        // With both sequences dead nothing follows "down", so the hedgehog does not come up again.
        _seqShow.Kill();
        attack_.Kill();
        PlayHedgehog("down", false);
    }
}

void GrassTile::OnDestroy() {
    _seqShow.Kill();
    attack_.Kill();
    killThunder.Kill();
}
