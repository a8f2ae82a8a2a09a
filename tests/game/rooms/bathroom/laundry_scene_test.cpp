/*
 * Plays the laundry scene by simulated touch and checks the clothes, baskets, piles, machine and
 * scene changes on the way. Each scene test calls Open() first and then moves the scene on by
 * sorting clothes, carrying a pile to the machine or running a wash. Waits go through child, so a
 * check is made only once the scene has reached the moment it is about. The table test at the end
 * needs no play: it builds layouts in engines of its own and reads the problems that Build
 * returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "tests/game/rooms/bathroom/laundry_fixture.h"

namespace lumeko::testing {
namespace {

TEST_F(LaundryTest, ClothesWaitForBothBasketsThenOnlyTheNextClothIsTakeable) {
    Open();
    ASSERT_EQ(Scene()->_state, State::Classify);
    EXPECT_FALSE(ChildPlayer::CanTouch(NextCloth().Owner())) << "not while the baskets slide in";
    ASSERT_TRUE(child.WaitForInput(NextCloth().Owner()));
    EXPECT_FALSE(ChildPlayer::CanTouch(Scene()->listCloth[1]->Owner()));
}

TEST_F(LaundryTest, TheNextClothIsTakeableAtOnceWhileTheAcceptedOneHops) {
    Open();
    LaundryCloth& first = NextCloth();
    ASSERT_TRUE(SortNext());
    // One frame is enough for the next cloth to accept touch but too short for the hop to land. A
    // longer wait here would no longer prove that the two overlap.
    engine_.Step();
    ASSERT_EQ(Basket(first.isWhite).listCloth.size(), 0u) << "still hopping";
    EXPECT_TRUE(ChildPlayer::CanTouch(NextCloth().Owner()));
    EXPECT_NE(&NextCloth(), &first);
}

TEST_F(LaundryTest, AClothOfTheWrongColourWobblesAndFliesBackToBeTriedAgain) {
    Open();
    LaundryCloth& cloth = NextCloth();
    const engine::Vec3 home = cloth.Owner().Position();
    const size_t before = Scene()->listCloth.size();
    // The false asks for the basket of the other colour. A true result can't mean that the cloth
    // was accepted, since the list of waiting clothes must keep its size below.
    ASSERT_TRUE(SortNext(false));
    // The cloth takes touch again only when it is back, so its position is compared after this
    // wait and not in mid-flight.
    ASSERT_TRUE(child.WaitForInput(cloth.Owner()));
    EXPECT_EQ(Scene()->listCloth.size(), before);
    EXPECT_LT((cloth.Owner().Position() - home).Length(), 0.05f);
    EXPECT_TRUE(Basket(!cloth.isWhite).listCloth.empty());
}

TEST_F(LaundryTest, OlderClothesInABasketGreyOneStepPerNewerCloth) {
    Open();
    ASSERT_TRUE(SortAll());
    for (bool white : {true, false}) {
        const auto& list = Basket(white).listCloth;
        ASSERT_EQ(list.size(), 3u);
        // The list runs from oldest to newest, and each newer cloth takes 0.1 off: the first of
        // three has two newer ones, so 1.0 - 2 * 0.1 = 0.8, and the last keeps full brightness.
        const float expected[] = {0.8f, 0.9f, 1.0f};
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_NEAR(list[i]->spriteRenderer->GetColor().r, expected[i], 1e-4f) << i;
            EXPECT_EQ(list[i]->isWhite, white);
        }
    }
}

TEST_F(LaundryTest, TwoWashesEndInTheLaundryLineAndOnlyTheUnwashedPileComesBackToLife) {
    Open();
    ASSERT_TRUE(SortAll());
    ASSERT_TRUE(Wash(false));
    EXPECT_FALSE(ChildPlayer::CanTouch(Scene()->button->Owner())) << "one press per wash";
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Put2; }));
    EXPECT_EQ(Scene()->button->_count, 1);
    EXPECT_EQ(Basket(false).listCloth.front()->spriteRenderer->GetSprite(),
              Basket(false).listCloth.front()->spriteWet)
        << "the washed clothes are wet";
    // Waiting for the unwashed pile first gives the next check its meaning: by then touch is back
    // on, so a washed pile that refuses it does so for good reason and not because it is too
    // early.
    ASSERT_TRUE(child.WaitForInput(Basket(true).pile->Owner()));
    EXPECT_FALSE(ChildPlayer::CanTouch(Basket(false).pile->Owner())) << "a washed pile stays put";
    ASSERT_TRUE(Wash(true));
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Finish; }));
    EXPECT_EQ(Scene()->button->_count, 2);
    // This stops 0.2 s short of the 7.9 s delay, so the laundry scene must still be active; the
    // wait after it then sees the load itself.
    engine_.StepSeconds(7.7);
    EXPECT_EQ(engine_->ActiveSceneName(), LaundryScene::kSceneName) << "7.9 s from Finish to the load";
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == LaundryScene::kNextScene; }));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1) << "only the line reports the activity";
}

TEST_F(LaundryTest, TheWrongDetergentIsRefusedAndTheCaseStaysOpen) {
    Open();
    ASSERT_TRUE(SortAll());
    LaundryPile& pile = *Basket(true).pile;
    ASSERT_TRUE(child.WaitForInput(pile.Owner()));
    ASSERT_TRUE(CarryTo(pile.Owner(), Scene()->machine->Owner().Position().XY()));
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Powder; }));
    // The pile in the machine came from Basket(true), so Box(false) is the detergent that doesn't
    // match it.
    ASSERT_TRUE(child.WaitForInput(Box(false).Owner()));
    ASSERT_TRUE(CarryTo(Box(false).Owner(), Scene()->machine->Owner().Position().XY()));
    // The refused box becomes touchable again once it is back, which marks the point where the
    // state and the open case can be checked.
    ASSERT_TRUE(child.WaitForInput(Box(false).Owner()));
    EXPECT_EQ(Scene()->_state, State::Powder);
    EXPECT_EQ(Scene()->machine->listAnimMachine[0]->CurrentAnimationName(0), LaundryMachine::kCaseOpen);
    EXPECT_FALSE(Scene()->rendererGuide->Owner().ActiveSelf()) << "the guide stops at every release";
}

TEST_F(LaundryTest, TheDoorClosesInTheLengthOfItsClipToZeroExactly) {
    Open();
    ASSERT_TRUE(SortAll());
    LaundryPile& pile = *Basket(true).pile;
    ASSERT_TRUE(child.WaitForInput(pile.Owner()));
    ASSERT_TRUE(CarryTo(pile.Owner(), Scene()->machine->Owner().Position().XY()));
    // A time scale of 0 shows that the clip no longer runs by itself and is being wound back, so
    // the timing starts here.
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->machine->listAnimMachine[0]->TimeScale() == 0; }));
    float seconds = 0;
    // The 3 s limit ends the loop if Powder never comes.
    while (Scene()->_state != State::Powder && seconds < 3) {
        engine_.Step();
        seconds += 1.0f / 60;
    }
    const float clip = Scene()->machine->listAnimMachine[1]->CurrentDuration(0);
    // Time is counted in whole frames, so the start and the end can each be off by a little; 2.5
    // frames at 60 per second allow about 0.042 s.
    EXPECT_NEAR(seconds, clip, 2.5f / 60);
    // The comparison is exact because time 0 is the shut pose: any remainder would leave the door
    // or case slightly open.
    for (const auto& anim : Scene()->machine->listAnimMachine)
        EXPECT_EQ(anim->TrackTime(0), 0.0f);
}

TEST_F(LaundryTest, SkipGoesOnToTheLaundryLineNeverTheHub) {
    Open();
    Scene()->SkipScene(LaundryScene::kNextScene);
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == LaundryScene::kNextScene; }));
}

// One row of the table: a layout that differs from the default in at most one field, and the text
// its first problem must contain. A null `mentions` means that no problem may be reported.
struct CheckCase {
    const char* name;
    laundry_layout::Layout layout;
    const char* mentions;
};

TEST(LaundryChecks, EachShortfallOfTheAuthoredDataIsOneLineNamingIt) {
    const CheckCase cases[] = {
        {"authored", {}, nullptr},
        {"one basket", {.baskets = 1}, "listBasket"},
        {"coloured first", {.colorBasketFirst = true}, "white basket first"},
        {"one skeleton", {.machineSkeletons = 1}, "listAnimMachine"},
        {"three effects", {.particles = 3}, "particles"},
        {"one box input", {.stickerInputs = 1}, "stickerInputs"},
        {"button on", {.buttonInputOn = true}, "start button"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row keeps the "check" scene and the services of one case out of
        // the next.
        TestEngine engine;
        engine->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        const laundry_layout::Layout layout = c.layout;
        std::vector<std::string> problems;
        // The callback fills `problems` through a reference, so the list is read only after
        // LoadNow has run it. Resources must be set before that load.
        engine->RegisterScene("check",
                              [&](engine::Scene& scene) { problems = laundry_layout::Build(scene, layout); });
        engine.LoadNow("check");
        if (c.mentions == nullptr) {
            // The message after << is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        // This has to be an ASSERT: it leaves the test before front() could be called on an empty
        // list.
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(c.mentions), std::string::npos) << problems.front();
    }
}

}  // namespace
}  // namespace lumeko::testing
