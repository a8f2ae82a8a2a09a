/*
 * Exercises the particle catalogue scene through its own widgets. The first dropdown picks a kind
 * and fills the second with template names; choosing a name puts an instance in the player panel,
 * where the play button and loop toggle act on its particle systems. The tests set dropdown values
 * directly and compare the instance, the note text and the visibility of the panels. A separate
 * panel of effect buttons is checked on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "tests/support/test_engine.h"
#include "tools/dev_scenes/particle_catalogue.h"

namespace lumeko::testing {
namespace {

using tools::Constants;
using tools::ParticleController;
using tools::UIParticleController;
using tools::UISelectorController;

// Loads the catalogue anew for each test and keeps raw pointers to its two controllers, which the
// loaded scene owns. The pointers are valid from the end of SetUp.
class DevParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        tools::RegisterDevParticlesScene(*engine_);
        engine_.LoadNow("dev_particles");
        engine_.Step(2);
        selector_ = engine_->FindFirst<UISelectorController>();
        ASSERT_NE(selector_, nullptr);
        player_ = selector_->objUISelector.Get();
    }
    engine::Dropdown& Kinds() { return *selector_->dropdownParent; }
    engine::Dropdown& Names() { return *selector_->dropdownChild; }
    bool Shown(engine::Component& c) { return c.Owner().ActiveInHierarchy(); }
    // Dereferences _particleObj, so a template must have been chosen first. The systems are looked
    // up on each call because choosing another template replaces the instance.
    std::vector<engine::ParticleSystem*> Systems() {
        return player_->_particleObj->GetComponentsInChildren<engine::ParticleSystem>(true);
    }
    // One playing system is enough, so a false result means that the whole instance is stopped.
    bool AnyPlaying() {
        for (auto* s : Systems())
            if (s->IsPlaying()) return true;
        return false;
    }

    TestEngine engine_;
    UISelectorController* selector_ = nullptr;
    UIParticleController* player_ = nullptr;
};

TEST_F(DevParticlesTest, TheKindChoosesTheTemplateListAndChoosingAgainResetsIt) {
    EXPECT_EQ(Kinds().Options(), selector_->arrStrParent);
    EXPECT_EQ(Kinds().Value(), 0);
    EXPECT_FALSE(Shown(Names()));
    EXPECT_FALSE(Shown(*player_));

    Kinds().SetValue(1);
    ASSERT_TRUE(Shown(Names()));
    EXPECT_TRUE(Shown(*player_));
    ASSERT_EQ(Names().OptionCount(), 14) << "the choose entry and the thirteen mini templates";
    EXPECT_EQ(Names().Options()[0], "--종류 선택--");
    EXPECT_EQ(Names().Options()[2], "mini_fly_up");

    Names().SetValue(2);
    ASSERT_TRUE(player_->_particleObj);
    EXPECT_EQ(player_->_particleObj->Name(), "mini_fly_up");
    // Entry 0 is the choose line, so a template's note sits one place lower than its dropdown
    // value: value 2 reads note 1.
    EXPECT_EQ(selector_->txtInfo->GetText(), Constants::MINI_INFO[1]);
    // The last of the fourteen entries. Its note index would be 12, one past the twelve notes, and
    // the text must come out empty instead of reading beyond the array.
    Names().SetValue(13);
    EXPECT_EQ(player_->_particleObj->Name(), "mini_ring");
    EXPECT_EQ(selector_->txtInfo->GetText(), "") << "a template past the twelfth note has none";

    Kinds().SetValue(2);
    // Changing the kind refills the list and returns it to the choose entry, yet leaves the
    // instance alone.
    EXPECT_EQ(Names().Value(), 0);
    EXPECT_EQ(Names().OptionCount(), 7);
    EXPECT_EQ(player_->_particleObj->Name(), "mini_ring") << "the instance on show stays until another is chosen";
    // The full kind has the choose entry and six templates. Value 6 maps to note index 5, past the
    // five notes, while value 1 below maps to note 0.
    Names().SetValue(6);
    EXPECT_EQ(selector_->txtInfo->GetText(), "") << "a full template past the fifth note has none";
    Names().SetValue(1);
    EXPECT_EQ(selector_->txtInfo->GetText(), Constants::FULL_IFNO[0]);

    Kinds().SetValue(3);
    Names().SetValue(1);
    EXPECT_EQ(selector_->txtInfo->GetText(), "") << "water templates carry no notes";

    Kinds().SetValue(0);
    EXPECT_FALSE(Shown(Names()));
    EXPECT_FALSE(Shown(*player_));
}

TEST_F(DevParticlesTest, ANewTemplateShowsStoppedAndThePlayButtonStartsIt) {
    EXPECT_FALSE(player_->btnPlay->IsInteractable()) << "nothing to play yet";
    Kinds().SetValue(1);
    Names().SetValue(5);  // sparkle, a looping effect
    // These frames show that a chosen template stays stopped with time running, even one whose
    // loop flag is set.
    engine_.Step(10);
    EXPECT_FALSE(AnyPlaying());
    EXPECT_TRUE(player_->btnPlay->IsInteractable());
    EXPECT_TRUE(player_->toggleLooping->IsOn()) << "the toggle shows the template's loop flag";
    player_->btnPlay->OnClick().Invoke();
    engine_.Step(10);
    EXPECT_TRUE(AnyPlaying());

    Names().SetValue(7);  // spread burst, once
    EXPECT_FALSE(player_->toggleLooping->IsOn());
    EXPECT_FALSE(AnyPlaying());
    // The toggle was just seen to be off, so this is a real change of value. It has to reach each
    // system of the instance, not just the first.
    player_->toggleLooping->SetIsOn(true);
    for (auto* s : Systems()) EXPECT_TRUE(s->looping);
    engine_.Step(2);
    EXPECT_TRUE(AnyPlaying()) << "changing the loop flag plays the effect";
}

TEST_F(DevParticlesTest, TheFollowTemplateFallsWhenPlayed) {
    Kinds().SetValue(1);
    Names().SetValue(3);
    ASSERT_EQ(player_->_particleObj->Name(), "mini_follow");
    engine_.Step(5);
    // The height is taken after a few idle frames and before playing, so the drop measured below
    // comes from the play call.
    const float start = player_->_particleObj->Position().y;
    player_->PlayParticle();
    engine_.Step(20);
    EXPECT_LT(player_->_particleObj->Position().y, start - 0.1f);
}

TEST_F(DevParticlesTest, EachEffectButtonShowsItsEffectAlone) {
    auto* panel = engine_->FindFirst<ParticleController>();
    ASSERT_NE(panel, nullptr);
    for (const auto& effect : panel->objParticles) EXPECT_FALSE(effect->ActiveSelf());
    panel->StartSteam();
    panel->StartFlyUp();
    // Steam was started first and fly-up second. With index 6 alone active, starting an effect
    // must also have hidden the one before it.
    for (size_t i = 0; i < panel->objParticles.size(); ++i)
        EXPECT_EQ(panel->objParticles[i]->ActiveSelf(), i == 6) << i;
}

}  // namespace
}  // namespace lumeko::testing
