#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/time/clock.h"

namespace engine {

class RoutineScheduler;
class TweenManager;

/// Points of a frame where engine systems (input, physics, rendering, audio, network
/// answers) plug in. See Engine::Step for the whole order.
enum class FramePhase {
    Input,         ///< before anything else: input events, queued network and host answers
    PhysicsStep,   ///< once per fixed step, after the components' physics hooks
    Render,        ///< after destruction and scene loads: draw the frame
    FrameEnd,      ///< last: audio, bookkeeping
};

struct EngineSettings {
    std::unique_ptr<WallClock> wallClock;  ///< null: the system clock
    uint64_t randomSeed = 0;               ///< 0: seeded from the wall clock
};

/// Owns the clock, the loaded scenes, the lifecycle queues, routines and tweens.
///
/// Step(dt) runs, in order:
///  1. clock advance; Input systems
///  2. pending start hooks
///  3. due fixed steps: components' OnPhysicsStep, then PhysicsStep systems (contacts)
///  4. pending start hooks; components' OnFrame
///  5. tweens advance (so a motion ending this frame has applied its end value and callbacks
///     before anything waiting on it resumes)
///  6. routines waiting on seconds, a frame or a condition resume
///  7. components' OnLateFrame
///  8. routines waiting for the end of the frame resume
///  9. delayed destroys fall due; destroyed objects and components are deleted
/// 10. a scene load requested during the frame replaces the active scene
/// 11. Render systems, then FrameEnd systems; the audio clock advances
/// Components are visited in hierarchy order (scenes in load order, persistent ones last).
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process (the last one constructed and still alive). For the game's
    /// static services only; engine code passes the engine by reference.
    static Engine& Current();
    static bool HasCurrent();

    void Step(float deltaSeconds);

    Clock& Time() { return clock_; }
    const Clock& Time() const { return clock_; }
    RoutineScheduler& Routines() { return *routines_; }
    TweenManager& Tweens() { return *tweens_; }
    /// Seeded random source: integer in [lo, hi) and float in [lo, hi].
    int RandomRange(int lo, int hiExclusive);
    float RandomRange(float lo, float hi);
    void SetRandomSeed(uint64_t seed) { randomState_ = seed == 0 ? 0x9E3779B97F4A7C15ull : seed; }

    // Scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    /// Replaces the active scene at the end of this frame (also when it names itself).
    /// Returns false (and logs) for an unknown name.
    bool LoadScene(std::string_view name);
    /// A load whose activation the caller may hold back (SetAllowActivation(false)).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    Scene& ActiveScene() { return *activeScene_; }
    const std::string& ActiveSceneName() const { return activeScene_->Name(); }
    Scene& PersistentScene() { return *persistentScene_; }
    /// Moves a root object (a child: its root) into the scene that survives loads.
    void KeepAcrossLoads(Object& object);
    /// Runs after each scene load with the new scene's name.
    Event<const std::string&>& SceneLoaded() { return sceneLoaded_; }

    /// Creates a root object in the active scene.
    Object& CreateObject(std::string name) { return activeScene_->CreateObject(std::move(name)); }

    // Templates
    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    /// Builds the template under `parent` (null: active scene root); creation hooks run
    /// before it returns. Unknown path: logs and returns null.
    Object* Instantiate(std::string_view path, Object* parent = nullptr);

    // Destruction
    void Destroy(Object* object);
    void Destroy(Component* component);
    /// Destroys after `delaySeconds` of scaled time.
    void Destroy(Object* object, float delaySeconds);

    // Queries
    /// First active object of that name in the loaded scenes.
    Object* Find(std::string_view name);
    /// First component of type T in the loaded scenes.
    template <class T>
    T* FindFirst(bool includeInactive = false) {
        for (Scene* scene : LoadedScenes())
            for (auto& root : scene->roots_)
                if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Delivers a named message to every component of the named object; false when no
    /// object of that name exists or none handled it.
    bool SendMessageTo(std::string_view objectName, std::string_view method, const std::string& argument);

    void SetApplicationPaused(bool paused);
    /// Asks the main loop to end after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    /// Takes a quit request back, for a host that starts the game again in the same process.
    void CancelQuit() { quitRequested_ = false; }

    /// Engine modules above core (render, assets, audio, ...) hang their service object here;
    /// one per type, owned by the engine, destroyed after every scene object.
    template <class T>
    T& SetService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
        return ref;
    }
    /// The service of that type, or null.
    template <class T>
    T* FindService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    /// Registers a system callback at a frame phase; callbacks run in registration order.
    void AddSystem(FramePhase phase, std::function<void(Engine&)> callback);

    /// Runs a component's creation and enable hooks now, even inside a scene build or an
    /// instantiation (a manager made on first use must be ready when its accessor returns).
    void CreateNow(Component& component);

    // Hooks for Object/Component (not for game code).
    void OnComponentAttached(Component& component);
    void OnActivationChanged(Object& object, bool wasActive);
    void OnComponentEnabledChanged(Component& component);

private:
    struct DelayedDestroy {
        Ref<Object> object;
        double dueTime;
    };
    struct PendingLoad {
        std::shared_ptr<SceneLoadOperation> operation;
    };

    friend class ConstructionScope;

    std::vector<Scene*> LoadedScenes();
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    void RunCreateAndEnable(Component& c);
    void RunEnable(Component& c);
    void RunDisable(Component& c);
    void QueueStart(Component& c);
    void FlushStarts();
    void ActivateSubtree(Object& object);
    void DeactivateSubtree(Object& object);
    void CollectActive(std::vector<Component*>& out);
    void CollectActive(Object& object, std::vector<Component*>& out);
    template <class Hook>
    void RunHook(Hook hook);
    void MarkObjectDestroyed(Object& object);
    void FlushDestroyed();
    static void RunTeardownHooks(Component& c);
    void ProcessDelayedDestroys();
    void ProcessSceneLoads();
    void ReplaceActiveScene(const std::string& name);
    void RunSystems(FramePhase phase);

    Clock clock_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;  // destroyed last
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::map<std::string, TemplateBuilder, std::less<>> templateBuilders_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    Event<const std::string&> sceneLoaded_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<Object>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<Ref<Component>> pendingCreate_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Component*> scratch_;
    std::vector<std::function<void(Engine&)>> systems_[4];
    double physicsAccumulator_ = 0;
    int constructionDepth_ = 0;
    bool quitRequested_ = false;
    uint64_t randomState_ = 0;
    Engine* previousCurrent_ = nullptr;
};

/// Defers creation hooks of everything attached while it lives to its end, so a builder's
/// components see every object of the build when their OnCreate runs.
class ConstructionScope {
public:
    explicit ConstructionScope(Engine& engine) : engine_(engine) { engine_.BeginConstruction(); }
    ~ConstructionScope() { engine_.EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    Engine& engine_;
};

}  // namespace engine
