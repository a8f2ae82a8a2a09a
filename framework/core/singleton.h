#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace Norvu::Module::Core {

/// Component base that registers the first instance of T; later ones remove themselves.
template <class T>
class Singleton : public engine::Component {
public:
    /// The registered instance, or null.
    static T* Instance() { return instance_.Get(); }
    /// True while the registered instance is alive; a destroyed one counts as absent.
    static bool Exist() { return static_cast<bool>(instance_); }

protected:
    /// A second instance destroys only its component; its object stays.
    void OnCreate() override {
        if (Exist() && Instance() != static_cast<T*>(this)) {
            GetEngine().Destroy(this);
            return;
        }
        SetInstance(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (Instance() == static_cast<T*>(this)) instance_.Reset();
    }
    static void SetInstance(T* instance) { instance_ = instance; }

private:
    static inline engine::Ref<T> instance_;
};

/// A manager made on first use and kept across scene loads for the rest of the run.
/// T names its object with `static constexpr std::string_view kObjectName`.
/// Overrides of OnCreate call this one first and stop when IsDestroyed() (a duplicate).
template <class T>
class PersistentSingleton : public Singleton<T> {
public:
    /// The manager; made at once (object named kObjectName, creation hook run) when absent.
    static T& Instance() {
        if (!Singleton<T>::Exist()) {
            engine::Engine& engine = engine::Engine::Current();
            engine::Object& object = engine.CreateObject(std::string(T::kObjectName));
            T& manager = object.AddComponent<T>();
            Singleton<T>::SetInstance(&manager);
            engine.CreateNow(manager);
        }
        return *Singleton<T>::Instance();
    }

protected:
    /// The singleton check, then the object survives scene loads (also for a duplicate).
    void OnCreate() override {
        Singleton<T>::OnCreate();
        KeepAcrossLoads();
    }
    /// For managers that replace the creation hook: only survive scene loads.
    void KeepAcrossLoads() { this->GetEngine().KeepAcrossLoads(this->Owner()); }
};

}  // namespace Norvu::Module::Core
