#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class NativeObject;
using NativeRef = std::shared_ptr<NativeObject>;

/// An argument or result of a native call: none (void), text, int, float, bool or an object.
using NativeValue = std::variant<std::monostate, std::string, int32_t, float, bool, NativeRef>;

/// "none", the text in quotes, the number, true/false or "object", for logs and call records.
std::string DescribeNativeValue(const NativeValue& value);

/// An object of the native side (a plug-in singleton, the host's activity).
class NativeObject {
public:
    virtual ~NativeObject() = default;
    /// Calls an instance method by name; none for a void method (and, logged, an unknown one).
    virtual NativeValue Call(std::string_view method, std::span<const NativeValue> args) = 0;
};

/// A class of the native side, reached by name.
class NativeClass {
public:
    virtual ~NativeClass() = default;
    /// Calls a static method by name ("getInstance" gives the plug-in's singleton).
    virtual NativeValue CallStatic(std::string_view method, std::span<const NativeValue> args) = 0;
};

/// Where native answers go: named messages with one text argument, delivered on the main
/// thread. Safe to call from any thread.
class NativeMessagePoster {
public:
    virtual ~NativeMessagePoster() = default;
    /// Queues `method`(`argument`) for delivery `delaySeconds` (unscaled) from now, at the
    /// earliest in the next frame.
    virtual void Post(std::string method, std::string argument, double delaySeconds = 0) = 0;
};

/// The native side the bridge talks to: the phone's plug-in, the desktop stand-in or a
/// scripted host in tests.
class NativeHost {
public:
    virtual ~NativeHost() = default;
    /// The class of that name, or null when the native side does not have it.
    virtual NativeClass* FindClass(std::string_view className) = 0;
    /// The host's current activity, handed to the plug-ins' "init".
    virtual NativeRef CurrentActivity() = 0;
    /// Called once by the bridge that owns the host; answers are posted through `poster`.
    virtual void Attach(NativeMessagePoster& poster) = 0;
};

}  // namespace engine
