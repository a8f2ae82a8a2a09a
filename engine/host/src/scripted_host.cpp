/*
 * Plays the native side from a script set up by a test. Each class owns one instance whose calls
 * all end in Answer, which records the call and then runs the handler stored for that class and
 * method. Static calls take a shorter path: they are recorded but do not consult the handlers.
 * Messages can be posted only after a bridge has attached itself.
 */
#include "engine/host/scripted_host.h"

#include "engine/host/native_bridge.h"

namespace engine {

namespace {

class ScriptedObject final : public NativeObject {
public:
    using Answer = std::function<NativeValue(std::string_view, std::span<const NativeValue>)>;
    explicit ScriptedObject(Answer answer) : answer_(std::move(answer)) {}
    NativeValue Call(std::string_view method, std::span<const NativeValue> args) override { return answer_(method, args); }

private:
    Answer answer_;
};

}  // namespace

class ScriptedHost::Class final : public NativeClass {
public:
    // The instance's closure points at this object, so the class must keep its address; the host
    // holds it by unique_ptr for that reason to hold.
    Class(ScriptedHost& host, std::string name)
        : host_(host), name_(std::move(name)),
          instance_(std::make_shared<ScriptedObject>(
              [this](std::string_view method, std::span<const NativeValue> args) {
                  return host_.Answer(name_, method, args);
              })) {}

    NativeValue CallStatic(std::string_view method, std::span<const NativeValue> args) override {
        host_.calls_.push_back({name_, std::string(method), {args.begin(), args.end()}});
        // Handlers are not looked up here, so a result configured for "getInstance" has no effect.
        if (method == "getInstance") return instance_;
        return {};
    }

private:
    ScriptedHost& host_;
    std::string name_;
    NativeRef instance_;
};

// Calls on the activity return none and are not recorded, unlike those on class instances.
ScriptedHost::ScriptedHost() : activity_(std::make_shared<ScriptedObject>([](auto, auto) { return NativeValue{}; })) {
    AddClass(std::string(kNativeUtilClass));
    AddClass(std::string(kNativeAdmobManagerClass));
}

ScriptedHost::~ScriptedHost() = default;

void ScriptedHost::AddClass(const std::string& className) {
    missing_.erase(className);
    // A class that already exists is kept, so after SetMissing and AddClass it gives the same
    // instance as before, with its handlers intact.
    if (classes_.find(className) == classes_.end()) classes_.emplace(className, std::make_unique<Class>(*this, className));
}

// Only the lookup by name is blocked: an instance fetched earlier goes on answering and recording.
void ScriptedHost::SetMissing(const std::string& className) { missing_.insert(className); }

void ScriptedHost::Returns(const std::string& className, const std::string& method, NativeValue value) {
    // Returns and OnCall share one slot per class and method, so the later of the two replaces the
    // earlier.
    handlers_[{className, method}] = [value](std::span<const NativeValue>) { return value; };
}

void ScriptedHost::OnCall(const std::string& className, const std::string& method, Handler handler) {
    handlers_[{className, method}] = std::move(handler);
}

bool ScriptedHost::Post(std::string method, std::string argument, double delaySeconds) {
    if (poster_ == nullptr) return false;
    poster_->Post(std::move(method), std::move(argument), delaySeconds);
    return true;
}

std::vector<ScriptedHost::Call> ScriptedHost::CallsTo(std::string_view method) const {
    std::vector<Call> out;
    for (const Call& call : calls_)
        if (call.method == method) out.push_back(call);
    return out;
}

NativeClass* ScriptedHost::FindClass(std::string_view className) {
    // Checked first, because a class marked missing is still present in `classes_`.
    if (missing_.find(className) != missing_.end()) return nullptr;
    auto it = classes_.find(className);
    return it == classes_.end() ? nullptr : it->second.get();
}

NativeValue ScriptedHost::Answer(const std::string& className, std::string_view method,
                                 std::span<const NativeValue> args) {
    // Arguments are copied, as the span is valid only during the call. Recording first means a
    // handler already finds its own call at the end of Calls().
    calls_.push_back({className, std::string(method), {args.begin(), args.end()}});
    auto it = handlers_.find({className, std::string(method)});
    return it == handlers_.end() ? NativeValue{} : it->second(args);
}

}  // namespace engine
