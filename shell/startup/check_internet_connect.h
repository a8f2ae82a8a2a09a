#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "shell/startup/startup_popups.h"

/// The splash's reachability probe: one HEAD request when the component starts. Success (no
/// network error, status below 400) raises onInternetConnectChecked once; a failure or the
/// time-out opens the internet-error popup, whose button quits.
class CheckInternetConnect final : public engine::Component {
public:
    static constexpr double kTimeoutSeconds = 10;
    /// The root of a well-known public web site, over plain HTTP.
    static inline std::string PROBE_URL = "http://example.com/";

    engine::Event<> onInternetConnectChecked;
    /// Scene data; empty: ProbeUrl() decides.
    std::string probeUrl;

    /// probeUrl when set; else the root of the service address the app was pointed at (a local
    /// stand-in answers the probe there); else PROBE_URL.
    std::string ProbeUrl() const;

    /// Ends the app.
    void Quit();

    bool IsAnswered() const { return answered_; }
    /// The internet-error popup, once the probe failed.
    const std::optional<Norvu::Module::CommonScene::StartupPopup>& OpenedPopup() const { return popup_; }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<CheckInternetConnect>(*this);
    }

protected:
    void OnStart() override;

private:
    void OnProbeFailed(const std::string& why);

    bool answered_ = false;
    std::optional<Norvu::Module::CommonScene::StartupPopup> popup_;
};

/// "scheme://host[:port]/" of an http or https address; "" for anything else.
std::string RootOfUrl(std::string_view url);
