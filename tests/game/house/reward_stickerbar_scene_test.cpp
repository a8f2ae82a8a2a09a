/*
 * Drives the sticker book's bar with taps, drags and stepped time, then checks the pictures,
 * sounds and saved data that result. Tests that need stickers call Own() before the book opens,
 * then reach a category through the menu. The scrolling tests instead build a bar of their own
 * with ScrollingBar(), whose slots exist once in each of three sets side by side, and check how a
 * held slot changes sets when the offset passes half the screen width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/house/src/reward_templates.h"
#include "tests/game/house/sticker_book_fixture.h"

namespace lumeko::testing {
namespace {

class StickerBarTest : public StickerBookTest {
protected:
    // Clears the tutorial flag in memory and in the store before each test, so the book opens from
    // the same state.
    void SetUp() override {
        DataMNG::Instance().stickerSceneTutorial = false;
        DataMNG::SaveData();
    }
    // Ids run six to a category: category 3, slot 2 is 3 * 6 + 2 = 20. The ids are appended as
    // given, without a check for duplicates.
    void Own(std::initializer_list<int> ids) {
        for (int id : ids) DataMNG::Instance().listSticker.push_back(id);
        DataMNG::SaveData();
    }
    /// The book settled, the menu open and `category` shown.
    void ShowCategory(int category) {
        // The waits matter: the pictogram can be tapped once the menu has opened, and the slots
        // once the category has come up. A failed assertion ends this helper but not the test that
        // called it.
        OpenAndSettle();
        Tap(Ui().btnOpen->Owner());
        engine_.StepSeconds(1.3);
        Tap(Pictogram(category).Owner());
        engine_.StepSeconds(0.7);
        ASSERT_EQ(Ui()._state, 2);
    }
    // Needs the menu to be open already, unlike ShowCategory().
    void SwitchTo(int category) {
        Tap(Pictogram(category).Owner());
        engine_.StepSeconds(0.7);
    }

    // Compares pixels, not paths, so two files with the same content count as equal. The sizes are
    // compared first because the loop uses one index for both images.
    static bool ShowsPicture(const engine::SpriteRenderer& renderer, const std::string& path) {
        const auto& texture = renderer.GetSprite().GetTexture();
        if (!texture) return false;
        auto picture = engine::Engine::Current().FindService<engine::Resources>()->Picture(path);
        const engine::Image& a = texture->GetImage();
        if (a.width != picture->width || a.height != picture->height) return false;
        for (size_t i = 0; i < a.pixels.size(); ++i) {
            const engine::Rgba8 p = a.pixels[i], q = picture->pixels[i];
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
        }
        return true;
    }
    // Samples the centre pixel alone and calls it grey when its three channels are equal. A white
    // or black centre would pass too, so this suits stickers with a coloured middle. The slot must
    // already have a texture.
    static bool IsGrey(const RewardSticker& slot) {
        const auto& texture = slot.renderingSticker->_sprite->GetSprite().GetTexture();
        const engine::Rgba8 p = texture->GetPixel(texture->Width() / 2, texture->Height() / 2);
        return p.r == p.g && p.g == p.b;
    }
    const engine::SpriteRenderer& Frame(int slot) { return *Slot(slot).renderingBox->_sprite; }
    std::vector<int> Checked() { return Saved()["listStickerChecked"].get<std::vector<int>>(); }

    /// A scrolling bar built from the book's set template, level with the screen's middle,
    /// showing the table stickers.
    RewardStickerbar& ScrollingBar(float gapX) {
        engine::Object& object = engine_->CreateObject("ScrollingBar");
        auto& bar = object.AddComponent<RewardStickerbar>();
        bar.isScrollable = true;
        bar.gapX = gapX;
        // The settings, the set and its slots must be in place before the first step below runs
        // the bar.
        bar.setTemplate = reward_templates::kStickerSet;
        engine::Object* set = engine_->Instantiate(reward_templates::kStickerSet, &object);
        bar.objSet = set;
        // Keeps the children's order, so index i in the bar is child i of the set.
        for (int i = 0; i < set->ChildCount(); ++i) bar.stickers.emplace_back(set->Child(i)->GetComponent<RewardSticker>());
        engine_.Step();
        bar.Init({});
        for (const auto& slot : bar.stickers) slot->SetSprite(0, false);
        engine_.Step();
        return bar;
    }
    // Entry 1 is the twin in the middle set, between those of sets -1 and 1. Take the reference
    // before dragging: after a wrap the list is in set order again, and a second call would give a
    // different slot.
    static RewardSticker& Middle(RewardStickerbar& bar, int index) { return *bar.GetStickers(index)[1]; }
};

TEST_F(StickerBarTest, FirstShowingMarksNewStickersSeenOnceAndGreysTheOthers) {
    Own({13, 14});
    OpenAndSettle();
    Tap(Ui().btnOpen->Owner());
    engine_.StepSeconds(1.3);
    // Drops the sounds of opening the menu, so the counts below belong to the category tap.
    sounds_->Clear();
    Tap(Pictogram(2).Owner());
    EXPECT_EQ(sounds_->Count("reward_particle_01"), 2);
    const std::vector<int> checked = Checked();
    EXPECT_NE(std::find(checked.begin(), checked.end(), 13), checked.end());
    EXPECT_NE(std::find(checked.begin(), checked.end(), 14), checked.end());
    ASSERT_EQ(ObjectsNamed("reward_particle_new"), 2);
    // Sticker 13 is 2 * 6 + 1, so it sits in slot 1.
    engine::Object* particle = Slot(1).Owner().Find("reward_particle_new");
    ASSERT_NE(particle, nullptr) << "the particle rides on its slot";
    engine_.StepSeconds(0.5);
    EXPECT_NEAR(particle->Position().y, Slot(1).Owner().Position().y, 1e-4f);
    // The open height is measured up from the lower screen edge, which lies at -Half().y.
    EXPECT_NEAR(Bar().Owner().Position().y, RewardStickerbar::kOpenY - Half().y, 1e-3f);
    // Slot 0 is in colour although Own() was given just the stickers of slots 1 and 2; it also
    // gets no particle, as the count of two shows.
    EXPECT_FALSE(IsGrey(Slot(0)));
    EXPECT_FALSE(IsGrey(Slot(2)));
    for (int i = 3; i < 6; ++i) EXPECT_TRUE(IsGrey(Slot(i))) << i;

    SwitchTo(0);
    // Cleared after category 0 has been shown, since its own new stickers could sound as well.
    sounds_->Clear();
    SwitchTo(2);
    EXPECT_EQ(sounds_->Count("reward_particle_01"), 0) << "a second showing marks nothing";
    EXPECT_EQ(Checked().size(), checked.size());
}

TEST_F(StickerBarTest, TapOnAnOwnedStickerPlacesItSavesItAndLightsItsFrame) {
    Own({20});
    ShowCategory(3);
    sounds_->Clear();
    Tap(Slot(2).Owner());
    for (const char* key : {"reward_particle_02", "reward_stick_02", "reward_stick_select"})
        EXPECT_EQ(sounds_->Count(key), 1) << key;
    EXPECT_EQ(ObjectsNamed("reward_particle_03"), 1);
    RewardObject& bed = *Bar().rewardObjects[3];
    EXPECT_TRUE(ShowsPicture(*bed.spriteRenderer, "05_reward/source/reward/reward_a_object_bed_pink"));
    EXPECT_TRUE(bed.seqScaling.IsActive()) << "the bed squashes";
    // The save holds the slot number within the category, 2, not the sticker id 20.
    EXPECT_EQ(Saved()["stickersInUse"][3], 2);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(ShowsPicture(Frame(i), i == 2 ? RewardSticker::kBoxOnPath : RewardSticker::kBoxOffPath)) << i;
    engine_.StepSeconds(0.6);
    EXPECT_NEAR(bed.Owner().LocalScale().y, 1, 1e-4f);
}

TEST_F(StickerBarTest, TapOnAGreyStickerOnlyWobblesIt) {
    ShowCategory(3);
    // Taken after the category is shown, because a first showing can itself add to the checked
    // stickers in the save.
    const nlohmann::json before = Saved();
    sounds_->Clear();
    Tap(Slot(4).Owner());
    // The total matters as much as the two names: it rules out any placement sound.
    EXPECT_EQ(sounds_->keys.size(), 2u);
    EXPECT_EQ(sounds_->Count("reward_stick_none"), 1);
    EXPECT_EQ(sounds_->Count("reward_stick_select"), 1);
    engine::Object& picture = Slot(4).renderingSticker->Owner();
    engine_.StepSeconds(0.1);
    // Looks at the tilt in mid-wobble; 0.4 s later the picture must be upright again.
    EXPECT_GT(std::abs(picture.LocalEuler().z), 0.5f);
    engine_.StepSeconds(0.4);
    EXPECT_NEAR(picture.LocalEuler().z, 0, 1e-3f);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(ObjectsNamed("reward_particle_03"), 0);
    EXPECT_FALSE(ShowsPicture(Frame(4), RewardSticker::kBoxOnPath));
}

TEST_F(StickerBarTest, AnOverlapDecorationWipesInAndANewPlacementEndsTheRunningOne) {
    Own({13});
    ShowCategory(2);
    // A cast to a reference throws if the floor is of another type, which fails the test here
    // instead of further down.
    auto& floor = dynamic_cast<RewardOverlapObject&>(*Bar().rewardObjects[2]);
    ASSERT_TRUE(floor.spriteDirty->Owner().ActiveSelf()) << "dirty until a floor sticker is placed";
    Tap(Slot(0).Owner());
    engine_.StepSeconds(0.3);
    EXPECT_TRUE(floor.mask->Owner().ActiveSelf());
    EXPECT_TRUE(floor.spriteNew->Owner().ActiveSelf());
    EXPECT_GT(floor.mask->Owner().LocalScale().x, 0.5f);
    // While the mask grows, the old picture is hidden inside it and stays visible around it.
    EXPECT_EQ(floor.spriteRenderer->GetMaskInteraction(), engine::MaskInteraction::VisibleOutsideMask);

    // Tapped 0.3 s into the first wipe. The mask was above half scale just before, so a value
    // below 0.5 afterwards shows that the wipe restarted instead of carrying on.
    Tap(Slot(1).Owner());
    EXPECT_TRUE(ShowsPicture(*floor.spriteNew, "05_reward/source/reward/reward_a_object_floor_check"));
    EXPECT_FALSE(floor.spriteDirty->Owner().ActiveSelf()) << "the first change ended at once";
    EXPECT_LT(floor.mask->Owner().LocalScale().x, 0.5f) << "the new wipe starts from nothing";
    engine_.StepSeconds(1.1);
    EXPECT_TRUE(ShowsPicture(*floor.spriteRenderer, "05_reward/source/reward/reward_a_object_floor_check"));
    EXPECT_EQ(floor.spriteRenderer->GetMaskInteraction(), engine::MaskInteraction::None);
    EXPECT_FALSE(floor.mask->Owner().ActiveSelf());
    EXPECT_FALSE(floor.spriteNew->Owner().ActiveSelf());

    Open();  // the next visit shows the placement at once, without the dirt
    // Fetched again because reopening the book may leave the earlier reference behind.
    auto& again = dynamic_cast<RewardOverlapObject&>(*Bar().rewardObjects[2]);
    EXPECT_FALSE(again.spriteDirty->Owner().ActiveSelf());
    EXPECT_TRUE(ShowsPicture(*again.spriteRenderer, "05_reward/source/reward/reward_a_object_floor_check"));
    EXPECT_TRUE(Bar().rewardObjects[1]->Owner().Find("dirty")->ActiveSelf()) << "the wall is still dirty";
}

TEST_F(StickerBarTest, ABarThatDoesNotScrollIsCentredAndStandsStillWhenDragged) {
    ShowCategory(0);
    ASSERT_FALSE(Bar().isScrollable);
    // The slots are spread evenly around x = 0, so the first and last mirror each other: with a
    // gap of 2 they would stand at -5 and 5.
    EXPECT_NEAR(Slot(0).Owner().Position().x, -Slot(5).Owner().Position().x, 1e-4f);
    EXPECT_NEAR(Slot(1).Owner().Position().x - Slot(0).Owner().Position().x, Bar().gapX, 1e-4f);
    const engine::Vec3 before = Slot(2).Owner().Position();
    Script().Drag(before.XY(), {before.XY() + engine::Vec2{3, 0}}, 20);
    // The first check falls in the middle of the drag and the second after the lift, so neither
    // the movement nor the release may shift the bar.
    engine_.Step(10);
    EXPECT_NEAR(Slot(2).Owner().Position().x, before.x, 1e-3f);
    engine_.Step(15);
    EXPECT_NEAR(Slot(2).Owner().Position().x, before.x, 1e-3f);
    EXPECT_FLOAT_EQ(Bar().offset, 0);
}

TEST_F(StickerBarTest, ScrollingBarKeepsTheHeldSlotUnderTheFingerAndCountsTheLiftAsATap) {
    Own({2});
    OpenAndSettle();
    RewardStickerbar& bar = ScrollingBar(2.6f);
    RewardSticker& slot = Middle(bar, 2);
    const engine::Vec2 start = slot.Owner().Position().XY();
    // The bar moves as far as the finger does, so the finger is still on the slot at the lift and
    // sticker 2 is placed.
    Script().Drag(start, {start + engine::Vec2{2, 0}}, 20);
    engine_.Step(21);
    EXPECT_NEAR(slot.Owner().Position().x, start.x + 2, 0.05f);
    EXPECT_NEAR(bar.offset, 2, 0.05f);
    engine_.Step(3);
    EXPECT_EQ(Saved()["stickersInUse"][0], 2);
}

TEST_F(StickerBarTest, ScrollingBarSlidingOffTheSlotCancelsTheTap) {
    Own({2});
    OpenAndSettle();
    RewardStickerbar& bar = ScrollingBar(2.6f);
    RewardSticker& slot = Middle(bar, 2);
    const engine::Vec3 home = slot.Owner().Position();
    sounds_->Clear();
    // The bar follows sideways movement alone, so dragging 1.5 units up takes the finger off the
    // slot while the slot stays where it was.
    Script().Drag(home.XY(), {home.XY() + engine::Vec2{0, 1.5f}}, 15);
    engine_.Step(20);
    EXPECT_EQ(Saved()["stickersInUse"][0], -1);
    // This sound comes with the press, so it is heard even though the tap is cancelled and the
    // saved value stays at -1, nothing placed.
    EXPECT_EQ(sounds_->Count("reward_stick_select"), 1);
    EXPECT_EQ(sounds_->Count("reward_particle_04"), 0);
    EXPECT_NEAR(slot.Owner().Position().y, home.y, 1e-3f);
}

TEST_F(StickerBarTest, ScrollingBarWrapsTheHeldSlotIntoTheLeftSetPastTheEdge) {
    Own({4});
    OpenAndSettle();
    RewardStickerbar& bar = ScrollingBar(2.6f);
    RewardSticker& slot = Middle(bar, 4);
    RewardSticker& leftTwin = *bar.GetStickers(4)[0];
    const float w = Half().x;
    const engine::Vec2 start = slot.Owner().Position().XY();
    // Half a unit more than half the screen. On a screen 12.8 wide that is 6.9, past the wrap
    // limit of 6.4.
    const float drag = w + 0.5f;
    Script().Drag(start, {start - engine::Vec2{drag, 0}}, 30);
    engine_.Step(31);
    // The held slot and its left twin trade sets. Moving the sets right by 6 * 2.6 = 15.6 turns
    // the offset of -6.9 into 8.7, and sitting one set further left cancels that jump, so the slot
    // does not move on screen.
    EXPECT_EQ(slot.parent, -1);
    EXPECT_EQ(slot.Owner().Parent(), bar.GetCopy(-1));
    EXPECT_EQ(leftTwin.parent, 0);
    EXPECT_EQ(leftTwin.Owner().Parent(), bar.objSet.Get());
    EXPECT_NEAR(bar.offset, -drag + bar.gapX * 6, 0.05f) << "the sets jumped right by one set width";
    EXPECT_NEAR(slot.Owner().Position().x, start.x - drag, 0.05f) << "still under the finger";
    engine_.Step(3);
    EXPECT_EQ(Saved()["stickersInUse"][0], 4);
}

// One direction of the narrow-set test; the name becomes the end of the test's name.
struct NarrowWrapCase {
    const char* name;
    int index;
    float firstDrag;  // wraps into the outer set
    float secondDrag;  // would wrap again: there is no set beyond
    int outerParent;
};

class NarrowSetTest : public StickerBarTest, public ::testing::WithParamInterface<NarrowWrapCase> {};

TEST_P(NarrowSetTest, AnOuterSlotWithoutATwinKeepsItsSetAndTheOffsetStopsAtTheEdge) {
    const NarrowWrapCase& c = GetParam();
    OpenAndSettle();
    RewardStickerbar& bar = ScrollingBar(1.5f);  // a set of 9 units on a screen of 12.8
    const float w = Half().x;
    RewardSticker& slot = Middle(bar, c.index);
    // Calls the bar directly, without a finger. For the left case, -6.5 passes the limit of -6.4,
    // the slot moves to set -1 and the offset becomes -6.5 + 9 = 2.5.
    bar.AddOffSet(c.firstDrag, slot);
    ASSERT_EQ(slot.parent, c.outerParent);
    // From 2.5 another -9 would give -6.5, past the limit again. Set -1 is the outermost, so the
    // slot stays in it and the offset is held at -6.4. The right case mirrors this with the signs
    // turned.
    bar.AddOffSet(c.secondDrag, slot);
    EXPECT_EQ(slot.parent, c.outerParent);
    EXPECT_EQ(slot.Owner().Parent(), bar.GetCopy(c.outerParent));
    EXPECT_FLOAT_EQ(bar.offset, c.outerParent < 0 ? -w : w);
    // Each set must still hold one of the twins; a refused wrap must not leave two in the same
    // set.
    std::vector<int> parents;
    for (RewardSticker* twin : bar.GetStickers(c.index)) parents.push_back(twin->parent);
    EXPECT_EQ(parents, (std::vector<int>{-1, 0, 1}));
}

// The generated names may hold just letters, digits and underscores, so the case names must keep
// to those.
INSTANTIATE_TEST_SUITE_P(Wraps, NarrowSetTest,
                         ::testing::Values(NarrowWrapCase{"Left", 5, -6.5f, -9.0f, -1},
                                           NarrowWrapCase{"Right", 0, 6.5f, 9.0f, 1}),
                         [](const ::testing::TestParamInfo<NarrowWrapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace lumeko::testing
