#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/input_feed.h"
#include "framework/core/custom_ui_button.h"
#include "services/analytics/analytics_manager.h"
#include "services/server/server_manager.h"
#include "shell/home/home_scene.h"
#include "shell/home/home_scenes.h"
#include "shell/popup/popup_base.h"
#include "shell/popup/popup_kind_templates.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/popup_templates.h"
#include "tests/shell/startup/splash_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {

/// The device of the start-up tests with the popups and the home screen registered; "intro"
/// (where play leads) is a stub that counts arrivals.
class HomeFixture : public SplashFixture {
protected:
    using HomeScene = Norvu::Module::CommonScene::HomeScene;
    using PopupBase = Norvu::Module::Popup::PopupBase;
    using PopupManager = Norvu::Module::Popup::PopupManager;

    void SetUp() override {
        SplashFixture::SetUp();
        engine::Input::Install(*engine_);
        engine::FeedUiFromInput(*engine_);
        HomeScene::ResetReviewCheck();
        Norvu::Module::Popup::RegisterPopupTemplates(*engine_);
        Norvu::Module::Popup::RegisterPopupKindTemplates(*engine_);
        RegisterHomeScene(*engine_);
        engine_->RegisterScene("intro", [this](engine::Scene&) { ++introArrivals_; });
        // The logo starts analytics on a phone; events are dropped until its check passed.
        auto& analytics = Norvu::Module::Analytics::AnalyticsManager::Instance();
        analytics.Init();
        // The check answers on a worker thread: wait in real time, not in frames.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!analytics.IsAvailable() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(analytics.IsAvailable());
    }
    void TearDown() override {
        HomeScene::ResetReviewCheck();
        SplashFixture::TearDown();
    }

    /// Fetches the init record as the splash does; false when no answer came.
    bool FetchInit() {
        bool answered = false;
        Norvu::Module::Server::ServerManager::Instance().InitRequest([&](auto) { answered = true; });
        return RunUntil([&] { return answered; }) &&
               Norvu::Module::Server::ServerManager::Instance().initResponse != nullptr;
    }
    void StartHome() {
        engine_.LoadNow(HomeScene::kSceneName);
        engine_.Step();
    }
    HomeScene* Home() { return engine_->FindFirst<HomeScene>(); }

    PopupBase* Top() { return PopupManager::Instance().Top(); }
    /// The kind of the top popup by its object's name ("" without one).
    std::string TopName() { return Top() != nullptr ? Top()->Owner().Name() : ""; }
    /// Taps the first button of the top popup that is not its exit button, where it is drawn,
    /// through the mouse and the UI's raycast.
    void TapTopButton() {
        PopupBase* top = Top();
        ASSERT_NE(top, nullptr);
        for (auto* button : top->Owner().GetComponentsInChildren<Norvu::Module::Core::CustomUIButton>()) {
            if (button == top->exitButton.Get())
                continue;
            engine_.StepSeconds(0.5);  // the popup's scale-in
            ChildPlayer child(engine_);
            ASSERT_TRUE(child.TapUi(button->Owner())) << top->Owner().Name();
            return;
        }
        FAIL() << "no button on " << top->Owner().Name();
    }
    /// Runs until a popup is on top whose name contains `kind`.
    bool RunUntilPopup(const std::string& kind) {
        return RunUntil([&] { return TopName().find(kind) != std::string::npos; });
    }
    std::vector<std::string> Sent(const std::string& pathPart) const {
        std::vector<std::string> fields;
        for (const auto& request : service_.Requests()) {
            if (request.path.find(pathPart) != std::string::npos)
                fields.push_back(request.path);
        }
        return fields;
    }

    int introArrivals_ = 0;
};

}  // namespace lumeko::testing
