/*
 * Plays out asset pack downloads against files in a local folder, with delays and failures taken
 * from a PackScript per pack. Retrieve hands back a shared request for the caller to poll, while
 * Remove, GetDownloadSize and ShowCellularDataConfirmation queue a callback through Answer. Both
 * wait for Update, which moves the clock, steps the open requests through Advance, drops the
 * finished ones and then delivers the answers that are due. Install has the engine call Update in
 * its input phase.
 */
#include "engine/assets/pack_delivery.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A row of a table indexed by the numeric value of PackErrorCode, so a new code needs its row at
// the same position and a larger array size.
struct CodeText {
    std::string_view name;
    std::string_view message;
};

// In the order of PackErrorCode.
constexpr std::array<CodeText, 12> kCodes = {{
    {"None", ""},
    {"AppUnavailable", "The requesting app is unavailable."},
    {"BundleUnavailable", "The requested asset pack is unavailable."},
    {"NetworkError", "Network error. Unable to obtain asset pack details."},
    {"AccessDenied",
     "Download not permitted under current device circumstances, for example the app is running in the background."},
    {"InsufficientStorage", "Asset pack installation failed due to insufficient storage."},
    {"AssetBundleLoadingError", "AssetBundle failed to load."},
    {"Canceled", "The download was cancelled, likely by the user cancelling the download notification."},
    {"InternalError", "Unknown error retrieving asset pack."},
    {"PlayStoreNotFound", "The Play Store app is either not installed or not the official version."},
    {"NetworkUnrestricted", "no asset packs are waiting for Wi-Fi."},
    {"AppNotOwned",
     "The app isn't owned by any user on this device. An app is \"owned\" if it has been acquired from the Play "
     "Store."},
}};

}  // namespace

// The index is not range-checked: code must be one of the enumerators, with a value from 0 to 11.
std::string_view PackErrorName(PackErrorCode code) { return kCodes[static_cast<size_t>(code)].name; }
std::string_view PackErrorMessage(PackErrorCode code) { return kCodes[static_cast<size_t>(code)].message; }

LocalPackDelivery& LocalPackDelivery::Install(Engine& engine, fs::path storeFolder) {
    auto& delivery = static_cast<LocalPackDelivery&>(engine.SetService<PackDelivery>(
        std::make_unique<LocalPackDelivery>(std::move(storeFolder))));
    // The system looks the service up on each run instead of keeping a pointer, so it goes idle
    // when another kind of PackDelivery takes its place. Install once per engine, since a second
    // system would advance the same delivery twice a frame.
    engine.AddSystem(FramePhase::Input, [](Engine& e) {
        if (auto* local = dynamic_cast<LocalPackDelivery*>(e.FindService<PackDelivery>()))
            local->Update(e.Time().UnscaledDeltaTime());
    });
    return delivery;
}

LocalPackDelivery::LocalPackDelivery(fs::path storeFolder) : storeFolder_(std::move(storeFolder)) {}

// Looked up at each use, so a script changed in mid-download counts from the next step. The
// default is static because a reference to it is returned.
const PackScript& LocalPackDelivery::ScriptOf(const std::string& name) const {
    static const PackScript kDefault;
    auto it = scripts_.find(name);
    return it == scripts_.end() ? kDefault : it->second;
}

void LocalPackDelivery::SetDownloaded(const std::string& name, bool downloaded) {
    if (downloaded)
        downloaded_.insert(name);
    else
        downloaded_.erase(name);
}

bool LocalPackDelivery::IsDownloaded(std::string_view name) const { return downloaded_.find(name) != downloaded_.end(); }

void LocalPackDelivery::Answer(std::function<void()> deliver) {
    pending_.push_back({now_ + answerSeconds_, std::move(deliver)});
}

std::shared_ptr<const PackRequest> LocalPackDelivery::Retrieve(const std::string& name) {
    auto request = std::make_shared<PackRequest>();
    request->name_ = name;
    requests_.push_back(request);
    return request;
}

// Clears the downloaded mark and leaves the file in place, so a later Retrieve goes through the
// download again. The mark is gone before done runs, so the callback already sees the new state.
void LocalPackDelivery::Remove(const std::string& name, std::function<void(PackErrorCode)> done) {
    Answer([this, name, done = std::move(done)] {
        const PackErrorCode error = ScriptOf(name).removeError;
        if (error == PackErrorCode::None) downloaded_.erase(name);
        if (done) done(error);
    });
}

