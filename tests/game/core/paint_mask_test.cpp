/*
 * Tests the paint masks, which keep a layer of pixels, change it with brush stamps or timed fades,
 * and copy it to a texture for display. Most tests build a mask from a tiny made-up picture, fill
 * in its fields, run one Step so that it sets up its surface, and only then draw or start a
 * routine. The pictures are sized so that the clear rates and limits come out as simple pixel
 * counts. Fades and fills run as routines, so they move on only while the test steps the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Image;
using engine::Rgba8;
using engine::Texture;
using engine::Vec2;
using engine::Vec3;
using lumeko::testing::TestEngine;

constexpr Rgba8 kDirt{90, 60, 30, 255};

/// A picture of `count` dirt pixels from the top-left, the rest transparent.
Image WithOpaque(int width, int height, int count, Rgba8 colour = kDirt) {
    Image picture(width, height);
    // Fills in row order, so 300 pixels of a 50 wide picture are its first six rows. `count` must
    // not exceed width x height, as the index is not checked.
    for (int i = 0; i < count; ++i)
        picture.pixels[static_cast<size_t>(i)] = colour;
    return picture;
}

/// A brush of the row's own side with one opaque pixel: its resized copy stamps a 2 x 2 spot.
Image Spot(const PaintMask& mask) {
    // The side is taken from the mask's own row, with 41 as the least. At 181, for example, the
    // opaque pixel is at (90, 90).
    const int side = std::max(GetPaintMaskRow(mask.Row()).brushSide, 41);
    Image brush(side, side);
    brush.At(side / 2, side / 2) = {255, 255, 255, 255};
    return brush;
}

class PaintMaskTest : public ::testing::Test {
protected:
    // Builds a mask object but runs no frame, so a test can still set fields that are read at
    // set-up. The pictures are assigned after the component exists, because Spot needs the mask to
    // look up its row. An empty brush means "use the dot".
    template <class T>
    T& Make(Image picture, Image brush = {}, float localX = 0) {
        engine::Object& obj = engine_->CreateObject("mask");
        obj.SetLocalPosition({localX, 0, 0});
        obj.AddComponent<engine::SpriteMask>();
        obj.AddComponent<engine::SpriteRenderer>();
        auto& mask = obj.AddComponent<T>();
        mask.sketchTexture = Texture::Create(std::move(picture));
        mask.brushTexture = Texture::Create(brush.Empty() ? Spot(mask) : std::move(brush));
        return mask;
    }
    // For masks that need nothing beyond their picture: after the Step the surface exists and can
    // be drawn on.
    template <class T>
    T& Started(Image picture) {
        T& mask = Make<T>(std::move(picture));
        engine_.Step();
        return mask;
    }
    /// World position of layer pixel (x, y).
    static Vec3 At(const PaintMask& mask, float x, float y) {
        // Adds the layer's origin, which is in pixels, and divides by 100 pixels per unit. With an
        // origin of (-30, -10), as for a centred 60 x 20 layer, pixel (20, 10) is at (-0.1, 0).
        return {(x + mask.SketchZeroPos().x) / 100.0f, (y + mask.SketchZeroPos().y) / 100.0f, 0};
    }
    /// Rubs every pixel of the layer with a dot brush.
    static void RubAll(PaintMask& mask) {
        // Stamps straight in layer pixels, without the world conversion or the spacing of a
        // stroke, so no pixel is skipped. The mask must have had its first Step, since the surface
        // is used unchecked.
        for (int y = 0; y < mask.Surface()->Height(); ++y)
            for (int x = 0; x < mask.Surface()->Width(); ++x)
                mask.DrawPoints({static_cast<float>(x), static_cast<float>(y)});
    }
    TestEngine engine_;
};

// Puts one mask of each kind through the same set-up. The brushes are handed in at 7 x 7, so the
// expected sides show that they were resized.
TEST_F(PaintMaskTest, SetUpResizesTheBrushPerRowFillsTheOutputAndPlacesTheOrigin) {
    struct Case {
        const char* name;
        PaintMask* mask;
        int brush;
        const engine::Sprite* output;
    };
    auto& dish = Make<DishWashMask>(Image(41, 20, kDirt), Image(7, 7, kDirt), 0.5f);
    dish.sketchLocalPos = {0.25f, 0.5f};
    auto& table = Make<TableStain>(Image(41, 20, kDirt), Image(7, 7, kDirt));
    auto& fridge = Make<FridgeStainMiss>(Image(41, 20, kDirt), Image(7, 7, kDirt));
    auto& toilet = Make<ToiletStain>(Image(41, 20, kDirt), Image(7, 7, kDirt));
    // The toilet's brush follows its radius: 2 x 5 + 1 = 11.
    toilet.brushRadius = 5;
    engine::Object& bowl = engine_->CreateObject("bowl");
    // This mask shows its layer on another object's SpriteMask, so its output is looked up there
    // and not on its owner.
    toilet.sketchRenderer = &bowl.AddComponent<engine::SpriteMask>();
    auto& iron = Make<IronCloth>(Image(41, 20, kDirt), Image(7, 7, kDirt));
    auto& bubble = Make<MakeupBubble>(Image(41, 20, kDirt), Image(7, 7, kDirt));
    auto& mirror = Make<MakeupMirroMask>(Image(41, 20, kDirt), Image(7, 7, kDirt));
    // Kept before set-up replaces the field with a texture of the mask's own. The checks further
    // down make sure that the scene's picture is a different object and still has its colour.
    const auto scenePicture = dish.sketchTexture;
    engine_.Step();
    auto maskOf = [](PaintMask& m) { return &m.Owner().GetComponent<engine::SpriteMask>()->GetSprite(); };
    const Case cases[] = {
        {"dish", &dish, 181, maskOf(dish)},
        {"table", &table, 141, maskOf(table)},
        {"fridge", &fridge, 101, maskOf(fridge)},
        {"toilet", &toilet, 11, &toilet.sketchRenderer->GetSprite()},
        {"iron", &iron, 141, maskOf(iron)},
        {"bubble", &bubble, 181, &bubble.FoamRenderer()->GetSprite()},
        {"mirror", &mirror, 141, maskOf(mirror)},
    };
    for (const Case& c : cases) {
        // Must stop the test when it fails, as the next lines use the surface.
        ASSERT_NE(c.mask->Surface(), nullptr) << c.name;
        EXPECT_EQ(c.mask->brushTexture->Width(), c.brush) << c.name;
        EXPECT_EQ(c.mask->Surface()->BrushWidth(), c.brush) << c.name;
        EXPECT_EQ(c.output->GetTexture(), c.mask->sketchTexture) << c.name;
        // The layer texture holds the surface's starting pixels.
        EXPECT_EQ(c.mask->sketchTexture->GetImage().pixels, c.mask->Surface()->Pixels()) << c.name;
    }
    EXPECT_NE(dish.sketchTexture, scenePicture);
    EXPECT_EQ(scenePicture->GetPixel(0, 0), kDirt);
    // 0.25 x 100 - 41 x 0.5 + 0.5 (local x, unscaled); 0.5 x 100 - 10.
    EXPECT_FLOAT_EQ(dish.SketchZeroPos().x, 25 - 20.5f + 0.5f);
    EXPECT_FLOAT_EQ(dish.SketchZeroPos().y, 40);
    EXPECT_EQ(bubble.sketchTexture->GetPixel(3, 3).a, 0);  // foam starts hidden
    EXPECT_EQ(toilet.sketchTexture->GetPixel(3, 3).a, 0);
}

TEST_F(PaintMaskTest, IronClothStartsFromItsWrinklePicture) {
    auto& iron = Make<IronCloth>(Image(20, 10, kDirt));
    iron.orgTexture = Texture::Create(WithOpaque(20, 10, 30, {200, 10, 10, 255}));
    engine_.Step();
    // Counted from the wrinkle picture, where 30 of the 200 pixels are opaque. Counting from the
    // sketch picture would give 200.
    EXPECT_EQ(iron.Surface()->Unmatched(), 30);
    EXPECT_EQ(iron.sketchTexture->GetPixel(0, 0), (Rgba8{200, 10, 10, 255}));
}

TEST_F(PaintMaskTest, TableRateRunsFromOneToZeroWithAComputedOrGivenDivisor) {
    auto& computed = Started<TableStain>(WithOpaque(50, 20, 300));
    // 300 of 1000 pixels are opaque, a share of 0.3. Dividing by that starting share is what makes
    // the rate begin at 1.
    EXPECT_FLOAT_EQ(TableStain::OpaqueShare(WithOpaque(50, 20, 300)), 0.3f);
    EXPECT_FLOAT_EQ(computed.GetClearRate(), 1);
    RubAll(computed);
    EXPECT_FLOAT_EQ(computed.GetClearRate(), 0);

    auto& given = Make<TableStain>(WithOpaque(100, 100, 4398));
    // A given divisor is used as it stands, so the start need not be exactly 1: 4398 of 10000
    // pixels give 0.4398 / 0.4398384, about 0.9999.
    given.clearRateDivisor = 0.4398384f;
    engine_.Step();
    EXPECT_NEAR(given.GetClearRate(), 0.43980f / 0.4398384f, 1e-6);

    auto& blank = Started<TableStain>(Image(10, 10));
    EXPECT_EQ(blank.GetClearRate(), 0);  // no stain: no share to divide by, never NaN
}

TEST_F(PaintMaskTest, TableDrawReportsChangesAndClearAllFadesTheRestThroughItsOtherRenderer) {
    auto& table = Make<TableStain>(Image(60, 20, kDirt));
    engine::Object& other = engine_->CreateObject("other");
    table.rendererOther = &other.AddComponent<engine::SpriteRenderer>();
    engine_.Step();
    table.DrawStart(At(table, 10, 10), {});
    // Draw tells whether the stroke changed any pixel, which is why going back over the same line
    // returns false.
    EXPECT_TRUE(table.Draw(At(table, 20, 10), {}));
    EXPECT_FALSE(table.Draw(At(table, 10, 10), {}));  // back over what is erased
    table.ClearAll();
    EXPECT_EQ(table.rendererOther->GetSprite().GetTexture(), table.sketchTexture);
    engine_.StepSeconds(1.0);
    // The pixel (40, 5) is away from the stroke, which ran from x = 10 to 20 at y = 10, so its
    // alpha comes from the fade alone. Half way through two seconds it should be near 127.
    const int half = table.sketchTexture->GetPixel(40, 5).a;
    EXPECT_GT(half, 100);
    EXPECT_LT(half, 155);
    engine_.StepSeconds(1.1);
    // Compared exactly: the fade has to end at zero and not merely close to it.
    EXPECT_EQ(table.GetClearRate(), 0);
    for (const Rgba8 p : table.sketchTexture->GetPixels())
        ASSERT_EQ(p.a, 0);
}

TEST_F(PaintMaskTest, IronCheckClearNeedsThirteenToOneThenFadesInAboutTwoSecondsAndCallsBack) {
    struct Case {
        int dirty;
        bool clear;
    };
    // 14 pixels: 13 transparent to 1 is not above 13 x 1; 14 to 0 is.
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        auto& iron = Make<IronCloth>(Image(14, 1));
        iron.orgTexture = Texture::Create(WithOpaque(14, 1, c.dirty));
        engine_.Step();
        int calls = 0;
        // The result comes back at once, while the callback arrives when the fade has ended, and
        // not at all if the cloth is not clear.
        EXPECT_EQ(iron.CheckClear([&calls] { ++calls; }), c.clear);
        engine_.StepSeconds(2.1);
        EXPECT_EQ(calls, c.clear ? 1 : 0);
    }
    auto& iron = Make<IronCloth>(Image(30, 30));
    // 850 of the 900 pixels are wrinkled, so only 50 count as transparent, far from thirteen to
    // one. Rubbing the whole layer turns the answer round.
    iron.orgTexture = Texture::Create(WithOpaque(30, 30, 900 - 50));
    engine::Object& dirty = engine_->CreateObject("dirty");
    iron.rendererDirty = &dirty.AddComponent<engine::SpriteRenderer>();
    engine_.Step();
    EXPECT_FALSE(iron.CheckClear([] {}));
    RubAll(iron);
    EXPECT_TRUE(iron.CheckClear([] {}));
    int calls = 0;
    // Runs the fade directly with a counter of its own. No callback may come by 1.9 s, and exactly
    // one must have come by 2.1 s.
    iron.StartRoutine(iron.CChangeRest([&calls] { ++calls; }));
    // No frame has passed since the start, so the routine must hand over the texture in its first
    // stretch, before it first waits.
    EXPECT_EQ(iron.rendererDirty->GetSprite().GetTexture(), iron.sketchTexture);
    engine_.StepSeconds(1.9);
    EXPECT_EQ(calls, 0);
    engine_.StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(PaintMaskTest, AFadeLevelPastZeroLeavesAlphaExactlyZero) {
    // 0.3 s frames: the level runs 0.85, 0.7, ... 0.1, -0.05.
    auto& iron = Make<IronCloth>(Image(10, 10));
    // All 100 pixels begin opaque, so the later count of 100 matched pixels means that each one
    // reached its goal. Turning a negative level into a byte without limiting it first is
    // undefined in C++.
    iron.orgTexture = Texture::Create(Image(10, 10, kDirt));
    engine_.Step();
    bool done = false;
    iron.StartRoutine(iron.CChangeRest([&done] { done = true; }));
    // The level falls by 0.5 x 0.3 = 0.15 a frame and passes zero at the seventh drop. The bound
    // of eight keeps a routine that never ends from hanging the test.
    for (int i = 0; i < 8 && !done; ++i)
        engine_.Step(1, 0.3f);
    ASSERT_TRUE(done);
    EXPECT_EQ(iron.Surface()->Matched(), 100);
    EXPECT_FALSE(iron.Surface()->FadeRunning());
}

TEST_F(PaintMaskTest, EffectSoundsOncePerChangedStampNeverForAPressOrErasedArea) {
    struct Case {
        const char* name;
        PaintMask* mask;
    };
    const Image picture(60, 20, kDirt);
    const Case cases[] = {{"iron", &Make<IronCloth>(picture)},
                          {"bubble", &Make<MakeupBubble>(picture)},
                          {"mirror", &Make<MakeupMirroMask>(picture)},
                          {"table", &Make<TableStain>(picture)}};
    // The cast relies on the iron being the first case. Its wrinkle picture has to be in place
    // before the Step that sets the masks up.
    static_cast<IronCloth*>(cases[0].mask)->orgTexture = Texture::Create(picture);
    engine_.Step();
    for (const Case& c : cases) {
        PaintMask& m = *c.mask;
        m.DrawStart(At(m, 10, 10), {});
        EXPECT_EQ(m.SoundRequests(), 0) << c.name;
        m.Draw(At(m, 20, 10), {});  // four stamps, each on fresh pixels
        // The table's row makes no sound requests, although its pixels are erased in the same way.
        const int expected = c.mask->Row() == EPaintMaskRow::Table ? 0 : 4;
        EXPECT_EQ(m.SoundRequests(), expected) << c.name;
        m.Draw(At(m, 10, 10), {});  // back over the same stamps
        m.DrawStart(At(m, -200, 10), {});
        m.Draw(At(m, -300, 10), {});  // wholly off the layer
        EXPECT_EQ(m.SoundRequests(), expected) << c.name;
    }
}

TEST_F(PaintMaskTest, TheGamesSoundTablePlaysEachRowsSoundWithItsLimit) {
    // Points the resources at the project's own data folder, so the keys and limits come from the
    // game's table and not from made-up rows. It has to be in place before the sound data is
    // loaded.
    engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
    engine::AudioSettings audio;
    // The null backend lets the test run on a machine without an audio device.
    audio.backend = engine::AudioBackend::Null;
    engine::AudioSystem::Install(*engine_, audio);
    auto& sound = Norvu::Module::Sound::SoundManager::Instance();
    sound.LoadAndInitSoundSourceData();
    struct Case {
        PaintMask* mask;
        const char* key;
        bool effect;
    };
    const Image picture(60, 20, kDirt);
    auto& iron = Make<IronCloth>(picture);
    iron.orgTexture = Texture::Create(picture);
    const Case cases[] = {{&iron, "bedroom_3_iron_press", true},
                          {&Make<MakeupBubble>(picture), "bedroom_2_detergent", true},
                          {&Make<MakeupMirroMask>(picture), "bedroom_2_towel", false}};
    engine_.Step();
    for (const Case& c : cases) {
        ASSERT_NE(sound.GetSoundSourceByKey(c.key), nullptr) << c.key;
        c.mask->DrawStart(At(*c.mask, 10, 10), {});
        c.mask->Draw(At(*c.mask, 20, 10), {});
        // Four stamps make four requests, yet an effect key may overlap only once. The limit is
        // applied by the sound manager and not by the mask, so the two numbers differ.
        ASSERT_EQ(c.mask->SoundRequests(), 4) << c.key;
        if (c.effect)
            EXPECT_EQ(sound.EffectOverlapCount(c.key), 1) << c.key << ": one at a time";
        EXPECT_TRUE(sound.GetExtension().IsPlaying(c.key)) << c.key;
    }
    // No stroke here triggers these two keys, so the test checks just that the table has them.
    for (const char* key : {"bedroom_3_cloth_appear", "bedroom_3_cloth_disappear"})
        EXPECT_NE(sound.GetSoundSourceByKey(key), nullptr) << key;
}

TEST_F(PaintMaskTest, FoamIsClearAboveNinetyEightToOneAndFillsTheRestInThreeSeconds) {
    // 99 transparent to 1 foam pixel: clear at once; 98 to 2 not.
    EXPECT_TRUE(Started<MakeupBubble>(WithOpaque(100, 1, 1)).IsClear());
    auto& bubble = Started<MakeupBubble>(WithOpaque(100, 1, 2, {10, 20, 30, 128}));
    EXPECT_FALSE(bubble.IsClear());
    bubble.StartRoutine(bubble.CChangeRest());
    engine_.StepSeconds(1.5);
    const int half = bubble.sketchTexture->GetPixel(0, 0).a;
    EXPECT_GT(half, 110);
    EXPECT_LT(half, 145);
    engine_.StepSeconds(1.6);
    // A half-transparent foam pixel passes its own alpha and ends opaque.
    EXPECT_EQ(bubble.sketchTexture->GetPixel(1, 0), (Rgba8{10, 20, 30, 255}));
    // The two foam pixels now have alpha 255 and not the picture's 128, so a finished fill does
    // not make the mask count as clear.
    EXPECT_FALSE(bubble.IsClear());
    EXPECT_FALSE(bubble.Surface()->FadeRunning());

    // This fade changes the colour of the foam's renderer and leaves the layer's pixels alone.
    bubble.DoFade(0.25f);
    engine_.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(bubble.FoamRenderer()->GetColor().a, 0.25f);
}

TEST_F(PaintMaskTest, MirrorRateCountsOnlyErasedPixelsBeyondTheStartAndIsNeverNaN) {
    auto& mirror = Started<MakeupMirroMask>(WithOpaque(20, 10, 100));
    EXPECT_EQ(MakeupMirroMask::ErasedCount(WithOpaque(20, 10, 100)), 100);
    EXPECT_EQ(mirror.GetRate(), 0);
    // The 100 opaque pixels fill rows 0 to 4, so stamps at y = 5 erase something only where the
    // spot spills into row 4. The assertion on the count makes sure that it does.
    for (int x = 0; x < 20; x += 4)
        mirror.DrawPoints({static_cast<float>(x), 5});
    int erased = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            erased += mirror.Surface()->Pixel(x, y).a == 0 ? 1 : 0;
    ASSERT_GT(erased, 100);
    // The pixels that were transparent from the start are taken off both parts. With 110 erased,
    // the rate would be 10 / 100 = 0.1.
    EXPECT_FLOAT_EQ(mirror.GetRate(), static_cast<float>(erased - 100) / static_cast<float>(200 - 100));
    EXPECT_FALSE(mirror.IsClear());
    RubAll(mirror);
    EXPECT_FLOAT_EQ(mirror.GetRate(), 1);
    EXPECT_TRUE(mirror.IsClear());

    auto& given = Make<MakeupMirroMask>(WithOpaque(20, 10, 100));
    // Replaces the counted start of 100. Five spots of 2 x 2 add at most 20, which stays under
    // 150, and the rate must then read 0 and not go negative.
    given.erasedAtStart = 150;
    engine_.Step();
    for (int x = 0; x < 20; x += 4)
        given.DrawPoints({static_cast<float>(x), 5});
    EXPECT_EQ(given.GetRate(), 0);  // not yet past 150 erased

    // All 64 pixels are transparent from the start, which leaves 0 / 0. The rate has to be a plain
    // 0, and a mask with nothing to wipe does not count as clear.
    auto& empty = Started<MakeupMirroMask>(Image(8, 8));
    EXPECT_EQ(empty.GetRate(), 0);
    EXPECT_FALSE(std::isnan(empty.GetRate()));
    EXPECT_FALSE(empty.IsClear());
}

TEST_F(PaintMaskTest, MirrorFadeTakesEveryAlphaToTheLevelOverThreeSeconds) {
    Image picture = WithOpaque(10, 10, 100);
    picture.pixels[5].a = 40;
    auto& mirror = Started<MakeupMirroMask>(picture);
    mirror.StartRoutine(mirror.CChangeRest());
    engine_.StepSeconds(0.5);
    // Every pixel with alpha takes the level, the faint one too.
    EXPECT_EQ(mirror.sketchTexture->GetPixel(5, 0).a, mirror.sketchTexture->GetPixel(0, 0).a);
    // After 0.5 s of 3 the level is about 0.83, or 212 of 255, so the faint pixel has risen from
    // 40 to meet the others.
    EXPECT_GT(mirror.sketchTexture->GetPixel(5, 0).a, 200);
    // At 2.95 s a level of about 0.017 is left, roughly 4 of 255. The next 0.1 s goes past the
    // end.
    engine_.StepSeconds(2.45);
    EXPECT_GT(mirror.sketchTexture->GetPixel(0, 0).a, 0);
    engine_.StepSeconds(0.1);
    EXPECT_EQ(mirror.sketchTexture->GetPixel(0, 0).a, 0);
    EXPECT_FLOAT_EQ(mirror.GetRate(), 1);
}

TEST_F(PaintMaskTest, ToiletFillWalksAtMostThreeThousandAFrameThenCallsBackOnce) {
    auto& toilet = Make<ToiletStain>(Image(100, 80, kDirt));
    toilet.sketchRenderer = &toilet.Owner().AddComponent<engine::SpriteMask>();
    int filled = 0;
    toilet.onFilled = [&filled] { ++filled; };
    engine_.Step();
    toilet.StartRoutine(toilet.CStartFill());  // the start waits for the next frame
    EXPECT_EQ(toilet.Surface()->Matched(), 0);
    // The layer has 100 x 80 = 8000 pixels, so the third frame has 2000 left to walk, and the
    // callback comes in that same frame.
    const int revealed[] = {3000, 6000, 8000};
    for (const int n : revealed) {
        engine_.Step();
        EXPECT_EQ(toilet.Surface()->Matched(), n);
    }
    EXPECT_EQ(filled, 1);
    EXPECT_EQ(toilet.sketchTexture->GetPixel(0, 79), kDirt);  // the texture followed
    engine_.StepSeconds(0.5);
    EXPECT_EQ(filled, 1);

    // Already revealed: the first frame after the start completes it.
    toilet.StartRoutine(toilet.CStartFill());
    EXPECT_EQ(filled, 1);
    engine_.Step();
    EXPECT_EQ(filled, 2);
}

TEST_F(PaintMaskTest, SmellFadesOutOverOneSecond) {
    auto& toilet = Started<ToiletStain>(Image(10, 10, kDirt));
    engine::Object& smell = engine_->CreateObject("smell");
    // The field names the animation, but the fade shows in the colour of the renderer on the same
    // object. Red is checked as well, to show that nothing but the alpha moves.
    toilet.animSmell = &smell.AddComponent<engine::SkeletonAnimation>();
    auto& look = smell.AddComponent<engine::SkeletonRenderer>();
    toilet.StartRoutine(toilet.CFadeSmell());
    engine_.StepSeconds(0.5);
    EXPECT_NEAR(look.color.a, 0.5f, 0.04f);
    engine_.StepSeconds(0.55);
    EXPECT_EQ(look.color.a, 0);
    EXPECT_EQ(look.color.r, 1);
}

TEST_F(PaintMaskTest, ARoutineStopsWithItsObject) {
    auto& bubble = Started<MakeupBubble>(Image(10, 10, kDirt));
    engine::Object& host = engine_->CreateObject("host");
    // This mask has no pictures and serves only to run the routine. The routine changes the bubble
    // but lives and stops with the object it was started on.
    auto& runner = host.AddComponent<DishWashMask>();
    runner.StartRoutine(bubble.CChangeRest());
    engine_.StepSeconds(0.5);
    const int at = bubble.sketchTexture->GetPixel(1, 1).a;
    EXPECT_GT(at, 0);
    host.SetActive(false);
    engine_.StepSeconds(1);
    EXPECT_EQ(bubble.sketchTexture->GetPixel(1, 1).a, at);
    // Destroying the mask under a running routine ends it without touching the mask.
    engine::Object& other = engine_->CreateObject("other");
    auto& runner2 = other.AddComponent<DishWashMask>();
    runner2.StartRoutine(bubble.CChangeRest());
    engine_.Step();
    // The runner lives on while its target is gone, so the routine must notice this itself before
    // it next touches the mask.
    engine_->Destroy(&bubble.Owner());
    engine_.StepSeconds(0.5);
}

TEST_F(PaintMaskTest, IronSlidesInAndOutThroughItsInOutObject) {
    auto& iron = Make<IronCloth>(Image(10, 10, kDirt));
    iron.orgTexture = Texture::Create(Image(10, 10, kDirt));
    // The iron looks for this component on its own object and keeps it in _inOut, so it has to be
    // added before the first Step.
    auto& slide = iron.Owner().AddComponent<InOutObject>();
    slide.movingDistance = 3;
    engine_.Step();
    ASSERT_TRUE(iron._inOut);
    const float x0 = iron.Owner().Position().x;
    iron.MoveIn();
    engine_.StepSeconds(0.9);
    // MoveIn goes towards smaller x by the moving distance, and MoveOut comes back to the start.
    // Each gets 0.9 s to finish.
    EXPECT_NEAR(iron.Owner().Position().x, x0 - 3, 1e-4);
    iron.MoveOut();
    engine_.StepSeconds(0.9);
    EXPECT_NEAR(iron.Owner().Position().x, x0, 1e-4);
}

TEST_F(PaintMaskTest, MissingPictureLogsAndLeavesAnEmptyMask) {
    // Must exist before the Step, because the message is logged while the mask sets itself up.
    lumeko::testing::LogCapture logs;
    auto& table = engine_->CreateObject("bare").AddComponent<TableStain>();
    engine_.Step();
    // With no surface, drawing must do nothing, report no change and give a rate of 0.
    table.DrawStart({0, 0, 0}, {});
    EXPECT_FALSE(table.Draw({1, 1, 0}, {}));
    EXPECT_EQ(table.GetClearRate(), 0);
    EXPECT_TRUE(logs.Contains("has no sketch or brush picture"));
}

}  // namespace
