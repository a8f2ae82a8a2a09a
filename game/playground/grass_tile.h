#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/rendering_object.h"

class GrassCharacter;

/// One tile of the lawn: grass that a mower cuts once (and counts for that mower), or an
/// obstacle (a tree, or a hedgehog that pops up and attacks when bumped); it may hold a
/// lightning item for a while.
class GrassTile : public engine::Component {
public:
    static constexpr float kThunderLife = 5;

    int x = 0, y = 0;
    engine::Ref<RenderingObject> renderingGrass;
    engine::Ref<RenderingObject> renderingTree;
    engine::Ref<engine::SpriteRenderer> spriteTree;
    engine::Ref<engine::SpriteRenderer> rendererOwner;
    std::function<void(GrassTile&)> _click;
    bool isCut = false;
    bool isObstacle = false;
    engine::Ref<engine::Object> thunder;
    engine::Tween killThunder;
    engine::Tween _seqShow;
    /// (mower 0 the player's / 1 the opponent's, its new count, this tile).
    engine::Event<int, int, GrassTile*> cutGrass;

    /// Position, uncut grass, drawing orders by row, the press handler.
    void Init(int tileX, int tileY, std::function<void(GrassTile&)> click);
    /// Cut from the start and a wall; shows the hedgehog or the tree.
    void SetObstacle(bool hedgehog);
    /// A mower arrived: cut and count once (reported unless `isInstant`), the badge of its face,
    /// a lightning item taken.
    void MoveIn(GrassCharacter& character, bool isInstant);
    bool IsThunderMakable() const { return !isCut && !thunder; }
    /// An item from `makeItem` on the tile, swaying, gone after 5 s unless taken.
    void MakeThunder(const std::function<engine::Object&(engine::Object& tile)>& makeItem);
    /// A tree, or a hedgehog that is up ("up", "attack", "down").
    bool IsHedgehog() const;
    bool IsHedgehogTile() const { return isObstacle && renderingTree && renderingTree->Owner().ActiveSelf(); }
    /// A hedgehog's pop-up cycle; other tiles ignore it.
    void ShowHedgehog();
    /// A bumped hedgehog attacks, then cycles again; a tree does nothing.
    void ShowAttack();
    /// The race is over: the item fades, the hedgehog goes down and stays.
    void FinishGame();
    /// The press on the tile's collider.
    void Press();

protected:
    void OnDestroy() override;

private:
    void PlayHedgehog(const char* name, bool loop);
    engine::Tween attack_;
};
