/*
 * Checks which renderers a camera draws and in what order, by collecting them without drawing and
 * comparing object names. SetUp installs a headless render system and one camera, Add creates a
 * sprite with a given layer and order, and Order returns the names from first drawn to last.
 * Further tests cover the order of cameras and the sorting layers that are registered by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

class DrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RenderSettings settings;
        settings.mode = engine::RenderMode::Headless;
        engine::RenderSystem::Install(*engine_, settings);
        camera_ = &engine_->CreateObject("camera").AddComponent<engine::Camera>();
    }

    // Without a parent the object is created at the top level. Creation order matters here, as it
    // decides the sibling order used for ties.
    engine::SpriteRenderer& Add(const std::string& name, int layer, int order, engine::Object* parent = nullptr) {
        engine::Object& o = parent ? parent->CreateChild(name) : engine_->CreateObject(name);
        auto& r = o.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(texture_));
        r.SetSortingLayer(layer);
        r.SetSortingOrder(order);
        return r;
    }

    std::vector<std::string> Order() {
        std::vector<engine::Renderer*> renderers;
        engine::CollectDrawOrder(*engine_, *camera_, renderers);
        std::vector<std::string> names;
        for (auto* r : renderers) names.push_back(r->Owner().Name());
        return names;
    }

    TestEngine engine_;
    // Points to a component that belongs to the engine's object, so it is valid only while engine_
    // lives.
    engine::Camera* camera_ = nullptr;
    std::shared_ptr<engine::Texture> texture_ = std::make_shared<engine::Texture>(10, 10);
};

using Names = std::vector<std::string>;

TEST_F(DrawOrderTest, LayerThenOrderThenHierarchy) {
    auto& a = Add("a", 0, 0);
    Add("a.child", 0, 0, &a.Owner());
    Add("a.childBehind", 0, -1, &a.Owner());
    auto& b = Add("b", 0, 0);
    Add("front", 2, -100);
    Add("high", 0, 7);
    Add("back", -1, 50);
    // The layer decides first, so front comes last despite its order of -100. Within layer 0 the
    // order decides: -1, then the zeros, then 7. Equal values follow the hierarchy, with a parent
    // before its child and a's subtree before b.
    EXPECT_EQ(Order(), (Names{"back", "a.childBehind", "a", "a.child", "b", "high", "front"}));

    // Moves b ahead of a and a.child, but a.childBehind stays in front of it because its order of
    // -1 counts before the hierarchy.
    b.Owner().SetAsFirstSibling();
    EXPECT_EQ(Order(), (Names{"back", "a.childBehind", "b", "a", "a.child", "high", "front"})) << "sibling moved";
}

TEST_F(DrawOrderTest, ExcludesWhatIsNotDrawn) {
    Add("shown", 0, 0);
    Add("disabled", 0, 0).SetEnabled(false);
    Add("hidden", 0, 0).SetVisible(false);
    auto& parent = Add("inactiveParent", 0, 0);
    // Enabled and active itself; it is left out because its parent is switched off.
    Add("underInactive", 0, 0, &parent.Owner());
    parent.Owner().SetActive(false);
    Add("culledLayer", 0, 0).Owner().SetLayer(3);
    // The view reaches 6.4 units to each side, so x = 20 is outside it.
    Add("offScreen", 0, 0).Owner().SetPosition({20, 0, 0});
    engine_->Destroy(&Add("destroyed", 0, 0).Owner());
    // Removes layer 3 alone from the mask, which is the layer given to culledLayer above.
    camera_->SetCullingMask(~(1u << 3));
    EXPECT_EQ(Order(), (Names{"shown"}));

    // With the camera moved, shown falls outside the view and offScreen comes in, while the other
    // exclusions still hold.
    camera_->Owner().SetPosition({20, 0, 0});
    EXPECT_EQ(Order(), (Names{"offScreen"})) << "bounds follow the camera";
}

TEST_F(DrawOrderTest, CamerasByDepth) {
    engine::Object& second = engine_->CreateObject("second");
    auto& early = second.AddComponent<engine::Camera>();
    early.SetDepth(-1);
    auto& late = engine_->CreateObject("third").AddComponent<engine::Camera>();
    late.SetDepth(3);
    engine_->CreateObject("off").AddComponent<engine::Camera>().SetEnabled(false);
    std::vector<engine::Camera*> cameras;
    engine::CollectCameras(*engine_, cameras);
    // The fixture's camera was created first yet comes second, so depth decides and its default
    // lies between -1 and 3. The disabled camera is missing.
    EXPECT_EQ(cameras, (std::vector<engine::Camera*>{&early, camera_, &late}));
}

TEST_F(DrawOrderTest, NamedSortingLayers) {
    engine::RegisterSortingLayer("DrawOrderTest.Front", 5);
    auto& r = Add("r", 0, 0);
    r.SetSortingLayerName("DrawOrderTest.Front");
    EXPECT_EQ(r.SortingLayer(), 5);
    r.SetSortingLayerName("Default");
    EXPECT_EQ(r.SortingLayer(), 0);
    engine::RegisterSortingLayer("DrawOrderTest.Front", 6);
    EXPECT_EQ(engine::FindSortingLayer("DrawOrderTest.Front"), 6) << "re-registering moves the layer";

    LogCapture log;
    // A layer other than 0 and 6, so a fallback to the default or to the registered layer would
    // show.
    r.SetSortingLayer(2);
    r.SetSortingLayerName("DrawOrderTest.Missing");
    r.SetSortingLayerName("DrawOrderTest.Missing");
    EXPECT_EQ(r.SortingLayer(), 2) << "unknown name keeps the layer";
    // Two failed lookups of the same name give one line. The capture starts just above, so earlier
    // messages do not count.
    EXPECT_EQ(log.Lines().size(), 1u) << "logged once";
    EXPECT_TRUE(log.Contains("DrawOrderTest.Missing"));
}

}  // namespace
}  // namespace lumeko::testing
