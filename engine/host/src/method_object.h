#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/host/native_value.h"

namespace engine::host_detail {

using Method = std::function<NativeValue(std::span<const NativeValue>)>;

/// A native object whose methods are a table of functions by name.
class MethodObject final : public NativeObject {
public:
    explicit MethodObject(std::string className) : className_(std::move(className)) {}

    void Define(std::string method, Method body) { methods_[std::move(method)] = std::move(body); }

    NativeValue Call(std::string_view method, std::span<const NativeValue> args) override {
        auto it = methods_.find(method);
        if (it == methods_.end()) {
            LogError("host: " + className_ + " has no method " + std::string(method));
            return {};
        }
        return it->second(args);
    }

private:
    std::string className_;
    std::map<std::string, Method, std::less<>> methods_;
};

/// A native class whose "getInstance" gives one shared object.
class SingletonClass final : public NativeClass {
public:
    explicit SingletonClass(NativeRef instance) : instance_(std::move(instance)) {}

    NativeValue CallStatic(std::string_view method, std::span<const NativeValue>) override {
        if (method == "getInstance") return instance_;
        LogError("host: no static method " + std::string(method));
        return {};
    }

private:
    NativeRef instance_;
};

/// The text of argument `i`, or "" when there is none or it is not text.
inline std::string TextArg(std::span<const NativeValue> args, size_t i) {
    if (i >= args.size()) return {};
    if (const auto* text = std::get_if<std::string>(&args[i])) return *text;
    return {};
}

}  // namespace engine::host_detail
