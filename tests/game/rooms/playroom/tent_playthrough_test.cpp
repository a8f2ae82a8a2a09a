#include <gtest/gtest.h>

#include <string>

#include "game/core/data_mng.h"
#include "game/core/rendering_object.h"
#include "game/house/room_hubs.h"
#include "tests/game/rooms/playroom/tent_fixture.h"

namespace lumeko::testing {
namespace {

/// The playroom hub and the rug and tent scenes, all real.
class TentPlaythrough : public TentActivityTest {
protected:
    TentPlaythrough() : TentActivityTest(true) {}
    bool InScene(const std::string& name) {
        return child.WaitUntil([this, name] { return engine_->ActiveSceneName() == name; });
    }
};

// From the playroom hub's tent button: the dust swept into the pan, the heart rug laid, the
// tent tied and both door flaps zipped, by touch alone; the hub celebrates the tent, keeps the
// heart rug and saves it.
TEST_F(TentPlaythrough, FromThePlayroomHubsTentButtonThroughBothScenesToTheHubsCelebration) {
    constexpr int kHeart = 1;
    engine_.LoadNow(RugScene::kHubScene);
    KidsContents* hub = engine_->FindFirst<KidsContents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_FALSE(hub->IsDone(1));
    ASSERT_NO_FATAL_FAILURE(tent_play::TapTentButton(child));

    ASSERT_TRUE(InScene(RugScene::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return RugScene::Instance() != nullptr; }));
    ASSERT_TRUE(child.WaitForInput(RugScene::Instance()->brush->Owner()));
    ASSERT_NO_FATAL_FAILURE(tent_play::SweepAll(child));
    ASSERT_TRUE(child.WaitForInput(tent_play::Sticker(kHeart).Owner()));
    ASSERT_NO_FATAL_FAILURE(tent_play::LayRug(child, kHeart));

    ASSERT_TRUE(InScene(TentScene::kSceneName));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    ASSERT_TRUE(child.WaitUntil([] { return TentScene::Instance() != nullptr; }));
    TentScene& tent = *TentScene::Instance();
    ASSERT_TRUE(child.WaitForInput(tent.rope->Owner()));
    EXPECT_EQ(tent.rendererRug->GetSprite(), tent.listSpriteRug[kHeart])
        << "the heart rug lies under the tent";
    ASSERT_NO_FATAL_FAILURE(tent_play::TieRope(child));
    ASSERT_NO_FATAL_FAILURE(tent_play::ZipBoth(child));

    ASSERT_TRUE(InScene(TentScene::kHubScene));
    EXPECT_EQ(DataMNG::STAGE_FROM, TentScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    hub = engine_->FindFirst<KidsContents>();
    ASSERT_NE(hub, nullptr);
    ASSERT_GT(hub->objParticleClears.size(), 1u);
    ASSERT_TRUE(child.WaitUntil([hub] {
        return hub->objParticleClears[1] && hub->objParticleClears[1]->ActiveSelf();
    })) << "the hub celebrates at the tent's button";
    ASSERT_TRUE(child.WaitUntil([this] {
        DataMNG saved;
        return DataMNG::FromJson(device_.Store().GetString(DataMNG::kPreferenceKey), saved) &&
               saved.rugIndexDone == kHeart;
    })) << "the hub's character saves the chosen rug";
    EXPECT_TRUE(hub->IsDone(1));
    ASSERT_NE(hub->renderingTent, nullptr);
    EXPECT_EQ(hub->renderingTent->_skeletonAnimation->Skin(), "heart")
        << "the hub's tent shows the heart rug";
}

}  // namespace
}  // namespace lumeko::testing
