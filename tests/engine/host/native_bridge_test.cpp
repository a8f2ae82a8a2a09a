/*
 * Checks the bridge between engine code and a native host, using a scripted host that returns
 * prepared answers and logs each call. Calls go out at once and give a typed result or the
 * caller's fallback. Messages come back through a queue: Post may run on any thread, and stepping
 * the engine delivers what is due to the target object on the main thread. The tests therefore
 * post, step, and then read the recorder.
 */
#include <thread>

#include "engine/host/scripted_host.h"
#include "tests/engine/host/host_fixture.h"

namespace {

using engine::NativeValue;
using engine::ScriptedHost;
using lumeko::testing::LogCapture;

class NativeBridgeTest : public lumeko::testing::HostFixture<ScriptedHost> {
protected:
    // Starting in the constructor works because the base fixture's engine is already built, and
    // every test here needs the same plain host.
    NativeBridgeTest() { Start(std::make_unique<ScriptedHost>()); }
};

TEST_F(NativeBridgeTest, InstancesComeFromGetInstanceAndMissingClassesGiveNone) {
    auto util = bridge_->GetInstance(engine::kNativeUtilClass);
    EXPECT_NE(util, nullptr);
    EXPECT_EQ(bridge_->GetInstance(engine::kNativeUtilClass), util) << "a singleton";
    // Makes the class unavailable, so the lookup gives null just as it does for an unknown name.
    host_->SetMissing(std::string(engine::kNativeAdmobManagerClass));
    EXPECT_EQ(bridge_->GetInstance(engine::kNativeAdmobManagerClass), nullptr);
    EXPECT_EQ(bridge_->GetInstance("com.example.Nothing"), nullptr);
    // Of the four lookups only the two for the existing class reached the host.
    ASSERT_EQ(host_->CallsTo("getInstance").size(), 2u) << "a missing class is never called";
    EXPECT_EQ(host_->CallsTo("getInstance")[0].className, engine::kNativeUtilClass);

    // Empties the log so that the next check sees only the call on the null instance.
    host_->ClearCalls();
    EXPECT_EQ(bridge_->Call(nullptr, "init", {true}), NativeValue{});
    EXPECT_TRUE(host_->Calls().empty()) << "calls on a missing instance go nowhere";
}

TEST_F(NativeBridgeTest, CallsCarryTypedArgumentsAndResults) {
    // Answers are prepared per class and method, one for each result type that CallAs is tried
    // with.
    host_->Returns(std::string(engine::kNativeUtilClass), "getVersion", int32_t{42});
    host_->Returns(std::string(engine::kNativeUtilClass), "getContury", std::string("KR"));
    host_->Returns(std::string(engine::kNativeAdmobManagerClass), "isGdprSettingRequired", true);
    host_->Returns(std::string(engine::kNativeUtilClass), "getScale", 1.5f);
    auto util = bridge_->GetInstance(engine::kNativeUtilClass);
    auto admob = bridge_->GetInstance(engine::kNativeAdmobManagerClass);

    EXPECT_EQ(bridge_->CallAs<int32_t>(util, "getVersion", {}, 0), 42);
    EXPECT_EQ(bridge_->CallAs<std::string>(util, "getContury", {}, "AOS"), "KR");
    EXPECT_TRUE(bridge_->CallAs<bool>(admob, "isGdprSettingRequired", {}, false));
    EXPECT_FLOAT_EQ(bridge_->CallAs<float>(util, "getScale", {}, 0.0f), 1.5f);
    bridge_->Call(admob, "init", {bridge_->CurrentActivity(), false});
    bridge_->Call(util, "setLocalPush", {std::string("{}")});

    auto init = host_->CallsTo("init");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].className, engine::kNativeAdmobManagerClass);
    ASSERT_EQ(init[0].args.size(), 2u);
    // std::get throws if the argument holds another type, so this also checks that the activity
    // arrived as a reference.
    EXPECT_EQ(std::get<engine::NativeRef>(init[0].args[0]), bridge_->CurrentActivity());
    EXPECT_EQ(init[0].args[1], NativeValue{false});
    EXPECT_EQ(host_->CallsTo("setLocalPush")[0].args[0], NativeValue{std::string("{}")});
}

