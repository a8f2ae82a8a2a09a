#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "tests/game/core/game_core_fixture.h"

namespace lumeko::testing {
namespace {

/// A controller that notes which scene's opening finished.
class NamedScene : public RecordingScene {
public:
    std::string sceneName;
    std::vector<std::string>* opened = nullptr;

    void AfterFade() override {
        RecordingScene::AfterFade();
        if (opened != nullptr) opened->push_back(sceneName);
    }
};

enum class Interruption { BackKey, SecondButton, Skip };

struct ChangeCase {
    const char* name;
    const char* from;
    const char* to;
    bool back;
};

/// A child presses back, another button or skip while a scene change runs. Whatever the moment,
/// the game ends on the scene of the load that was accepted, drawn (no cover left), with touch
/// free, and no leaving scene opens itself after a load began.
class SceneChangeInterruptionTest : public GameCoreTest {
protected:
    void SetUp() override {
        Store();
        for (const char* name : {"living_contents", "kitchen_contents", "sofa", "pot", "sun"}) {
            engine_->RegisterScene(name, [this, name](engine::Scene& scene) {
                auto& controller = scene.CreateObject("SceneMNG").AddComponent<NamedScene>();
                controller.bgmKey = "bgm_run";
                controller.sceneName = name;
                controller.opened = &opened_;
            });
        }
    }
    void Arrive(const std::string& name) {
        engine_.LoadNow(name);
        engine_.StepSeconds(4);
        ASSERT_FALSE(Blocked());
        opened_.clear();
    }
    /// Runs the interruption as the scene's buttons do; true when the loader accepted it.
    bool Interrupt(Interruption kind) {
        const bool accepted = !CommonOwn::SCENE_LOADING;
        SceneMNG* controller = engine_->FindFirst<NamedScene>();
        switch (kind) {
            case Interruption::BackKey:
                if (controller != nullptr) controller->OnBackButtonPressed("living_contents");
                break;
            case Interruption::SecondButton:
                CommonOwn::LoadScene("kitchen_contents", false);
                break;
            case Interruption::Skip:
                if (controller != nullptr) controller->SkipScene("sun");
                break;
        }
        return accepted && CommonOwn::SCENE_LOADING;
    }
    static const char* TargetOf(Interruption kind) {
        switch (kind) {
            case Interruption::BackKey: return "living_contents";
            case Interruption::SecondButton: return "kitchen_contents";
            case Interruption::Skip: return "sun";
        }
        return "";
    }

    std::vector<std::string> opened_;
};

TEST_F(SceneChangeInterruptionTest, EveryChangeInterruptedAtAnyMomentEndsOnAVisibleTappableScene) {
    const ChangeCase changes[] = {
        {"HubButton", "living_contents", "pot", false},  // behind the loading screen
        {"Finish", "sofa", "living_contents", false},    // behind the other loading screen
        {"Back", "sofa", "living_contents", true},       // white fade
        {"ChainNext", "pot", "sun", false},              // white fade
    };
    const double moments[] = {0.05, 0.5, 0.7, 1.0, 1.1, 1.6, 2.2, 3.5};
    for (const ChangeCase& change : changes) {
        for (Interruption kind : {Interruption::BackKey, Interruption::SecondButton, Interruption::Skip}) {
            for (double at : moments) {
                SCOPED_TRACE(std::string(change.name) + " interrupted by " + TargetOf(kind) + " at " +
                             std::to_string(at) + " s");
                Arrive(change.from);
                CommonOwn::LoadScene(change.to, change.back);
                engine_.StepSeconds(at);
                const std::string sceneAtInterruption = engine_->ActiveSceneName();
                const size_t openedBefore = opened_.size();
                const bool accepted = Interrupt(kind);
                const std::string expected = accepted ? TargetOf(kind) : change.to;
                // Until the accepted load lands, the scene being left must not open itself.
                while (accepted && engine_->ActiveSceneName() == sceneAtInterruption &&
                       sceneAtInterruption != expected) {
                    engine_.Step();
                    ASSERT_EQ(opened_.size(), openedBefore) << "the leaving scene opened mid-transition";
                    ASSERT_TRUE(Blocked()) << "touch freed mid-transition";
                }
                engine_.StepSeconds(6);
                EXPECT_EQ(engine_->ActiveSceneName(), expected);
                EXPECT_FLOAT_EQ(FadeAlpha(), 0) << "a cover is left over the scene";
                EXPECT_FALSE(LoadingScreenUp());
                EXPECT_FALSE(Blocked());
                EXPECT_FALSE(CommonOwn::SCENE_LOADING);
                ASSERT_FALSE(opened_.empty());
                EXPECT_EQ(opened_.back(), expected);
            }
        }
    }
}

}  // namespace
}  // namespace lumeko::testing
