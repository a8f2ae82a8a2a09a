#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/host/native_bridge.h"
#include "engine/host/scripted_host.h"
#include "engine/platform/application.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "services/server/server_records.h"
#include "shell/more_apps/loop_banner.h"
#include "shell/more_apps/more_app_page.h"
#include "shell/more_apps/more_apps_layout.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The app's own identifier in these tests.
inline constexpr const char* kOwnApp = "com.norvu.lumeko";

/// A headless engine with the app facts, a canvas at the reference size and an event system
/// (one canvas unit is one screen pixel, the canvas centre at screen (640, 360)), and the home
/// screen's more-apps page built on it.
class MoreAppsFixture : public ::testing::Test {
protected:
    static constexpr engine::Vec2 kCentre{640, 360};

    void SetUp() override {
        engine::ApplicationSettings settings;
        settings.identifier = kOwnApp;
        settings.persistentDataPath = ::testing::TempDir() + "more_apps_fixture";
        settings.serviceUrl = ServiceUrl();
        auto& app = engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
        app.SetUrlLauncher([this](const std::vector<std::string>& argv) {
            launched_.push_back(argv.back());
            return true;
        });
        auto host = std::make_unique<engine::ScriptedHost>();
        host_ = host.get();
        engine::NativeBridge::Install(*engine_, std::move(host));
        canvas_ = &engine::CreateCanvas(*engine_, "Canvas");
        events_ = &engine::CreateEventSystem(*engine_);
        page_ = &MoreApp::BuildMoreAppPage(canvas_->Owner());
        engine_.Step();
    }

    /// The service the app talks to; none by default.
    virtual std::string ServiceUrl() { return ""; }

    static Norvu::Module::Server::Banner BannerOf(const std::string& package) {
        Norvu::Module::Server::Banner banner;
        banner.package_name = package;
        banner.img_text = "about " + package;
        return banner;
    }
    static std::vector<Norvu::Module::Server::Banner> Banners(const std::vector<std::string>& packages) {
        std::vector<Norvu::Module::Server::Banner> banners;
        for (const auto& package : packages)
            banners.push_back(BannerOf(package));
        return banners;
    }

    /// Shows the page with the carousel active, as an answer with banners does.
    MoreApp::LoopBanner& Carousel() {
        page_->Owner().SetActive(true);
        return *page_->loopBanner;
    }
    engine::RectTransform& Content() { return *page_->loopBanner->targetScroll->Content(); }

    /// "name@x" of each banner, left to right.
    std::vector<std::string> Row() const {
        std::vector<std::string> row;
        for (const auto& banner : page_->loopBanner->bannerList) {
            row.push_back(banner->Owner().Name() + "@" +
                          std::to_string(static_cast<int>(banner->AnchoredPosition().x)));
        }
        return row;
    }

    void Pointer(engine::Vec2 canvasPos, bool down) { events_->Pointer(0, kCentre + canvasPos, down); }

    /// Packages the host was asked to show store pages of.
    std::vector<std::string> StorePages() const {
        std::vector<std::string> packages;
        for (const auto& call : host_->CallsTo("moreApp"))
            packages.push_back(std::get<std::string>(call.args.at(0)));
        return packages;
    }

    TestEngine engine_;
    engine::ScriptedHost* host_ = nullptr;
    std::vector<std::string> launched_;
    engine::Canvas* canvas_ = nullptr;
    engine::UiEventSystem* events_ = nullptr;
    MoreApp::MoreAppPage* page_ = nullptr;
};

}  // namespace lumeko::testing
