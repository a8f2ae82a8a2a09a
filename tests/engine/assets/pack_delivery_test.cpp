#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/pack_delivery.h"
#include "engine/core/engine.h"
#include "tests/engine/assets/temp_folder.h"
#include "tests/support/test_engine.h"

namespace {

using engine::CellularDataAnswer;
using engine::PackErrorCode;
using engine::PackStatus;
using lumeko::testing::TempFolder;
using lumeko::testing::TestEngine;

TEST(PackErrorTest, EveryCodeHasItsOwnNameAndTheStoresMessage) {
    struct Row {
        PackErrorCode code;
        const char* name;
        const char* message;
    };
    const Row rows[] = {
        {PackErrorCode::None, "None", ""},
        {PackErrorCode::BundleUnavailable, "BundleUnavailable", "The requested asset pack is unavailable."},
        {PackErrorCode::NetworkError, "NetworkError", "Network error. Unable to obtain asset pack details."},
        {PackErrorCode::Canceled, "Canceled",
         "The download was cancelled, likely by the user cancelling the download notification."},
        {PackErrorCode::NetworkUnrestricted, "NetworkUnrestricted", "no asset packs are waiting for Wi-Fi."},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(engine::PackErrorName(row.code), row.name);
        EXPECT_EQ(engine::PackErrorMessage(row.code), row.message);
    }
    std::set<std::string_view> names;
    // Walks the codes by number and relies on AppNotOwned being the last.
    for (int c = 0; c <= static_cast<int>(PackErrorCode::AppNotOwned); ++c) {
        auto code = static_cast<PackErrorCode>(c);
        names.insert(engine::PackErrorName(code));
        EXPECT_EQ(engine::PackErrorMessage(code).empty(), code == PackErrorCode::None);
    }
    // The set drops duplicates, so two codes sharing a name would lower the count.
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(engine::PackErrorName(PackErrorCode::AppNotOwned), "AppNotOwned");
}

/// A store folder with a real "english" pack and a "korean" file that is not a zip.
class PackDeliveryTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the folder and the engine can be used
    // here.
    PackDeliveryTest() {
        const std::string xml = "<data><confirm>OK</confirm></data>";
        EXPECT_TRUE(engine::WritePack(store_.Path() / "english", {{"lumeko_text.xml", {xml.begin(), xml.end()}}}));
        // The file exists, so the download itself can succeed; the fault appears only when the
        // pack is opened.
        store_.Write("korean", std::string("damaged download"));
        delivery_ = &engine::LocalPackDelivery::Install(*engine_, store_.Path());
    }

    /// Steps until the request is done (at most `seconds`); returns the progress values seen.
    std::vector<float> RunToEnd(const engine::PackRequest& request, double seconds = 5) {
        std::vector<float> seen;
        // The limit counts frames at 60 a second, 300 by default. Reaching it is not reported, so
        // callers check IsDone() themselves.
        for (int frame = 0; frame < seconds * 60 && !request.IsDone(); ++frame) {
            engine_.Step();
            seen.push_back(request.DownloadProgress());
        }
        return seen;
    }

    // Declared before the engine and so destroyed after it: the store folder still exists while
    // the engine shuts down.
    TempFolder store_;
    TestEngine engine_;
    // Not owned; it points at the object that Install returned by reference.
    engine::LocalPackDelivery* delivery_ = nullptr;
};

