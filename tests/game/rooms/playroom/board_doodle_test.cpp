// The blackboard's doodle on the paint core: the brush at its own size, the output through the
// object's sprite renderer, the clear test's threshold, the one-step rest and the fade.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/rooms/playroom/board_doodle.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using engine::Image;
using engine::Rgba8;

constexpr Rgba8 kChalk{250, 250, 240, 255};

class BoardDoodleTest : public ::testing::Test {
protected:
    BoardDoodle& Make(Image picture, Image brush, engine::Vec3 place = {}) {
        engine::Object& object = engine_->CreateObject("doodle");
        object.SetPosition(place);
        object.AddComponent<engine::SpriteRenderer>();
        auto& doodle = object.AddComponent<BoardDoodle>();
        doodle.sketchTexture = engine::Texture::Create(std::move(picture));
        doodle.brushTexture = engine::Texture::Create(std::move(brush));
        doodle.sketchLocalPos = {place.x - place.x / 100.0f, place.y};
        engine_.Step();
        return doodle;
    }
    TestEngine engine_;
};

TEST_F(BoardDoodleTest, TheBrushKeepsItsOwnSizeAndTheRendererShowsTheWipedPicture) {
    // An even brush, never resized: its stamp is the 7 x 5 window, wrapping the extra column.
    BoardDoodle& doodle = Make(Image(40, 20, kChalk), Image(6, 4, {255, 255, 255, 255}), {1.5f, -0.5f, 0});
    ASSERT_NE(doodle.Surface(), nullptr);
    EXPECT_EQ(doodle.Surface()->BrushWidth(), 6);
    EXPECT_EQ(doodle.Surface()->BrushHeight(), 4);
    ASSERT_TRUE(doodle.SketchRenderer());
    const engine::Sprite& shown = doodle.SketchRenderer()->GetSprite();
    ASSERT_TRUE(shown.Valid());
    EXPECT_EQ(shown.GetTexture().get(), doodle.sketchTexture.get());

    // A press alone wipes nothing; a move at the picture's centre wipes around the centre, and
    // the texture on screen shows it.
    doodle.DrawStart({1.5f, -0.5f, 0}, {});
    EXPECT_EQ(doodle.Surface()->Unmatched(), 800);
    EXPECT_TRUE(doodle.Draw({1.51f, -0.5f, 0}, {}));
    EXPECT_EQ(doodle.Surface()->Pixel(20, 10).a, 0);
    EXPECT_EQ(doodle.sketchTexture->GetImage().At(20, 9).a, 0)
        << "row 10 from the bottom is row 9 from the top";
    EXPECT_EQ(doodle.Surface()->Pixel(2, 2), kChalk);
    EXPECT_FALSE(doodle.Draw({1.51f, -0.5f, 0}, {})) << "a move below the gap";
}

// 100 chalk pixels left: clear needs more than 9,800 wiped ones.
TEST_F(BoardDoodleTest, ClearNeedsMoreThanNinetyEightWipedPixelsForEachOneLeft) {
    struct Case {
        int wiped;
        bool clear;
    };
    for (const Case c : {Case{9800, false}, Case{9801, true}}) {
        SCOPED_TRACE(c.wiped);
        Image picture(c.wiped + 100, 1);
        for (int x = 0; x < 100; ++x)
            picture.At(x, 0) = kChalk;
        BoardDoodle& doodle = Make(std::move(picture), Image(1, 1, {255, 255, 255, 255}));
        EXPECT_EQ(doodle.IsClear(), c.clear);
    }
    EXPECT_TRUE(Make(Image(30, 30), Image(3, 3, {255, 255, 255, 255})).IsClear()) << "an empty picture";
}

TEST_F(BoardDoodleTest, TheRestGoesAfterOneFrameAndTheFadeTakesASecond) {
    BoardDoodle& doodle = Make(Image(20, 20, kChalk), Image(3, 3, {255, 255, 255, 255}));
    doodle.StartRoutine(doodle.CChangeRest());
    EXPECT_EQ(doodle.Surface()->Unmatched(), 400) << "not before the next frame";
    engine_.Step();
    EXPECT_EQ(doodle.Surface()->Unmatched(), 0);
    EXPECT_EQ(doodle.sketchTexture->GetImage().At(5, 5).a, 0);

    doodle.FadeOut();
    engine_.StepSeconds(0.5);
    const float half = doodle.SketchRenderer()->GetColor().a;
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    engine_.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(doodle.SketchRenderer()->GetColor().a, 0);
}

}  // namespace
}  // namespace lumeko::testing
