/*
 * Plays the tray demo from a refused drop to the empty tray. A ChildPlayer drags foods onto two
 * targets, one of which takes even indexes only, and the tray's count, the foods' parents and the
 * log show whether each drop was taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/fridge_stickerbar.h"
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"
#include "tools/dev_scenes/tray_demo.h"

namespace lumeko::testing {
namespace {

TEST(TrayDemo, OddFoodsComeBackFromTheEvensTargetAndEveryFoodEmptiesTheTray) {
    TestEngine engine;
    engine->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
    tools::RegisterDevTrayScene(*engine);
    engine.LoadNow("dev_tray");
    engine.Step();
    // Switched off here so that the wait for touch at the end cannot be met by the starting state
    // alone.
    Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false);
    ChildPlayer child(engine);
    auto& tray = *engine->FindFirst<FridgeStickerbar>();
    engine::Object& evens = *engine->Find("evens_only");
    engine::Object& any = *engine->Find("any_food");
    // Waits until a food with this index is less than 2.3 from y = 0, where the child can reach
    // it. The result is null if the wait ends without one, so callers check it.
    const auto inView = [&](int index) {
        FridgeFood* found = nullptr;
        child.WaitUntil([&] {
            for (int i = 0; i < tray.Count(); ++i)
                if (FridgeFood* food = tray.Food(i);
                    food->index == index && std::abs(food->Owner().Position().y) < 2.3f)
                    found = food;
            return found != nullptr;
        });
        return found;
    };
    FridgeFood* odd = inView(1);
    ASSERT_NE(odd, nullptr);
    ASSERT_TRUE(child.DragOnto(odd->Owner(), evens));
    ASSERT_TRUE(child.WaitUntil([&] { return !odd->ReturnSequence().IsActive(); }));
    EXPECT_EQ(tray.Count(), 10) << "refused";
    LogCapture log;
    for (int index : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(index);
        FridgeFood* food = inView(index);
        ASSERT_NE(food, nullptr);
        ASSERT_TRUE(child.DragOnto(food->Owner(), index % 2 == 0 ? evens : any));
        // Each food taken lowers the count by two: 8 after index 0, 6 after 1, 4 after 2. Once
        // isLessThenThree is set, the count is no longer waited for.
        ASSERT_TRUE(child.WaitUntil([&] { return tray.Count() == 8 - 2 * index || tray.isLessThenThree; }));
        EXPECT_EQ(food->Owner().Parent(), index % 2 == 0 ? &evens : &any);
    }
    ASSERT_TRUE(child.WaitUntil([&] { return tray.HandedOver(); }));
    EXPECT_TRUE(log.Contains("RemoveRedundant")) << "it settled on the last three";
    EXPECT_TRUE(log.Contains("tray demo: the tray is empty"));
    EXPECT_GT(engine->Time().Time(), 5.0) << engine->Time().Time();
    EXPECT_TRUE(child.WaitForTouch()) << "the demo hands the screen back";
}

}  // namespace
}  // namespace lumeko::testing