TEST_F(PackDeliveryTest, RetrieveDownloadsWithRisingProgressThenLoads) {
    EXPECT_EQ(engine_->FindService<engine::PackDelivery>(), delivery_);
    // Scripted before Retrieve, so that the request runs with this duration.
    delivery_->Script("english", {.downloadSeconds = 0.5});
    auto request = delivery_->Retrieve("english");
    // Retrieve only queues the request. Even its first change of state waits for a step.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Status(), PackStatus::Pending);
    engine_.Step();
    EXPECT_EQ(request->Status(), PackStatus::Downloading);
    auto seen = RunToEnd(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Status(), PackStatus::Loaded);
    EXPECT_EQ(request->Error(), PackErrorCode::None);
    // Equal neighbours are allowed: progress may pause but must never fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Half a second is 30 frames; 25 leaves room for the step already taken and for rounding.
    EXPECT_GE(seen.size(), 25u) << "half a second of download at 60 frames a second";
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    ASSERT_NE(request->Pack(), nullptr);
    EXPECT_EQ(request->Pack()->Text("lumeko_text"), "<data><confirm>OK</confirm></data>");
    EXPECT_TRUE(delivery_->IsDownloaded("english"));

    auto again = delivery_->Retrieve("english");  // on the device now: no download
    auto frames = RunToEnd(*again);
    EXPECT_EQ(again->Status(), PackStatus::Loaded);
    // A second download would take about 30 frames, so this shows that none took place.
    EXPECT_LE(frames.size(), 2u);
}

struct FailureCase {
    const char* name;
    std::string pack;
    engine::PackScript script;
    PackErrorCode expected;
    // The highest progress allowed at the end: 0 when the request fails before any data arrives, 1
    // when the whole pack arrives and only loading fails.
    float maxProgress;
};

// Adds the case parameter to the fixture, so every case starts with a fresh store and engine.
class PackDeliveryFailureTest : public PackDeliveryTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PackDeliveryFailureTest, FailsWithTheCodeAndNoPack) {
    const FailureCase& c = GetParam();
    delivery_->Script(c.pack, c.script);
    auto request = delivery_->Retrieve(c.pack);
    RunToEnd(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Status(), PackStatus::Failed);
    EXPECT_EQ(request->Error(), c.expected);
    EXPECT_EQ(request->Pack(), nullptr);
    EXPECT_LE(request->DownloadProgress(), c.maxProgress);
    // Holds for the damaged pack too: a complete download that cannot be loaded does not count as
    // being on the device.
    EXPECT_FALSE(delivery_->IsDownloaded(c.pack));
}

// The last argument names each case after its `name` field. GoogleTest accepts only letters,
// digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackDeliveryFailureTest,
    ::testing::Values(
        FailureCase{"NotInTheStore", "arabic", {}, PackErrorCode::BundleUnavailable, 0.0f},
        FailureCase{"NetworkDropsHalfway", "english",
                    {.retrieveError = PackErrorCode::NetworkError, .failAtProgress = 0.5f},
                    PackErrorCode::NetworkError, 0.5f},
        FailureCase{"NoStorage", "english", {.retrieveError = PackErrorCode::InsufficientStorage},
                    PackErrorCode::InsufficientStorage, 0.0f},
        FailureCase{"DamagedPack", "korean", {}, PackErrorCode::AssetBundleLoadingError, 1.0f}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(PackDeliveryTest, WaitingForWifiGoesOnOnlyAfterTheDialogIsAccepted) {
    delivery_->Script("english", {.downloadSeconds = 0.2, .waitForWifi = true});
    auto request = delivery_->Retrieve("english");
    engine_.Step(10);
    EXPECT_EQ(request->Status(), PackStatus::WaitingForWifi);

    // Empty means that no answer has come yet. The callbacks write to it by reference, so it has
    // to outlive the steps below.
    std::optional<std::pair<CellularDataAnswer, PackErrorCode>> answer;
    delivery_->ScriptCellular({CellularDataAnswer::Denied, PackErrorCode::None});
    delivery_->ShowCellularDataConfirmation([&](CellularDataAnswer a, PackErrorCode e) { answer = {a, e}; });
    EXPECT_FALSE(answer.has_value()) << "answers come in a later frame";
    engine_.Step();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->first, CellularDataAnswer::Denied);
    // Denying leaves the request waiting rather than failing it, so the dialog can be shown again.
    engine_.Step(10);
    EXPECT_EQ(request->Status(), PackStatus::WaitingForWifi);

    // Without this the old answer would satisfy the check below even if the second callback never
    // ran.
    answer.reset();
    delivery_->ScriptCellular({CellularDataAnswer::Accepted, PackErrorCode::None});
    delivery_->ShowCellularDataConfirmation([&](CellularDataAnswer a, PackErrorCode e) { answer = {a, e}; });
    // These steps deliver the answer as well as the download that follows it.
    RunToEnd(*request);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->first, CellularDataAnswer::Accepted);
    EXPECT_EQ(request->Status(), PackStatus::Loaded);
    EXPECT_EQ(delivery_->CellularDialogsShown(), 2);
}

