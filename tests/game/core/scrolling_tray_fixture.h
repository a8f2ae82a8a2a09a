/*
 * Builds a scene with one tray and one drop target, plays a child's finger on it and answers
 * questions about where the copies are. Open stores its arguments in members and loads the scene;
 * the registered builder calls Build, which reads those members, creates the chosen tray and wires
 * its callbacks to the counters and lists here. Open has to run before any accessor, and
 * references to items or strips end with the next Open, because it loads the scene anew.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/source_object.h"
#include "game/core/activity_kit.h"
#include "game/core/closet_stickerbar.h"
#include "game/core/fridge_stickerbar.h"
#include "game/core/scrolling_tray_layout.h"
#include "tests/game/core/game_core_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {

// Picks the tray builder and with it the way a drop is settled: the fridge decides and places in
// one call, the closet first asks and then places, handing back a tween.
enum class TrayKind { Fridge, Closet };

/// A scene with one tray of `items` placeholder items on the right and one drop target on the
/// left whose scene takes every item except the `refused` indexes; the scene's hooks count
/// their calls. Items are driven through the input path with `child`.
class ScrollingTrayTest : public GameCoreTest {
protected:
    // Given to both the layout and the target's box, so the layer the tray is told about is the
    // one the target is on.
    static constexpr int kTargetLayer = 9;
    static constexpr float kPitch = ScrollingTray::kSlotPitch;
    // On the opposite side from the target at x = -3. Tests also use its y as the height at which
    // a passing copy is easy to press.
    static constexpr engine::Vec3 kTrayAt{4.4f, -0.2f, 0};

    // May be called again within one test, once per case: setup and registration run the first
    // time only, the load every time.
    void Open(TrayKind kind, int items, std::set<int> refused = {}) {
        kind_ = kind;
        refused_ = std::move(refused);
        items_ = items;
        if (!registered_) {
            Store();
            Norvu::Module::ScreenEffect::RegisterTemplates(*engine_);
            SoundManager::Instance().LoadAndInitSoundSourceData();
            // Captures this and reads items_ when the scene is built, so a later Open with another
            // count needs no new registration.
            engine_->RegisterScene("tray_test", [this](engine::Scene& scene) { Build(scene, items_); });
            registered_ = true;
        }
        // Cases looped in one test share this fixture object, so what an earlier case counted must
        // be dropped here.
        finishes_ = hintKills_ = hintRearms_ = 0;
        guidesShown_.clear();
        placed_.clear();
        engine_.LoadNow("tray_test");
        engine_.Step();
        ScreenEffectManager::Instance().SetTouchable(false);
        // Waits until the first copy takes input, so a test can press straight away. A failed
        // ASSERT returns from Open only; the calling test runs on.
        ASSERT_TRUE(child.WaitForInput(Copy(0).Owner()));
    }

    ScrollingTray& Tray() { return *engine_->FindFirst<ScrollingTray>(); }
    // Goes by place in the tray's list, not by picture; use Of to find a given picture.
    ScrollingTrayItem& Copy(int position) { return *Tray().listItem[static_cast<size_t>(position)]; }
    engine::Object& Target() { return *engine_->Find("Target"); }
    engine::Object& Strip(int a) { return *Tray().listObjParent[static_cast<size_t>(a)]; }
    float Length() { return Tray().StripLength(); }
    /// The copy of kind `index` in strip `strip`.
    ScrollingTrayItem& Of(int index, int strip) {
        // The parent is compared at the time of the call. After a swap the same arguments
        // therefore return the twin, and an item already placed on the target is no longer found.
        for (auto& ref : Tray().listItem)
            if (ref->index == index && ref->Owner().Parent() == &Strip(strip))
                return *ref;
        // A reference has to be returned, so the first copy stands in; the test is marked failed
        // but continues.
        ADD_FAILURE() << "no copy of " << index << " in strip " << strip;
        return Copy(0);
    }
    float LocalY(const ScrollingTrayItem& item) const { return item.Owner().LocalPosition().y; }
    float WorldY(const ScrollingTrayItem& item) const { return item.Owner().Position().y; }
    /// Starts the column from `offset` and places it there (one frame).
    void ScrollTo(float offset) {
        // The column is running, so the frame that applies the offset can also advance it a
        // little. Read the offset again where the exact value matters.
        Tray().offset = offset;
        engine_.Step();
    }
    // Asks the input side who owns the press; the item's own isPressed flag is separate, and tests
    // check both.
    bool Held(const ScrollingTrayItem& item) {
        return Norvu::Module::Input::InputManager::Instance().PressedTarget() == item.userInput.Get();
    }
    bool Blocked() { return ScreenEffectManager::Instance().IsTouchBlocked(); }
    static bool InputOn(const engine::Object& object) {
        auto* input = object.GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    /// Keys of the effect-channel sounds playing now.
    std::set<std::string> Sounds() {
        // A set, so a sound playing twice at once appears once. No effect root gives an empty set.
        std::set<std::string> keys;
        engine::Object* root = SoundManager::Instance().Root(Norvu::Module::Sound::ESoundType::Effect);
        for (int i = 0; root != nullptr && i < root->ChildCount(); ++i)
            if (auto* source = root->Child(i)->GetComponent<Norvu::Module::Sound::SourceObject>())
                keys.insert(source->sourceData.key);
        return keys;
    }
    /// World y of every active copy of kind `index` inside the window, lowest first.
    std::vector<float> Visible(int index) {
        // Only the item's origin counts, not its height, and a copy exactly on a line is left out.
        // Sorting lets two frames be compared entry by entry even when the strips have changed
        // places.
        std::vector<float> ys;
        float top = 0, bottom = 0;
        Tray().WindowLine(0, top);
        Tray().WindowLine(1, bottom);
        for (auto& ref : Tray().listItem) {
            const float y = WorldY(*ref);
            if (ref->index == index && ref->Owner().ActiveInHierarchy() && y < top && y > bottom)
                ys.push_back(y);
        }
        std::sort(ys.begin(), ys.end());
        return ys;
    }

    int finishes_ = 0;
    int hintKills_ = 0;
    int hintRearms_ = 0;
    // What the numbers mean depends on the tray: the fridge records item indexes, the closet
    // records 1 for clothes and 0 otherwise.
    std::vector<int> guidesShown_;
    std::vector<int> placed_;
    ChildPlayer child{engine_};

private:
    void Build(engine::Scene& scene, int items) {
        activity_kit::MainCamera(scene);
        ScrollingTrayLayout layout;
        layout.position = kTrayAt;
        layout.targetLayer = kTargetLayer;
        for (int i = 0; i < items; ++i)
            layout.pictures.push_back("tray_test/item_" + std::to_string(i));
        engine::Object& target =
            activity_kit::SpriteObject(scene, nullptr, "Target", "tray_test/target", {-3, 0, 0}, 0);
        activity_kit::StaticBox(target, kTargetLayer, {2.5f, 2.5f});
        target.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        ScrollingTray* tray = nullptr;
        if (kind_ == TrayKind::Fridge) {
            FridgeStickerbar& fridge = BuildFridgeStickerbar(scene, layout);
            fridge.showGuides = [this](int index) { guidesShown_.push_back(index); };
            // Refusal comes before anything is changed, so a false leaves the item with the tray,
            // which can then fly it back.
            fridge.tryPut = [this](FridgeFood& food, engine::Object& guide) {
                if (refused_.count(food.index) > 0)
                    return false;
                Place(food, guide);
                return true;
            };
            tray = &fridge;
        } else {
            ClosetStickerbar& closet = BuildClosetStickerbar(scene, layout, 1.4f);
            closet.showGuide = [this](bool clothes) { guidesShown_.push_back(clothes ? 1 : 0); };
            closet.accepts = [this](ClosetSticker& item, engine::Object&) {
                return refused_.count(item.index) == 0;
            };
            // Place has to come first: it makes the item a child of the place, and the local move
            // to y = 0.3 is then measured from that place.
            closet.put = [this](ClosetSticker& item, engine::Object& place) {
                Place(item, place);
                return engine::tween::LocalMove(engine_->Tweens(), item.Owner(), {0, 0.3f, 0}, kPutSeconds);
            };
            tray = &closet;
        }
        // Set through the base pointer, so both kinds of tray report to the same counters.
        tray->sceneHooks.killHint = [this] { ++hintKills_; };
        tray->sceneHooks.rearmHint = [this] { ++hintRearms_; };
        tray->sceneHooks.finish = [this] { ++finishes_; };
    }
    void Place(ScrollingTrayItem& item, engine::Object& place) {
        item.Owner().SetParent(&place, true);
        item.Inactivate(false);
        placed_.push_back(item.index);
    }

protected:
    static constexpr float kPutSeconds = 0.3f;
    TrayKind kind_ = TrayKind::Fridge;
    int items_ = 0;
    // Each test gets a fresh fixture object from the framework, so this starts false per test and
    // guards only repeated Opens within one.
    bool registered_ = false;
    std::set<int> refused_;
};

}  // namespace lumeko::testing
