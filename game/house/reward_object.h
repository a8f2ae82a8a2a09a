#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

/// One category's decoration in the sticker book's room picture: shows the placed sticker's
/// decoration and is marked (lit material) while its category is open.
class RewardObject : public engine::Component {
public:
    /// The category (0..6), set by the sticker bar.
    int type = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<engine::Material> _diffuse;
    std::shared_ptr<engine::Material> _materialDefault;
    /// The running squash.
    engine::Tween seqScaling;

    void Init(int newType, std::shared_ptr<engine::Material> diffuse, std::shared_ptr<engine::Material> materialDefault);
    /// -1 changes nothing; otherwise the decoration of sticker `index` of the category, with a
    /// 0.5 s squash when `scaling`.
    virtual void ChangeObject(int index, bool scaling);
    /// The marking material when `i` is this category, else the normal one.
    void SetBlink(int i);

protected:
    /// Sets spriteRenderer's picture to the decoration of sticker `index` of the category.
    void ShowDecoration(engine::SpriteRenderer& renderer, int index) const;
};

/// A decoration that changes by a mask widening over the new picture (1 s), and carries a dirty
/// overlay until the first sticker of its category is placed.
class RewardOverlapObject : public RewardObject {
public:
    static constexpr float kChangeSeconds = 1;
    static constexpr float kMaskScaleX = 5;
    /// Drawn size of the incoming picture, world units before the object's scale.
    static constexpr engine::Vec2 kNewSize{18, 4.75f};

    engine::Ref<engine::SpriteRenderer> spriteNew;
    engine::Ref<engine::SpriteRenderer> spriteDirty;
    engine::Ref<engine::SpriteMask> mask;
    engine::Tween _seqChange;
    int _indexTo = -1;

    /// Without `scaling` the decoration is shown at once (dirty overlay off); with it a running
    /// change ends at once and the wipe to `index` starts.
    void ChangeObject(int index, bool scaling) override;
    /// The decoration of `index` shown unmasked; the new picture, the mask and the dirt off.
    void ChangeDone(int index);
};