TEST_F(PackDeliveryTest, DialogWithNothingWaitingIsUndetermined) {
    std::optional<std::pair<CellularDataAnswer, PackErrorCode>> answer;
    // No request is waiting for Wi-Fi, so there is nothing to confirm; the error code says so and
    // the answer stays open.
    delivery_->ShowCellularDataConfirmation([&](CellularDataAnswer a, PackErrorCode e) { answer = {a, e}; });
    engine_.Step();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->first, CellularDataAnswer::Undetermined);
    EXPECT_EQ(answer->second, PackErrorCode::NetworkUnrestricted);
}

TEST_F(PackDeliveryTest, RemovalAndItsScriptedFailure) {
    // Marks the packs as present without a download. "japanese" has no file in the store and does
    // not need one.
    delivery_->SetDownloaded("english", true);
    delivery_->SetDownloaded("japanese", true);
    delivery_->Script("japanese", {.removeError = PackErrorCode::AccessDenied});
    // Applies to both removals. The 5 frames below last about 0.08 seconds, well short of it.
    delivery_->SetAnswerSeconds(0.25);
    std::optional<PackErrorCode> english, japanese;
    delivery_->Remove("english", [&](PackErrorCode e) { english = e; });
    delivery_->Remove("japanese", [&](PackErrorCode e) { japanese = e; });
    engine_.Step(5);
    EXPECT_FALSE(english.has_value()) << "not before the answer delay";
    // The pack goes away together with the answer, not at the moment of the call.
    EXPECT_TRUE(delivery_->IsDownloaded("english"));
    engine_.StepSeconds(0.25);
    EXPECT_EQ(english, PackErrorCode::None);
    EXPECT_EQ(japanese, PackErrorCode::AccessDenied);
    EXPECT_FALSE(delivery_->IsDownloaded("english"));
    // A failed removal must leave the pack in place.
    EXPECT_TRUE(delivery_->IsDownloaded("japanese"));
}

TEST_F(PackDeliveryTest, DownloadSizeFromTheFileTheScriptOrAnError) {
    // The scripted size takes precedence over that of the real file, and its value needs more than
    // 32 bits.
    delivery_->Script("korean", {.downloadSize = 123456789012});
    delivery_->Script("spanish", {.sizeError = PackErrorCode::NetworkError});
    // The file exists, so the error can only come from the script.
    store_.Write("spanish", std::string("x"));
    std::map<std::string, std::pair<int64_t, PackErrorCode>> sizes;
    // The callbacks run in a later step, after the loop has ended, so `name` is captured by value
    // and `sizes` by reference.
    for (const char* name : {"english", "korean", "spanish", "german"})
        delivery_->GetDownloadSize(name, [&sizes, name](int64_t size, PackErrorCode e) { sizes[name] = {size, e}; });
    engine_.Step();
    // Checked before the lookups, because operator[] would add an entry of zeros for an answer
    // that never came.
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes["english"].first, static_cast<int64_t>(std::filesystem::file_size(store_.Path() / "english")));
    EXPECT_EQ(sizes["english"].second, PackErrorCode::None);
    EXPECT_EQ(sizes["korean"].first, 123456789012);
    // A size of -1 goes with every error, so it cannot be taken for an empty pack.
    EXPECT_EQ(sizes["spanish"], std::make_pair(int64_t{-1}, PackErrorCode::NetworkError));
    EXPECT_EQ(sizes["german"], std::make_pair(int64_t{-1}, PackErrorCode::BundleUnavailable));
}

}  // namespace
