/*
 * Carries calls to the native side and brings its answers back as messages. Calls run at once on
 * the caller's thread, while answers are queued with a due time on the bridge's own clock. Update,
 * run by the engine in the input phase, advances that clock and delivers what is due. The queue
 * and the clock are shared with posting threads and are touched only under the mutex.
 */
#include "engine/host/native_bridge.h"

#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

std::string DescribeNativeValue(const NativeValue& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(const std::string& text) const { return "\"" + text + "\""; }
        std::string operator()(int32_t number) const { return std::to_string(number); }
        // Stream formatting keeps the number short: 1.5 prints as "1.5", where std::to_string
        // would give "1.500000".
        std::string operator()(float number) const {
            std::ostringstream out;
            out << number;
            return out.str();
        }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(const NativeRef& object) const { return object ? "object" : "null"; }
    };
    return std::visit(Describe{}, value);
}

NativeBridge& NativeBridge::Install(Engine& engine, std::unique_ptr<NativeHost> host) {
    NativeBridge& bridge = engine.SetService(std::make_unique<NativeBridge>(engine, std::move(host)));
    // The system looks the bridge up each frame instead of keeping a reference, so it does nothing
    // once the service is gone.
    engine.AddSystem(FramePhase::Input, [](Engine& e) {
        if (auto* b = e.FindService<NativeBridge>()) b->Update(e.Time().UnscaledDeltaTime());
    });
    return bridge;
}

NativeBridge::NativeBridge(Engine& engine, std::unique_ptr<NativeHost> host)
    : engine_(engine), host_(std::move(host)) {
    // The host receives this object's address, so it must not post through it after the bridge is
    // destroyed.
    host_->Attach(*this);
}

NativeRef NativeBridge::GetInstance(std::string_view className) {
    NativeClass* nativeClass = host_->FindClass(className);
    if (nativeClass == nullptr) return nullptr;
    NativeValue instance = nativeClass->CallStatic("getInstance", {});
    if (auto* object = std::get_if<NativeRef>(&instance)) return *object;
    return nullptr;
}

NativeValue NativeBridge::Call(const NativeRef& object, std::string_view method, std::initializer_list<NativeValue> args) {
    if (object == nullptr) return {};
    // The span points into the caller's argument list, which lives only until the call ends; a
    // callee that keeps arguments has to copy them.
    return object->Call(method, std::span<const NativeValue>(args.begin(), args.size()));
}

void NativeBridge::LogWrongType(std::string_view method, const NativeValue& result) const {
    LogError("host: " + std::string(method) + " answered " + DescribeNativeValue(result) + ", not the expected type");
}

void NativeBridge::Post(std::string method, std::string argument, double delaySeconds) {
    std::lock_guard lock(mutex_);
    // A zero, negative or NaN delay means due now, yet delivery still waits for an Update. At
    // clock 10 a delay of 1 is due at 11.
    queue_.push_back({now_ + (delaySeconds > 0 ? delaySeconds : 0), std::move(method), std::move(argument)});
}

int NativeBridge::Pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

void NativeBridge::Update(double unscaledDelta) {
    std::vector<Message> due;
    {
        std::lock_guard lock(mutex_);
        now_ += unscaledDelta > 0 ? unscaledDelta : 0;
        // Scanning in queue order gives posting order, not due order: with delays 2, 0 and 1
        // posted in turn, a single step of 2.5 delivers them as posted. Messages posted by a
        // handler during delivery miss this scan and wait for the next Update.
        for (auto it = queue_.begin(); it != queue_.end();) {
            if (it->due <= now_) {
                due.push_back(std::move(*it));
                it = queue_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Delivered outside the lock: a handler may call the plug-in, which may post again.
    for (const Message& m : due)
        if (!engine_.SendMessageTo(kNativeMessageTarget, m.method, m.argument))
            LogWarning("host: no object '" + std::string(kNativeMessageTarget) + "' took the message " + m.method);
}

}  // namespace engine
