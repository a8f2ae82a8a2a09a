/*
 * Renders the popup sample scene before and after its settings popup opens and compares single
 * pixels of the two pictures. A corner pixel has to become darker, which shows the dim, while a
 * pixel just inside the popup has to keep the frame's own colour, which shows that the popup is
 * drawn above the dim.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/image.h"
#include "engine/ui/canvas.h"
#include "shell/popup/popup_kind_templates.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/sample_scene.h"
#include "shell/popup/setting.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Popup::PopupManager;
using Norvu::Module::Popup::SampleScene;
using Norvu::Module::Popup::Setting;

// Sum of the three colour channels, from 0 to 765; alpha is left out.
int Brightness(engine::Rgba8 p) { return p.r + p.g + p.b; }

TEST_F(DevSceneTest, PopupSampleShowsASettingsPopupOverTheDimmedScene) {
    Load(
        [](engine::Engine& engine) {
            Norvu::Module::Popup::RegisterPopupKindTemplates(engine);
            Norvu::Module::Popup::RegisterPopupSampleScene(engine);
        },
        SampleScene::kSceneName);
    engine_.Step(2);
    engine::Image before;
    ASSERT_TRUE(render_->ReadPixels(before));

    auto* sample = engine_->Find("SampleScene")->GetComponent<SampleScene>();
    sample->isAutoHideTestButton = false;  // the picture shows the buttons under the dim
    sample->TrackActions()[0]();
    engine_.StepSeconds(0.5);  // past the scale-in
    engine::Image after;
    ASSERT_TRUE(render_->ReadPixels(after));
    // The picture is written to disk only when this variable is set; the pixel checks run either
    // way.
    if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR"))
        EXPECT_TRUE(render_->SaveScreenshot(std::string(dir) + "/popup_sample.png"));

    // Close to the corner and so away from the centred popup, where only the dim can change the
    // pixel.
    const auto corner = [](const engine::Image& image) { return image.At(8, 8); };
    EXPECT_LT(Brightness(corner(after)), Brightness(corner(before)) - 60) << "the dim covers the scene";
    auto* setting = dynamic_cast<Setting*>(PopupManager::Instance().Top());
    ASSERT_NE(setting, nullptr);
    // The frame is centred on the screen: look just inside its top edge, above the buttons.
    const float scale = PopupManager::Instance().PopupCanvas()->ScaleFactor();
    // The declared size is in canvas units; the canvas scale turns it into pixels of the picture.
    const float frameHeight = setting->backgroundImage->Rect()->DeclaredSize().y * scale;
    const int x = after.width / 2;
    // Rows count downwards. For a picture 720 high, a frame 400 high and a scale of 1 this is 360
    // - 200 + 20 = 180, which is 20 pixels below the frame's top edge.
    const int y = static_cast<int>(after.height * 0.5f - frameHeight * 0.5f + 20 * scale);
    ASSERT_GT(y, 0);
    EXPECT_TRUE(Near(after.At(x, y), {255, 249, 234, 255}, 6)) << "the frame's own colour, undimmed";
    while (PopupManager::Instance().ActiveCount() > 0) PopupManager::Instance().DestroyPopup();
}

}  // namespace
}  // namespace lumeko::testing
