#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"
#include "game/house/reward_object.h"
#include "game/house/reward_sticker.h"

/// The sticker book's bar of six slots: rises with a category's stickers, places a tapped owned
/// sticker into the room picture and saves it; a scrolling bar repeats its set to both sides
/// and wraps while dragged.
class RewardStickerbar : public engine::Component {
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kSwapHalfSeconds = 0.3f;
    static constexpr float kOpenY = 0.6f;
    static constexpr float kClosedY = -1.14f;

    bool isScrollable = false;
    /// Distance between neighbouring slots, world units.
    float gapX = 1;
    float offset = 0;
    /// The set: its children are the six slots.
    engine::Ref<engine::Object> objSet;
    /// Template the set was made from; a scrolling bar makes its two copies from it.
    std::string setTemplate;
    /// The set's slots in order; a scrolling bar appends the slots of its copies.
    std::vector<engine::Ref<RewardSticker>> stickers;
    /// Scrolling bar: left copy, the set, right copy.
    std::vector<engine::Ref<engine::Object>> _listSet;
    float setY = 0;
    /// One decoration per category, list position = category.
    std::vector<engine::Ref<RewardObject>> rewardObjects;
    std::shared_ptr<engine::Material> materialDefault;
    std::shared_ptr<engine::Material> materialDiffuse;
    std::function<void()> _actionTutorialDone;

    /// Set-up when the sticker book starts: decorations, slot indices, the copies of a
    /// scrolling bar (or the centred set), slot places, the tutorial's callback.
    void Init(std::function<void()> actionTutorialDone);
    /// The room picture shows the placed sticker of every category, without animation.
    void SetRewardObject();
    /// Shows category `type`: rises when `open`, else swaps the stickers in place.
    engine::Tween Open(int type, bool open);
    /// Back down below the screen; no decoration marked.
    engine::Tween Close();
    /// Places sticker `index` of category `type` and saves it.
    void ClickSticker(int type, int index);
    /// Scrolls by dX, wrapping the held slot into a neighbouring set at the screen's edges.
    void AddOffSet(float dX, RewardSticker& sticker);
    /// The set object of `parent` (-1, 0, 1); null when there is none.
    engine::Object* GetCopy(int parent) const;
    /// The slots of that index, by parent ascending.
    std::vector<RewardSticker*> GetStickers(int index) const;
    /// The two slots exchange parent values, sets and local positions.
    void SwitchSticker(RewardSticker& a, RewardSticker& b);

protected:
    void OnFrame() override { PlaceSets(); }

private:
    engine::Object& MakeCopy(int parent);
    void PlaceSets();
    void ShowCategory(int type);
    int SlotCount() const;
};