void LocalPackDelivery::ShowCellularDataConfirmation(std::function<void(CellularDataAnswer, PackErrorCode)> done) {
    ++dialogsShown_;
    // Judged at the time of the call: a request that is still Pending does not count until an
    // Update has moved it to WaitingForWifi.
    const bool anyWaiting = std::any_of(requests_.begin(), requests_.end(), [](const auto& r) {
        return r->status_ == PackStatus::WaitingForWifi;
    });
    CellularScript answer = cellular_;
    // With nothing waiting there is nothing to confirm, but a scripted error still takes
    // precedence over this answer.
    if (!anyWaiting && answer.error == PackErrorCode::None)
        answer = {CellularDataAnswer::Undetermined, PackErrorCode::NetworkUnrestricted};
    Answer([this, answer, done = std::move(done)] {
        // One flag serves all packs. Answers run after the requests were stepped, so the waiting
        // ones start downloading on the next Update.
        if (answer.answer == CellularDataAnswer::Accepted && answer.error == PackErrorCode::None) wifiAllowed_ = true;
        if (done) done(answer.answer, answer.error);
    });
}

void LocalPackDelivery::GetDownloadSize(const std::string& name, std::function<void(int64_t, PackErrorCode)> done) {
    Answer([this, name, done = std::move(done)] {
        const PackScript& script = ScriptOf(name);
        std::error_code ec;
        const auto fileSize = fs::file_size(FileOf(name), ec);
        // A missing file outranks the scripted error. On an error the size stays -1; otherwise a
        // scripted size of 0 is reported as it is, and a negative one means the file's own length.
        PackErrorCode error = ec ? PackErrorCode::BundleUnavailable : script.sizeError;
        int64_t size = -1;
        if (error == PackErrorCode::None)
            size = script.downloadSize >= 0 ? script.downloadSize : static_cast<int64_t>(fileSize);
        if (done) done(size, error);
    });
}

// The pack counts as downloaded only once it has opened, so a file that fails to open does not
// gain the mark.
void LocalPackDelivery::Finish(PackRequest& request) {
    request.pack_ = AssetPack::Open(FileOf(request.name_));
    if (request.pack_ == nullptr) {
        request.status_ = PackStatus::Failed;
        request.error_ = PackErrorCode::AssetBundleLoadingError;
        return;
    }
    request.status_ = PackStatus::Loaded;
    downloaded_.insert(request.name_);
}

// Makes at most one change of status per call. A pack already downloaded thus needs two Updates to
// load (Pending, Loading), and another needs at least three.
void LocalPackDelivery::Advance(PackRequest& r, double delta) {
    const PackScript& script = ScriptOf(r.name_);
    switch (r.status_) {
        case PackStatus::Pending: {
            std::error_code ec;
            if (!fs::is_regular_file(FileOf(r.name_), ec)) {
                r.status_ = PackStatus::Failed;
                r.error_ = PackErrorCode::BundleUnavailable;
            } else if (IsDownloaded(r.name_)) {
                r.progress_ = 1;
                r.status_ = PackStatus::Loading;
            } else {
                r.status_ = script.waitForWifi && !wifiAllowed_ ? PackStatus::WaitingForWifi : PackStatus::Downloading;
            }
            break;
        }
        case PackStatus::WaitingForWifi:
            if (wifiAllowed_) r.status_ = PackStatus::Downloading;
            break;
        case PackStatus::Downloading:
            // With downloadSeconds 2 and a delta of 0.5, each step adds 0.25. If failAtProgress is
            // 0.3, the second step reaches 0.5, fails, and is set back to 0.3 so the caller sees
            // the scripted value. A threshold above 1 is not reached, and the download completes.
            r.progress_ = script.downloadSeconds > 0
                              ? std::min(1.0f, r.progress_ + static_cast<float>(delta / script.downloadSeconds))
                              : 1.0f;
            if (script.retrieveError != PackErrorCode::None && r.progress_ >= script.failAtProgress) {
                r.progress_ = std::min(r.progress_, std::max(0.0f, script.failAtProgress));
                r.status_ = PackStatus::Failed;
                r.error_ = script.retrieveError;
            } else if (r.progress_ >= 1.0f) {
                r.status_ = PackStatus::Loading;
            }
            break;
        case PackStatus::Loading: Finish(r); break;
        case PackStatus::Loaded:
        case PackStatus::Failed: break;
    }
}

void LocalPackDelivery::Update(double unscaledDelta) {
    now_ += std::max(0.0, unscaledDelta);
    for (auto& request : requests_) Advance(*request, unscaledDelta);
    // Callers keep their own shared pointer, so they can still read the result after the request
    // leaves this list.
    std::erase_if(requests_, [](const auto& r) { return r->IsDone(); });

    // Due answers are moved out before they run, because a callback may call Answer and push into
    // pending_, which would invalidate the iterators. Such a new answer waits for a later Update,
    // even with no delay. Answers due together run in the order they were queued.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& answer : due) answer.deliver();
}

}  // namespace engine
