#pragma once

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/native_value.h"

namespace engine {

class Engine;

/// The object the plug-in's messages are delivered to.
inline constexpr std::string_view kNativeMessageTarget = "AndroidManager";
/// The plug-in's two singleton classes.
inline constexpr std::string_view kNativeUtilClass = "com.norvu.plugin.Util";
inline constexpr std::string_view kNativeAdmobManagerClass = "com.norvu.plugin.AdmobManager";

/// The bridge to the native plug-in: classes by name, instances through their static
/// "getInstance", methods by name with typed arguments and results, and the plug-in's answers
/// delivered as named messages to the object "AndroidManager" at FramePhase::Input.
class NativeBridge final : public NativeMessagePoster {
public:
    /// Creates the bridge as the engine's service over `host` and hooks message delivery.
    static NativeBridge& Install(Engine& engine, std::unique_ptr<NativeHost> host);

    NativeBridge(Engine& engine, std::unique_ptr<NativeHost> host);

    NativeHost& Host() { return *host_; }
    /// The class's "getInstance"; null when the class is missing or gives no object.
    NativeRef GetInstance(std::string_view className);
    NativeRef CurrentActivity() { return host_->CurrentActivity(); }

    /// Calls `method` on `object` (null: nothing is called, none is returned).
    NativeValue Call(const NativeRef& object, std::string_view method, std::initializer_list<NativeValue> args = {});
    /// The call's result when it has type R; else `fallback` (logged when the call gave another type).
    template <class R>
    R CallAs(const NativeRef& object, std::string_view method, std::initializer_list<NativeValue> args, R fallback) {
        NativeValue result = Call(object, method, args);
        if (const R* value = std::get_if<R>(&result)) return *value;
        if (object != nullptr) LogWrongType(method, result);
        return fallback;
    }

    void Post(std::string method, std::string argument, double delaySeconds = 0) override;
    /// Delivers the messages that fell due, in the order they were posted; Install calls it.
    void Update(double unscaledDelta);
    /// Messages waiting for delivery.
    int Pending() const;

private:
    struct Message {
        double due;
        std::string method;
        std::string argument;
    };

    void LogWrongType(std::string_view method, const NativeValue& result) const;

    Engine& engine_;
    std::unique_ptr<NativeHost> host_;
    mutable std::mutex mutex_;
    std::vector<Message> queue_;
    double now_ = 0;
};

}  // namespace engine
