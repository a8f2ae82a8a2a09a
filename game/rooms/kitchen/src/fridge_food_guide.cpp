/*
 * Decides which foods a shelf guide accepts, blinks its picture while it can take one, and sets
 * foods down on it. Show and TryPut both ask Takes, so a full guide neither blinks nor accepts.
 */
#include "game/rooms/kitchen/fridge_food_guide.h"

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "game/core/fridge_stickerbar.h"

void FridgeFoodGuide::OnStart() {
    if (!_spriteRenderer)
        _spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    // A blink already started by Show must not be hidden here.
    if (_spriteRenderer && !blink_.IsActive())
        _spriteRenderer->SetEnabled(false);
}

bool FridgeFoodGuide::Takes(int index) const {
    return IsLeftKind(index) == bLeft && _count < kFull;
}

void FridgeFoodGuide::Show(int index) {
    if (!Takes(index) || !_spriteRenderer)
        return;
    _spriteRenderer->SetEnabled(true);
    _spriteRenderer->SetColor({1, 1, 1, 0});
    blink_.Kill();
    blink_ = engine::tween::FadeSprite(GetEngine().Tweens(), *_spriteRenderer, 1, kBlinkSeconds)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void FridgeFoodGuide::Hide() {
    if (_spriteRenderer)
        _spriteRenderer->SetEnabled(false);
    blink_.Kill(true);
}

void FridgeFoodGuide::PlaceAt(engine::Object& food, engine::Vec3 world) {
    food.SetPosition(world);
    food.SetParent(&Owner(), true);
}

bool FridgeFoodGuide::TryPut(FridgeFood& food) {
    if (!Takes(food.index))
        return false;
    const engine::Vec3 at = Owner().Position();
    // A left guide fills side by side at -kSpacing, 0 and +kSpacing from its centre; a right one
    // counts as full after one food.
    if (bLeft) {
        PlaceAt(food.Owner(),
                at + engine::Vec3{static_cast<float>(_count) * kSpacing - kSpacing, offsetY, 0});
        _count += 1;
    } else {
        PlaceAt(food.Owner(), at + engine::Vec3{0, offsetY, 0});
        _count += kFull;
    }
    return true;
}

// Skips Takes and leaves _count alone, so it works on a full guide too.
void FridgeFoodGuide::PutOver(FridgeFood& food) {
    PlaceAt(food.Owner(), Owner().Position() + engine::Vec3{0, offsetY, 0});
}
