#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/native_value.h"

namespace engine {

/// A native side for tests: every class answers every method, each call is recorded, results
/// are what the test configured (none otherwise), a class can be made missing, and the test
/// can post any message as if the plug-in sent it. Starts with the plug-in's two classes.
class ScriptedHost final : public NativeHost {
public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<NativeValue> args;
    };
    using Handler = std::function<NativeValue(std::span<const NativeValue> args)>;

    ScriptedHost();
    ~ScriptedHost() override;

    /// Makes a class available (again).
    void AddClass(const std::string& className);
    /// FindClass answers null for it from now on.
    void SetMissing(const std::string& className);
    /// `method` of that class returns `value` from now on.
    void Returns(const std::string& className, const std::string& method, NativeValue value);
    /// `method` of that class runs `handler` (after being recorded) from now on.
    void OnCall(const std::string& className, const std::string& method, Handler handler);
    /// Posts a message as the plug-in would; false before a bridge owns the host.
    bool Post(std::string method, std::string argument, double delaySeconds = 0);

    const std::vector<Call>& Calls() const { return calls_; }
    /// The recorded calls of one method (static "getInstance" calls included), in order.
    std::vector<Call> CallsTo(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

    NativeClass* FindClass(std::string_view className) override;
    NativeRef CurrentActivity() override { return activity_; }
    void Attach(NativeMessagePoster& poster) override { poster_ = &poster; }

private:
    class Class;
    NativeValue Answer(const std::string& className, std::string_view method, std::span<const NativeValue> args);

    std::map<std::string, std::unique_ptr<Class>, std::less<>> classes_;
    std::set<std::string, std::less<>> missing_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    std::vector<Call> calls_;
    NativeRef activity_;
    NativeMessagePoster* poster_ = nullptr;
};

}  // namespace engine
