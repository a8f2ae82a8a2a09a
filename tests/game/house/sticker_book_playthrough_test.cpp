#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/resolution/camera_auto_fit.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_object.h"
#include "game/core/scene_mng.h"
#include "tests/game/house/sticker_book_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {
namespace {

/// The house hub's sticker-book button as the hub wires it: a tap loads the book forward.
class StandInStickerBookButton : public CommonControlObject {
public:
    void OnReleasedAdditional() override {
        if (userInput && userInput->IsEnter) CommonOwn::LoadScene(RewardScene::kSceneName, false);
    }
};

void BuildStandInHouseHub(engine::Scene& scene) {
    scene.CreateObject("SceneMNG").AddComponent<SceneMNG>().bgmKey = "bgm_contents";
    engine::Object& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<Norvu::Module::Resolution::CameraAutoAspect>();
    engine::Object& button = scene.CreateObject("btnStickerBook");
    button.SetPosition({4.5f, -2.4f, 0});
    button.AddComponent<engine::BoxCollider2D>().SetSize({1.5f, 1.5f});
    button.AddComponent<Norvu::Module::Input::UserInput>().useClick = true;
    button.AddComponent<StandInStickerBookButton>();
}

class StickerBookPlaythrough : public StickerBookTest {
protected:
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
    engine_->RegisterScene("contents_select", BuildStandInHouseHub);
    engine_.LoadNow("contents_select");
    engine_.Step();  // the hub's start: touch blocked until its fade-in has ended
    DataMNG::STAGE_FROM = -2;
    ChildPlayer child(engine_);
    ASSERT_TRUE(child.Tap(*engine_->Find("btnStickerBook")));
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
    child.Hold(1);
    (void)child.PressAt(UnderInterface("btnBack"));  // an interface button: no scene object is pressed
    child.Release();
    ASSERT_TRUE(child.WaitUntil([&] { return engine_->ActiveSceneName() == "contents_select"; }));

    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["stickersInUse"][5], 0);
    EXPECT_EQ(saved["stickerSceneTutorial"], false);
    EXPECT_EQ(saved["stickerGetTutorial"], false);
    const std::vector<std::string> events = AnalyticsNames();
    EXPECT_NE(std::find(events.begin(), events.end(), "contents_playtime_stickerbook"), events.end());

    // A later visit shows the window sticker placed, without any tutorial.
    ASSERT_TRUE(child.Tap(*engine_->Find("btnStickerBook")));
    ASSERT_TRUE(child.WaitUntil([&] { return engine_->ActiveSceneName() == RewardScene::kSceneName; }));
    engine_.Step();
    EXPECT_FALSE(RewardScene::TUTORIAL);
    EXPECT_FALSE(Ui().mask->ActiveSelf());
}

}  // namespace
}  // namespace lumeko::testing
