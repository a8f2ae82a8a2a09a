/*
 * Fetches language packs through the engine's PackDelivery service and hands results back through
 * callbacks. A load runs as a routine that starts the request, then checks it once a frame,
 * reporting progress until it is done. If the request waits for Wi-Fi, the routine asks the player
 * about mobile data and goes on only after consent. The other calls answer straight from the
 * service, and each copes with the service being absent.
 */
#include "framework/localize/asset_bundle_downloader.h"

#include "engine/assets/pack_delivery.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/routine/routine.h"

namespace Norvu::Module::Localize {

using engine::PackErrorCode;
using engine::PackStatus;

namespace {

// Shared with the dialog's callback: the answer may come after the routine ended with its host.
struct CellularAnswer {
    bool given = false;
    // Read only after `given` is true; until then false means no answer yet, not a refusal.
    bool allowed = false;
};

}  // namespace

engine::PackDelivery* AssetBundleDownloader::Delivery() const {
    return GetEngine().FindService<engine::PackDelivery>();
}

void AssetBundleDownloader::LoadAssetBundle(std::string bundleName, ProgressCallback onProgress,
                                            BundleCallback onResult) {
    StartRoutine(CLoadAssetBundleAOS(std::move(bundleName), std::move(onProgress), std::move(onResult)));
}

// Without a delivery service this is false, the same answer as for a pack that is not there.
bool AssetBundleDownloader::IsDownloaded(const std::string& name) const {
    engine::PackDelivery* delivery = Delivery();
    return delivery != nullptr && delivery->IsDownloaded(name);
}

void AssetBundleDownloader::RemoveAssetBundle(const std::string& name, std::function<void(bool)> onResult) {
    engine::PackDelivery* delivery = Delivery();
    if (delivery == nullptr) {
        // With no service the callback runs inside this call, so callers must be ready for an
        // answer before the function returns.
        if (onResult) onResult(false);
        return;
    }
    delivery->Remove(name, [onResult = std::move(onResult)](PackErrorCode error) {
        if (onResult) onResult(error == PackErrorCode::None);
    });
}

// Passes on the size, or -1 when there is no service or the query failed, so a result of 0 is a
// real size and not an error.
void AssetBundleDownloader::CGetDownloadSize(const std::string& name, std::function<void(int64_t)> onResult) {
    engine::PackDelivery* delivery = Delivery();
    if (delivery == nullptr) {
        if (onResult) onResult(-1);
        return;
    }
    delivery->GetDownloadSize(name, [onResult = std::move(onResult)](int64_t size, PackErrorCode error) {
        if (onResult) onResult(error == PackErrorCode::None ? size : -1);
    });
}

// The parameters are taken by value because the routine outlives the call that started it;
// `report` may refer to `onProgress` since both live in the routine's frame.
engine::Routine AssetBundleDownloader::CLoadAssetBundleAOS(std::string bundleName, ProgressCallback onProgress,
                                                           BundleCallback onResult) {
    auto report = [&onProgress](float progress) {
        if (onProgress) onProgress(progress);
    };
    engine::PackDelivery* delivery = Delivery();
    if (delivery == nullptr) {
        engine::LogError("LoadAssetBundle Error : " + std::string(engine::PackErrorName(PackErrorCode::InternalError)) +
                         " (no pack delivery)");
        // Failures are reported one frame later, here and below, whereas a finished pack is handed
        // over in the same step.
        co_await engine::NextFrame();
        if (onResult) onResult(nullptr, std::make_shared<AosBundleLoadErrorInfo>(PackErrorCode::InternalError));
        co_return;
    }
    const std::shared_ptr<const engine::PackRequest> request = delivery->Retrieve(bundleName);
    // Waits below poll each frame instead of awaiting a condition lambda: g++ 12 destroys a lambda
    // temporary of a co_await expression twice, which freed its captured shared_ptr early (ASan).
    std::shared_ptr<CellularAnswer> answer;
    while (true) {
        // Tested before the status, so a request that is already complete skips both the dialog
        // and the progress report.
        if (request->IsDone()) {
            if (request->Error() == PackErrorCode::None) {
                if (onResult) onResult(request->Pack(), std::make_shared<AosBundleLoadErrorInfo>(PackErrorCode::None));
                co_return;
            }
            engine::LogError("LoadAssetBundle Error : " + std::string(engine::PackErrorName(request->Error())));
            co_await engine::NextFrame();
            if (onResult) onResult(nullptr, std::make_shared<AosBundleLoadErrorInfo>(request->Error()));
            co_return;
        }
        if (request->Status() == PackStatus::WaitingForWifi) {
            // A new answer for each dialog, so that a reply to an earlier one cannot count for
            // this one.
            answer = std::make_shared<CellularAnswer>();
            delivery->ShowCellularDataConfirmation([answer](engine::CellularDataAnswer reply, PackErrorCode error) {
                answer->given = true;
                // A dialog that failed to show or ended in an error counts as a refusal, whatever
                // the reply says.
                answer->allowed = error == PackErrorCode::None && reply == engine::CellularDataAnswer::Accepted;
            });
            while (!answer->given) co_await engine::NextFrame();
            if (!answer->allowed) {
                // Without the player's consent to use mobile data the pack never comes.
                if (auto* app = GetEngine().FindService<engine::Application>())
                    app->Quit();
                else
                    GetEngine().RequestQuit();
                co_return;
            }
            while (request->Status() == PackStatus::WaitingForWifi) co_await engine::NextFrame();
        }
        // Also reached after consent, once the status has left WaitingForWifi; without that wait
        // the next round would open the dialog again.
        report(request->DownloadProgress());
        co_await engine::NextFrame();
    }
}

}  // namespace Norvu::Module::Localize
