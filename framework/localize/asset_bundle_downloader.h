#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/pack.h"
#include "engine/core/component.h"
#include "framework/localize/bundle_request_error.h"

namespace engine {
class PackDelivery;
}

namespace Norvu::Module::Localize {

/// Fetches language packs through the engine's pack delivery (its PackDelivery service). Without
/// that service every fetch fails with InternalError and nothing is on the device.
class AssetBundleDownloader final : public engine::Component {
public:
    using ProgressCallback = std::function<void(float)>;
    using BundleCallback =
        std::function<void(std::shared_ptr<engine::AssetPack>, std::shared_ptr<bundleRequestError>)>;

    /// Starts CLoadAssetBundleAOS on this component; `onResult` runs once, in a later frame.
    void LoadAssetBundle(std::string bundleName, ProgressCallback onProgress, BundleCallback onResult);
    /// The store has the pack on the device.
    bool IsDownloaded(const std::string& name) const;
    /// Removes the pack; `onResult` gets true when the removal ended without error.
    void RemoveAssetBundle(const std::string& name, std::function<void(bool)> onResult);
    /// The pack's download size, or -1 on an error.
    void CGetDownloadSize(const std::string& name, std::function<void(int64_t)> onResult);

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override { return nullptr; }

private:
    engine::PackDelivery* Delivery() const;
    /// Steps once per frame: progress while downloading, the cellular-data dialog while waiting
    /// for Wi-Fi (a refusal quits the app), the result when done.
    engine::Routine CLoadAssetBundleAOS(std::string bundleName, ProgressCallback onProgress, BundleCallback onResult);
};

}  // namespace Norvu::Module::Localize