TEST_F(NativeBridgeTest, AResultOfAnotherTypeGivesTheFallbackAndIsLogged) {
    // Text that looks like a number is not converted: "7" asked for as an int32_t gives the
    // fallback -1.
    host_->Returns(std::string(engine::kNativeUtilClass), "getVersion", std::string("7"));
    auto util = bridge_->GetInstance(engine::kNativeUtilClass);
    LogCapture log;
    EXPECT_EQ(bridge_->CallAs<int32_t>(util, "getVersion", {}, -1), -1);
    EXPECT_TRUE(log.Contains("getVersion"));
    // A null instance also gives the fallback; -2 keeps this result distinct from the one above.
    EXPECT_EQ(bridge_->CallAs<int32_t>(nullptr, "getVersion", {}, -2), -2);
}

TEST_F(NativeBridgeTest, MessagesArriveOnTheTargetInALaterFrameInPostingOrder) {
    ASSERT_TRUE(host_->Post("ShowConsentForm", "a"));
    // The third argument delays delivery by half a second, so this message is overtaken by the one
    // posted after it. Posting order holds only among messages that are due together.
    host_->Post("OnInitAdmob", "b", 0.5);
    host_->Post("BannerHeight", "150");
    EXPECT_TRUE(recorder_->received.empty()) << "never inside the call";
    engine_.Step();
    EXPECT_EQ(recorder_->Methods(), (std::vector<std::string>{"ShowConsentForm", "BannerHeight"}));
    EXPECT_EQ(recorder_->received[0].argument, "a");
    // Still short of the delay, so nothing new may arrive; the following 0.2 seconds take the
    // clock past it.
    engine_.StepSeconds(0.4);
    EXPECT_EQ(recorder_->received.size(), 2u);
    engine_.StepSeconds(0.2);
    ASSERT_EQ(recorder_->received.size(), 3u);
    EXPECT_EQ(recorder_->received[2].method, "OnInitAdmob");
    EXPECT_GE(recorder_->received[2].time, 0.5);
    // Nothing may linger in the queue after the last delivery.
    EXPECT_EQ(bridge_->Pending(), 0);
}

TEST_F(NativeBridgeTest, MessagesPostedFromAnotherThreadAreDeliveredOnTheMainThread) {
    std::thread plugin([this] {
        for (int i = 0; i < 100; ++i) host_->Post("OnAdBannerClicked", std::to_string(i));
    });
    // Joining first means all 100 messages are queued before the frame, so a single step must
    // deliver the lot.
    plugin.join();
    engine_.Step();
    ASSERT_EQ(recorder_->received.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        // The arguments count up from 0, which exposes a lost, repeated or reordered message.
        EXPECT_EQ(recorder_->received[static_cast<size_t>(i)].argument, std::to_string(i));
        EXPECT_EQ(recorder_->received[static_cast<size_t>(i)].thread, std::this_thread::get_id());
    }
}

TEST_F(NativeBridgeTest, AMessageWithNoTargetIsLoggedAndDropped) {
    engine_->Destroy(&recorder_->Owner());
    // The removal has to take effect before the message is posted, or the recorder could still
    // receive it.
    engine_.Step();
    LogCapture log;
    host_->Post("ClosedInterstitial", "x");
    engine_.Step();
    EXPECT_TRUE(log.Contains("ClosedInterstitial"));
    // An empty queue shows that the message was dropped and will not be tried again in a later
    // frame.
    EXPECT_EQ(bridge_->Pending(), 0);
}

TEST(ScriptedHostTest, PostingNeedsABridge) {
    ScriptedHost host;
    // A host that was never installed has nowhere to deliver, and says so with false instead of
    // failing.
    EXPECT_FALSE(host.Post("OnIntroVideoFinished", ""));
}

}  // namespace
