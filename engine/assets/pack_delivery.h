#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/pack.h"

namespace engine {

class Engine;

/// Error codes of the store's pack delivery.
enum class PackErrorCode {
    None,
    AppUnavailable,
    BundleUnavailable,
    NetworkError,
    AccessDenied,
    InsufficientStorage,
    AssetBundleLoadingError,
    Canceled,
    InternalError,
    PlayStoreNotFound,
    NetworkUnrestricted,
    AppNotOwned,
};

/// The code's name as the game prints it ("NetworkError"); "None" for no error.
std::string_view PackErrorName(PackErrorCode code);
/// The store's description of the code; "" for no error.
std::string_view PackErrorMessage(PackErrorCode code);

/// Where a retrieval stands.
enum class PackStatus { Pending, Downloading, WaitingForWifi, Loading, Loaded, Failed };

/// The player's answer to the download-over-cellular-data dialog.
enum class CellularDataAnswer { Accepted, Denied, Undetermined };

/// One retrieval of a pack; the delivery moves it on at a fixed point of the frame.
class PackRequest {
public:
    /// Loaded or Failed.
    bool IsDone() const { return status_ == PackStatus::Loaded || status_ == PackStatus::Failed; }
    PackErrorCode Error() const { return error_; }
    PackStatus Status() const { return status_; }
    /// 0..1 of the download.
    float DownloadProgress() const { return progress_; }
    /// The loaded pack once Loaded; null otherwise.
    const std::shared_ptr<AssetPack>& Pack() const { return pack_; }
    const std::string& PackName() const { return name_; }

private:
    friend class LocalPackDelivery;
    std::string name_;
    PackStatus status_ = PackStatus::Pending;
    PackErrorCode error_ = PackErrorCode::None;
    float progress_ = 0;
    std::shared_ptr<AssetPack> pack_;
};

/// The store's pack delivery as the game uses it. Completions arrive on the main thread, never
/// inside the call that asked for them.
class PackDelivery {
public:
    virtual ~PackDelivery() = default;
    /// Starts fetching the pack (or loading it when it is already on the device).
    virtual std::shared_ptr<const PackRequest> Retrieve(const std::string& name) = 0;
    /// The pack is on the device.
    virtual bool IsDownloaded(std::string_view name) const = 0;
    /// Removes the pack from the device; completes with the error code (None: removed).
    virtual void Remove(const std::string& name, std::function<void(PackErrorCode)> done) = 0;
    /// Asks to download over cellular data; completes with the answer and an error code.
    virtual void ShowCellularDataConfirmation(std::function<void(CellularDataAnswer, PackErrorCode)> done) = 0;
    /// Completes with the pack's download size in bytes, or -1 and the error code.
    virtual void GetDownloadSize(const std::string& name, std::function<void(int64_t, PackErrorCode)> done) = 0;
};

/// Scripted behaviour of one pack in the stand-in.
struct PackScript {
    int64_t downloadSize = -1;                    ///< < 0: the pack file's size
    PackErrorCode sizeError = PackErrorCode::None;  ///< GetDownloadSize fails with this
    double downloadSeconds = 0.5;                 ///< unscaled seconds from progress 0 to 1
    bool waitForWifi = false;                     ///< stops as WaitingForWifi until the dialog is accepted
    PackErrorCode retrieveError = PackErrorCode::None;  ///< the download fails with this ...
    float failAtProgress = 0;                     ///< ... once it has reached this much
    PackErrorCode removeError = PackErrorCode::None;  ///< Remove fails with this
};

/// Scripted answer of the cellular-data dialog.
struct CellularScript {
    CellularDataAnswer answer = CellularDataAnswer::Accepted;
    PackErrorCode error = PackErrorCode::None;
};

/// The store's part played locally: packs are the files <storeFolder>/<name>; which packs are
/// "on the device" is kept in memory. Answers (removal, size, the dialog) come `answerSeconds`
/// after the call, at the earliest in the next frame.
class LocalPackDelivery final : public PackDelivery {
public:
    /// Creates the stand-in as the engine's PackDelivery service, stepped at FramePhase::Input.
    static LocalPackDelivery& Install(Engine& engine, std::filesystem::path storeFolder);

    explicit LocalPackDelivery(std::filesystem::path storeFolder);

    std::shared_ptr<const PackRequest> Retrieve(const std::string& name) override;
    bool IsDownloaded(std::string_view name) const override;
    void Remove(const std::string& name, std::function<void(PackErrorCode)> done) override;
    void ShowCellularDataConfirmation(std::function<void(CellularDataAnswer, PackErrorCode)> done) override;
    void GetDownloadSize(const std::string& name, std::function<void(int64_t, PackErrorCode)> done) override;

    void Script(const std::string& name, PackScript script) { scripts_[name] = script; }
    void ScriptCellular(CellularScript script) { cellular_ = script; }
    void SetDownloaded(const std::string& name, bool downloaded);
    void SetAnswerSeconds(double seconds) { answerSeconds_ = seconds; }
    /// How often the dialog was shown.
    int CellularDialogsShown() const { return dialogsShown_; }
    const std::filesystem::path& StoreFolder() const { return storeFolder_; }

    /// Moves downloads on by `unscaledDelta` and delivers the answers that fell due.
    void Update(double unscaledDelta);

private:
    struct Pending {
        double due;
        std::function<void()> deliver;
    };

    const PackScript& ScriptOf(const std::string& name) const;
    std::filesystem::path FileOf(const std::string& name) const { return storeFolder_ / name; }
    void Answer(std::function<void()> deliver);
    void Advance(PackRequest& request, double delta);
    void Finish(PackRequest& request);

    std::filesystem::path storeFolder_;
    std::map<std::string, PackScript, std::less<>> scripts_;
    CellularScript cellular_;
    std::set<std::string, std::less<>> downloaded_;
    std::vector<std::shared_ptr<PackRequest>> requests_;
    std::vector<Pending> pending_;
    double now_ = 0;
    double answerSeconds_ = 0;
    int dialogsShown_ = 0;
    bool wifiAllowed_ = false;
};

}  // namespace engine
