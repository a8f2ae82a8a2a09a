#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/source_object.h"
#include "game/core/data_mng.h"
#include "tests/game/core/game_core_fixture.h"

namespace lumeko::testing {

/// The game core's headless engine with a preference store, a debug or release application,
/// stand-ins for the scenes a hub loads, and a log of every sound started, with its time.
class RoomHubTest : public GameCoreTest {
protected:
    using SourceObject = Norvu::Module::Sound::SourceObject;
    using ESoundType = Norvu::Module::Sound::ESoundType;

    struct Heard {
        std::string key;
        double time;
    };

    RoomHubTest() { Store(); }

    void InstallApplication(bool debugBuild) {
        engine::ApplicationSettings settings;
        settings.debugBuild = debugBuild;
        settings.persistentDataPath = folder_ / "persistent";
        engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
    }

    /// Scenes that only hold a camera, so loads into them succeed.
    void AddStandIns(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            engine_->RegisterScene(name, [](engine::Scene& scene) {
                engine::Object& camera = scene.CreateObject("Main Camera");
                camera.SetTag("MainCamera");
                camera.AddComponent<engine::Camera>();
            });
    }

    double Now() { return engine_->Time().UnscaledTime(); }

    /// Steps frame by frame, noting every sound that starts.
    void Run(double seconds) {
        const double end = Now() + seconds - 1e-6;
        while (Now() < end) {
            engine_.Step();
            Listen();
        }
    }
    /// Steps until `done` holds or `limit` seconds have passed; false on the limit.
    template <class Condition>
    bool RunUntil(Condition done, double limit) {
        const double end = Now() + limit;
        while (!done()) {
            if (Now() >= end) return false;
            engine_.Step();
            Listen();
        }
        return true;
    }

    void Listen() {
        for (ESoundType type : {ESoundType::Bgm, ESoundType::Narration, ESoundType::Effect, ESoundType::UI}) {
            engine::Object* root = SoundManager::Instance().Root(type);
            for (int i = 0; root != nullptr && i < root->ChildCount(); ++i) {
                auto* source = root->Child(i)->GetComponent<SourceObject>();
                if (source == nullptr) continue;
                bool known = false;
                for (const auto& ref : seen_) known = known || ref.Get() == source;
                if (known) continue;
                seen_.emplace_back(source);
                heard_.push_back({source->sourceData.key, Now()});
            }
        }
    }

    /// Times at which `key` started.
    std::vector<double> TimesOf(const std::string& key) const {
        std::vector<double> times;
        for (const Heard& h : heard_)
            if (h.key == key) times.push_back(h.time);
        return times;
    }
    bool WasHeard(const std::string& key) const { return !TimesOf(key).empty(); }
    double FirstTime(const std::string& key) const {
        auto times = TimesOf(key);
        return times.empty() ? -1 : times.front();
    }

    std::vector<Heard> heard_;
    std::vector<engine::Ref<SourceObject>> seen_;
};

}  // namespace lumeko::testing
