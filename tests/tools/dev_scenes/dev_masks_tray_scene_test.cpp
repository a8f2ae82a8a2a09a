/*
 * Runs the dev_masks scene without the offscreen renderer and drags one food from the sticker bar
 * onto the any_food object through a ChildPlayer. The drop counts as a success when the tray's
 * count reaches eight and the food's parent has become the target.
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
#include "tools/dev_scenes/dev_masks_scene.h"

namespace lumeko::testing {
namespace {

// The tray shares the screen with the masks' own mouse handling and must still take a drag.
TEST(DevMasksTray, AFoodPulledFromTheTrayLandsOnTheTargetItIsDroppedOn) {
    TestEngine engine;
    engine->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
    tools::RegisterDevMasksScene(*engine);
    engine.LoadNow("dev_masks");
    engine.Step();
    Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false);
    ChildPlayer child(engine);
    ASSERT_NE(engine->FindFirst<FridgeStickerbar>(), nullptr);
    auto& tray = *engine->FindFirst<FridgeStickerbar>();
    engine::Object& any = *engine->Find("any_food");
    FridgeFood* food = nullptr;
    // Waits for a food within 2.3 units of the middle height before grabbing. The loop does not
    // break, so the last match in index order is taken.
    ASSERT_TRUE(child.WaitUntil([&] {
        for (int i = 0; i < tray.Count(); ++i)
            if (FridgeFood* f = tray.Food(i); std::abs(f->Owner().Position().y) < 2.3f)
                food = f;
        return food != nullptr;
    }));
    ASSERT_TRUE(child.DragOnto(food->Owner(), any));
    // The count shows that the drop has been handled, so the parent is read after it.
    ASSERT_TRUE(child.WaitUntil([&] { return tray.Count() == 8; }));
    EXPECT_EQ(food->Owner().Parent(), &any);
}

}  // namespace
}  // namespace lumeko::testing
