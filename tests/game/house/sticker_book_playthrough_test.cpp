#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/house/contents_select.h"
#include "game/house/house_hub_scenes.h"
#include "tests/game/house/sticker_book_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {
namespace {

class StickerBookPlaythrough : public StickerBookTest {
protected:
    StickerBookPlaythrough() { RegisterHouseHubScenes(*engine_); }

    /// A tap on an interface button of the active scene once touch is free.
    void TapInterface(ChildPlayer& child, const std::string& name) {
        ASSERT_TRUE(child.WaitForTouch());
        (void)child.PressAt(UnderInterface(name));  // an interface button: no scene object is pressed
        child.Hold(1);
        child.Release();
    }

    /// The world point under the centre of an interface element of the active scene.
    engine::Vec2 UnderInterface(const std::string& name) {
        engine::Object* object = engine_->Find(name);
        auto* rect = object->GetComponent<engine::RectTransform>();
        auto* canvas = object->GetComponentInParent<engine::Canvas>();
        canvas->ForceUpdate();
        const engine::Rect r = rect->WorldRect();
        const engine::Vec2 screen = canvas->WorldToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0});
        engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(*engine_);
        return camera->ScreenToWorld({screen.x, screen.y, 0}).XY();
    }
};

TEST_F(StickerBookPlaythrough, FromTheHouseHubThroughTheTutorialToAPlacementThatIsSavedAndBack) {
    DataMNG::STAGE_FROM = -2;  // the first arrival, from the home scene
    engine_.LoadNow(ContentsSelect::kSceneName);
    engine_.Step();  // the hub's start: touch blocked until its opening has ended
    ChildPlayer child(engine_);
    TapInterface(child, "ButtonSticker");
    ASSERT_TRUE(child.WaitUntil([&] { return engine_->ActiveSceneName() == RewardScene::kSceneName; }));
    engine_.Step();
    EXPECT_EQ(DataMNG::STAGE_FROM, 100);
    ASSERT_TRUE(RewardScene::TUTORIAL) << "the first visit";

    ASSERT_TRUE(child.Tap(Ui().btnOpen->Owner()));
    ASSERT_TRUE(child.WaitUntil([&] { return Ui()._state == 1 && !Blocked(); }));
    ASSERT_TRUE(child.Tap(Pictogram(2).Owner()));
    EXPECT_EQ(Ui()._state, 1) << "the tutorial wants the window";
    ASSERT_TRUE(child.Tap(Pictogram(5).Owner()));
    ASSERT_TRUE(child.WaitUntil([&] { return Ui()._state == 2 && !Blocked(); }));
    ASSERT_TRUE(child.Tap(Slot(0).Owner()));
    EXPECT_FALSE(RewardScene::TUTORIAL);
    EXPECT_FALSE(Ui().mask->ActiveSelf());

    ASSERT_TRUE(child.Tap(Ui().btnClose->Owner()));
    ASSERT_TRUE(child.WaitUntil([&] { return Ui()._state == 0 && !Blocked(); }));
    TapInterface(child, "btnBack");
    ASSERT_TRUE(child.WaitUntil([&] { return engine_->ActiveSceneName() == ContentsSelect::kSceneName; }));

    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["stickersInUse"][5], 0);
    EXPECT_EQ(saved["stickerSceneTutorial"], false);
    EXPECT_EQ(saved["stickerGetTutorial"], false);
    const std::vector<std::string> events = AnalyticsNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "contents_playtime_stickerbook"), events.end());

    // A later visit shows the window sticker placed, without any tutorial.
    engine_.Step();
    TapInterface(child, "ButtonSticker");
    ASSERT_TRUE(child.WaitUntil([&] { return engine_->ActiveSceneName() == RewardScene::kSceneName; }));
    engine_.Step();
    EXPECT_FALSE(RewardScene::TUTORIAL);
    EXPECT_FALSE(Ui().mask->ActiveSelf());
}

}  // namespace
}  // namespace lumeko::testing
