#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

/// Base of everything a weak handle can point at (scene objects, components).
/// Destruction is a request: `MarkDestroyed` empties every handle at once, the memory
/// goes later at the engine's flush point.
class Identifiable {
public:
    Identifiable();
    virtual ~Identifiable();
    /// A copy is a new identity: it shares no handle with the original.
    Identifiable(const Identifiable&) : Identifiable() {}
    Identifiable& operator=(const Identifiable&) = delete;

    /// Unique for the process lifetime, never reused.
    int64_t InstanceId() const { return instanceId_; }
    /// True from the moment destruction was requested.
    bool IsDestroyed() const { return destroyed_; }

protected:
    /// Empties all handles to this; idempotent.
    void MarkDestroyed();

private:
    template <class>
    friend class Ref;
    static Identifiable* Resolve(uint32_t slot, uint32_t generation);

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    int64_t instanceId_ = 0;
    bool destroyed_ = false;
};

/// Weak handle: resolves to null once its target is destroyed (in the same frame).
/// Cheap to copy; main thread only.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
        if (target != nullptr && !target->IsDestroyed()) {
            const Identifiable* base = target;
            slot_ = base->slot_;
            generation_ = base->generation_;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT(google-explicit-constructor)

    T* Get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Identifiable::Resolve(slot_, generation_));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Same target slot; two empty handles compare equal.
    template <class U>
    bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    /// Down-cast through dynamic_cast; empty when the target is not a U.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    void Reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
