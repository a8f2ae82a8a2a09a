#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

class FridgeFood;

/// A place on a fridge shelf for fresh food: a left guide takes three foods of kinds 0..8 side
/// by side, a right guide one food of kind 9 or more. It blinks while a food it would take is
/// out of the tray.
class FridgeFoodGuide : public engine::Component {
public:
    static constexpr int kLastLeftKind = 8;
    static constexpr int kFull = 3;
    static constexpr float kSpacing = 1.2f;
    static constexpr float kBlinkSeconds = 0.5f;

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    bool bLeft = true;
    int _count = 0;
    float offsetY = 0;

    static bool IsLeftKind(int index) { return index <= kLastLeftKind; }
    /// Its side matches the kind and it has room.
    bool Takes(int index) const;
    void Show(int index);
    void Hide();
    /// Places the food on it (a child of the guide) when it takes the food's kind.
    bool TryPut(FridgeFood& food);
    /// Places the food on it whatever its kind and count.
    void PutOver(FridgeFood& food);

protected:
    void OnStart() override;

private:
    void PlaceAt(engine::Object& food, engine::Vec3 world);

    engine::Tween blink_;
};
