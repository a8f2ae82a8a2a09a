/*
 * Plays the two tweens of StickerGettingPanel on a hand-built object tree and checks poses at
 * points along their timelines. ShowBox dims the background and raises the box; OpenBox, run after
 * it, opens the box, shows the sticker, flies it to the button's place and clears the rest away.
 * Times are measured from the call, with RunUntil stopping once each change appears.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/sound/sound_manager.h"
#include "game/core/rendering_object.h"
#include "game/core/small_effects.h"
#include "game/house/sticker_getting_panel.h"
#include "tests/game/house/room_hub_fixture.h"

namespace lumeko::testing {
namespace {

class PanelTest : public RoomHubTest {
protected:
    // The panel's fields are filled by hand, so the objects must exist before a tween runs. The
    // sticker and the effects start switched off, since the tests look for the moment they come
    // on. The mask and the button are roots of their own and stay active when the panel's root is
    // switched off at the end.
    PanelTest() {
        SoundManager::Instance().LoadAndInitSoundSourceData();
        engine::Object& root = engine_->CreateObject("panel");
        panel_ = &root.AddComponent<StickerGettingPanel>();
        panel_->spriteBackGround = &root.CreateChild("dim").AddComponent<engine::SpriteRenderer>();
        panel_->spriteBackGround->SetColor({0, 0, 0, 0});
        engine::Object& box = root.CreateChild("box");
        box.AddComponent<engine::SkeletonAnimation>().SetDataPath(
            "03_contents/source/common/contents_reward_box_SkeletonData");
        panel_->renderingBox = &box.AddComponent<RenderingObject>();
        engine::Object& sticker = box.CreateChild("sticker");
        panel_->spriteSticker = &sticker.AddComponent<engine::SpriteRenderer>();
        sticker.SetActive(false);
        panel_->objParticleStickerGet = &box.CreateChild("get");
        panel_->objParticleStickerGet->SetActive(false);
        engine::Object& tail = root.CreateChild("tail");
        panel_->tailEffect = &tail.AddComponent<TailEffect>();
        tail.SetActive(false);
        panel_->objParticleStickerFinish = &root.CreateChild("finish");
        panel_->objParticleStickerFinish->SetActive(false);
        panel_->trMask = &engine_->CreateObject("mask");
        button_ = &engine_->CreateObject("stickerBook");
        button_->SetPosition({5.7f, 2.9f, 0});
        panel_->trBtnReward = button_;
        root.SetActive(false);
        engine_.Step();
    }

    engine::Object& Box() { return panel_->renderingBox->Owner(); }
    engine::Object& Sticker() { return panel_->spriteSticker->Owner(); }
    float Dim() { return panel_->spriteBackGround->GetColor().a; }

    StickerGettingPanel* panel_ = nullptr;
    engine::Object* button_ = nullptr;
};

TEST_F(PanelTest, ShowBoxRaisesTheBoxAndDimsInSixTenths) {
    engine::Tween show = panel_->ShowBox();
    EXPECT_EQ(panel_->trMask->Position(), (engine::Vec3{0, 100, 0})) << "the mask moves at the call";
    EXPECT_NEAR(show.Duration(), StickerGettingPanel::kShowSeconds, 1e-4f);
    Run(0.05);
    EXPECT_TRUE(panel_->Owner().ActiveSelf());
    EXPECT_TRUE(WasHeard("contents_reward_get"));
    EXPECT_EQ(panel_->renderingBox->GetAnimationName(), "idle_01");
    // Just after the start the box is still more than 8 units below its place; the next wait
    // brings the total to 0.65 s, past the end of the 0.6 s rise.
    EXPECT_LT(Box().LocalPosition().y, -8);
    Run(0.6);
    EXPECT_NEAR(Box().LocalPosition().y, 0, 1e-4f);
    EXPECT_NEAR(Dim(), 0.3f, 1e-4f);
}

TEST_F(PanelTest, OpenBoxPopsTheStickerOutAndFliesItToWhereTheButtonWasAtTheCall) {
    (void)panel_->ShowBox();
    Run(0.65);
    engine::Tween open = panel_->OpenBox(7);
    EXPECT_NEAR(open.Duration(), StickerGettingPanel::kOpenSeconds, 1e-4f);
    ASSERT_TRUE(panel_->spriteSticker->GetSprite().Valid()) << "the picture of sticker 7";
    // No time has passed since OpenBox, so this is still the position at the call. Moving the
    // button next gives the sticker's landing and the burst different expected places: (5.7, 2.9)
    // and (-3, 1).
    const engine::Vec3 target = button_->Position();
    button_->SetPosition({-3, 1, 0});  // the button moves after the call
    const double start = Now();
    ASSERT_TRUE(RunUntil([&] { return panel_->renderingBox->GetAnimationName() == "open"; }, 1));
    EXPECT_NEAR(Now() - start, 0.25, 0.03);
    EXPECT_TRUE(panel_->objParticleStickerGet->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return Sticker().ActiveSelf(); }, 1));
    EXPECT_NEAR(Now() - start, 0.65, 0.03);
    EXPECT_LT(Sticker().LocalScale().x, 0.1f);
    Run(0.05);
    // The box is down at y = -10 by the landing; a sticker still parented to it would be carried
    // along.
    EXPECT_EQ(Sticker().Parent(), nullptr) << "no longer follows the box";
    Run(0.9);
    EXPECT_NEAR(Sticker().LocalScale().x, 1, 1e-3f);
    EXPECT_FALSE(panel_->tailEffect->Owner().ActiveSelf()) << "the sticker waits in view for 2 s";
    ASSERT_TRUE(RunUntil([&] { return panel_->tailEffect->Owner().ActiveSelf(); }, 2));
    // 0.65 s when the sticker appears plus 2 s in view; the flight then takes 0.8 s, up to 3.45 s.
    EXPECT_NEAR(Now() - start, 2.65, 0.03);
    EXPECT_EQ(panel_->renderingBox->GetAnimationName(), "idle_02");
    ASSERT_TRUE(RunUntil([&] { return panel_->objParticleStickerFinish->ActiveSelf(); }, 1));
    EXPECT_NEAR(Now() - start, 3.45, 0.03);
    EXPECT_NEAR(engine::Distance(Sticker().Position(), target), 0, 1e-3f) << "landed where the button was";
    EXPECT_NEAR(Sticker().LocalScale().x, 0.2f, 1e-3f);
    EXPECT_FALSE(Sticker().ActiveSelf());
    EXPECT_FALSE(panel_->tailEffect->Owner().ActiveSelf());
    EXPECT_NEAR(engine::Distance(panel_->objParticleStickerFinish->Position(), button_->Position()), 0, 1e-4f)
        << "the landing burst is where the button is now";
    EXPECT_NEAR(Box().Position().y, -10, 1e-3f);
    // 3.45 s plus 0.82 s: the dim has to be gone by about 4.27 s after the call.
    Run(0.82);
    EXPECT_NEAR(Dim(), 0, 1e-4f);
}

}  // namespace
}  // namespace lumeko::testing
