/*
 * Runs small visual effects in a test engine and checks when they move, vanish or change state. A
 * test builds the objects, adds the effect, sets its fields, and then steps the engine, since the
 * effects pick up their setup when they start. Time is advanced in simulated seconds and checked
 * shortly before and after the expected moment, which leaves room for whole frames. Where an
 * effect destroys its own object, a Ref is kept, because it turns false once the object is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/particles/particle_renderer.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/light2d.h"
#include "engine/render/material.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/small_effects.h"
#include "tests/support/test_engine.h"

namespace {

using lumeko::testing::TestEngine;

class SmallEffectsTest : public ::testing::Test {
protected:
    // Builds a flight from x = -4 to x = 4 at height 0. The particle is created at the origin, so
    // finding it at -4 later shows that the effect moved it there. The engine is not stepped here,
    // so a test can still change fields such as the start delay.
    TailEffect& Tail(TailEffect::TailType type) {
        engine::Object& start = engine_->CreateObject("start");
        start.SetPosition({-4, 0, 0});
        engine::Object& end = engine_->CreateObject("end");
        end.SetPosition({4, 0, 0});
        particle_ = &engine_->CreateObject("particle");
        auto& system = particle_->AddComponent<engine::ParticleSystem>();
        engine::Object& holder = engine_->CreateObject("tail");
        auto& tail = holder.AddComponent<TailEffect>();
        tail.objStart = &start;
        tail.objEnd = &end;
        tail.objParticle = &system;
        tail.currentType = type;
        return tail;
    }
    TestEngine engine_;
    // Set by Tail, so it is null in tests that do not call it.
    engine::Object* particle_ = nullptr;
};

TEST_F(SmallEffectsTest, CurveTailLeavesAfterASecondArrivesTwoLaterAndPeaksHalfTheRaise) {
    Tail(TailEffect::TailType::Curve);
    engine_.StepSeconds(0.95);
    EXPECT_FLOAT_EQ(particle_->Position().x, -4) << "still waiting";
    float peak = 0;
    // Stays at -1 if the particle never arrives, which fails the time check. The limit of 200
    // frames keeps that case from looping for ever.
    double arrived = -1;
    for (int i = 0; i < 200 && arrived < 0; ++i) {
        engine_.Step();
        peak = std::max(peak, particle_->Position().y);
        if (particle_->Position().x >= 4 - 1e-4f) arrived = engine_->Time().Time();
    }
    // One second of waiting plus two of flight, measured on the engine's clock, which includes the
    // 0.95 seconds stepped above.
    EXPECT_NEAR(arrived, 3.0, 0.05);
    // Both ends are at height 0 and a curve bent toward one raised middle point reaches half its
    // height, so a raise of 5 peaks at 2.5.
    EXPECT_NEAR(peak, 2.5f, 0.01f);
}

TEST_F(SmallEffectsTest, LineTailTakesMoveSpeedSecondsAndPlayEffectRestartsOneFlight) {
    TailEffect& tail = Tail(TailEffect::TailType::Line);
    tail.startDelayTime = 0;
    engine_.Step();
    engine_.StepSeconds(0.25);
    // The default speed value acts as a duration of half a second, not as a velocity. The 8 units
    // then pass at 16 a second, so the 0.3 tolerance is about 0.02 seconds of flight.
    EXPECT_NEAR(particle_->Position().x, 0, 0.3f) << "halfway after a quarter second";
    tail.PlayEffect();
    // The second call must replace the first flight, not add another. The particle is back at the
    // start at once, before any step.
    tail.PlayEffect();
    EXPECT_FLOAT_EQ(particle_->Position().x, -4);
    engine_.StepSeconds(0.25);
    EXPECT_NEAR(particle_->Position().x, 0, 0.3f) << "one flight, from the start";
    engine_.StepSeconds(0.3);
    // 0.25 + 0.3 = 0.55 seconds is past the half-second flight, so the particle is at or close to
    // the end.
    EXPECT_GT(particle_->Position().x, 3.7f);
}

TEST_F(SmallEffectsTest, SparkleFadesOutInAboutTwoAndAThirdSeconds) {
    engine::Object& obj = engine_->CreateObject("sparkle");
    obj.AddComponent<engine::SpriteRenderer>();
    auto& sparkle = obj.AddComponent<StartEffect>();
    sparkle.colors = {{1, 0.9f, 0.2f, 1}};
    engine::Ref<engine::Object> handle = &obj;
    engine_.StepSeconds(2.2);
    EXPECT_TRUE(handle);
    // The two checks bracket the end between 2.2 and 2.35 seconds.
    engine_.StepSeconds(0.15);
    EXPECT_FALSE(handle);
}

TEST_F(SmallEffectsTest, ParticleTemplateGoesAfterItsLongestSystemUnlessOneLoops) {
    for (bool oneLoops : {false, true}) {
        engine::Object& root = engine_->CreateObject("template");
        // Adds a child with one particle system and its renderer. Both children exist before the
        // scaler is added, so it finds the full set when it starts.
        auto make = [&root](const char* name, float duration, float lifetime, bool looping) {
            engine::Object& o = root.CreateChild(name);
            auto& s = o.AddComponent<engine::ParticleSystem>();
            s.duration = duration;
            s.startLifetime = lifetime;
            s.looping = looping;
            o.AddComponent<engine::ParticleRenderer>();
        };
        // A system is done after duration + lifetime: 1 + 2 = 3 seconds here and 0.5 + 1 = 1.5 for
        // the other. The longer one decides, so the template is still there at 2.9 and gone at
        // 3.1.
        make("a", 1, 2, false);
        make("b", 0.5f, 1, oneLoops);
        root.AddComponent<ParticleScaler>();
        engine::Ref<engine::Object> handle = &root;
        engine_.StepSeconds(2.9);
        ASSERT_TRUE(handle) << oneLoops;
        EXPECT_EQ(root.GetComponentInChildren<engine::ParticleRenderer>()->SortingOrder(), 990);
        engine_.StepSeconds(0.2);
        // One looping system is enough to keep the whole template, even though the longer system
        // has ended.
        EXPECT_EQ(static_cast<bool>(handle), oneLoops);
        // The looping template does not remove itself, so it is destroyed here; the step after it
        // lets the engine carry that out.
        if (handle) engine_->Destroy(handle.Get());
        engine_.Step();
    }
}

TEST_F(SmallEffectsTest, WhiteConverterMakesHalfTransparentPixelsOpaqueWhite) {
    engine::Image image(2, 1);
    image.At(0, 0) = {10, 20, 30, 128};
    engine::Object& obj = engine_->CreateObject("icon");
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(engine::Texture::Create(image)));
    // The flag is set before the first step, when the conversion takes place.
    obj.AddComponent<GrayscaleConterver>().isWhite = true;
    engine_.Step();
    // Read back through the renderer, so the check sees the picture that is really shown. Alpha
    // 128 becomes full white, while the untouched transparent pixel beside it has to stay empty.
    EXPECT_EQ(sprite.GetSprite().GetTexture()->GetPixel(0, 0), (engine::Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(sprite.GetSprite().GetTexture()->GetPixel(1, 0), (engine::Rgba8{0, 0, 0, 0}));
}

TEST_F(SmallEffectsTest, TouchBlockerHidesItsSprite) {
    engine::Object& obj = engine_->CreateObject("limit");
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    obj.AddComponent<TouchBlocker>();
    engine_.Step();
    EXPECT_FALSE(sprite.Enabled());
}

TEST_F(SmallEffectsTest, BlinkKeysSwitchMaterialsAndPulseTheLight) {
    engine::Object& obj = engine_->CreateObject("blink");
    auto& blink = obj.AddComponent<BlinkObject>();
    auto& light = engine_->CreateObject("light").AddComponent<engine::Light2D>();
    auto& a = engine_->CreateObject("a").AddComponent<engine::SpriteRenderer>();
    auto& b = engine_->CreateObject("b").AddComponent<engine::SpriteRenderer>();
    blink.light = &light;
    blink.listRenderer = {&a, &b};
    // Two separate instances, so comparing pointers tells which of them a renderer was given.
    blink.materialSpriteDiffuse = std::make_shared<engine::Material>();
    blink.materialSpriteNormal = std::make_shared<engine::Material>();
    engine::ScriptedInput& script = engine::Input::Get(*engine_).Script();
    script.KeyPress(engine::Key::W);
    // Scripted keys reach the component through the engine's frames, so the results are read only
    // after a few steps.
    engine_.Step(2);
    EXPECT_EQ(b.GetMaterial(), blink.materialSpriteDiffuse);
    // W gives the diffuse material to the second renderer only; the first one keeps the normal
    // one.
    EXPECT_EQ(a.GetMaterial(), blink.materialSpriteNormal);
    engine_.StepSeconds(0.9);
    EXPECT_GT(light.Intensity(), 1.4f) << "pulsing back down from 2";
    script.KeyPress(engine::Key::E);
    engine_.Step(3);
    EXPECT_EQ(b.GetMaterial(), blink.materialSpriteNormal);
    // E sets the light back to its resting value of 1.4. The further 0.3 seconds matter because a
    // pulse still running would have moved it by then.
    EXPECT_FLOAT_EQ(light.Intensity(), 1.4f);
    engine_.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(light.Intensity(), 1.4f) << "the pulse was killed";
}

}  // namespace

namespace {

// A falling object: it starts held at its first position, falls once played, and is put back
// (held again) when it lands on something.
TEST(FollowEffectTest, FallsWhenPlayedAndResetsOnContact) {
    TestEngine engine;
    engine::Object& floor = engine->CreateObject("floor");
    floor.SetPosition({0, -2, 0});
    // The top of the floor is at -2 + 0.25 = -1.75, so the ball of radius 0.2 touches it with its
    // centre at about -1.55, a drop of roughly 4.5 from its start.
    floor.AddComponent<engine::BoxCollider2D>().SetSize({10, 0.5f});
    engine::Object& ball = engine->CreateObject("ball");
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    auto& follow = engine->CreateObject("follow").AddComponent<FollowEffect>();
    follow.objMain = &ball;
    engine.Step(2);
    EXPECT_EQ(body.Type(), engine::BodyType::Kinematic);
    // The ball was created at the origin, so the height of 3 comes from the effect. A kinematic
    // body is not pulled by gravity, which is what holds it there.
    EXPECT_FLOAT_EQ(ball.Position().y, 3);
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ball.Position().y, 3) << "held until played";

    follow.PlayEffect();
    engine.StepSeconds(0.3);
    EXPECT_LT(ball.Position().y, 3) << "falling";
    EXPECT_EQ(body.Type(), engine::BodyType::Dynamic);
    bool reset = false;
    // The body was dynamic just before, so seeing it kinematic again proves a reset and not the
    // first hold. The frame limit ends the loop if it never lands.
    for (int frame = 0; frame < 300 && !reset; ++frame) {
        engine.Step();
        reset = body.Type() == engine::BodyType::Kinematic;
    }
    EXPECT_TRUE(reset) << "landing on the floor puts it back";
    // Checked in the very frame in which the type changes back, so position and body type have to
    // be restored together.
    EXPECT_FLOAT_EQ(ball.Position().y, 3);
}

}  // namespace
