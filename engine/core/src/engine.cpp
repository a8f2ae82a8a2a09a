/*
 * Runs the frame loop and owns the scenes, component lifecycle, delayed destruction, scene loading
 * and templates. Step fixes the order: input, starts, physics steps, frame hooks, tweens,
 * routines, late hooks, then destruction, scene switches and rendering. Components move through
 * create, enable and start, with flags on each component keeping the hooks from running twice.
 * Destruction has two stages: Destroy empties the handles and unlinks the target at once, while
 * FlushDestroyed later runs the teardown hooks and frees the memory. Construction scopes hold back
 * creation hooks until a whole subtree has been built.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

// Each constructor saves the old value in previousCurrent_ before replacing it, so engines
// destroyed in reverse order hand the role back to the outer one.
Engine* gCurrent = nullptr;

// SplitMix64: the state advances by a fixed odd constant and only the returned copy is mixed, so
// any seed works, including 0.
uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

Engine::Engine(EngineSettings settings)
    : clock_(std::move(settings.wallClock)),
      routines_(std::make_unique<RoutineScheduler>(clock_)),
      tweens_(std::make_unique<TweenManager>(settings.randomSeed)),
      activeScene_(std::make_unique<Scene>(*this, "")),
      persistentScene_(std::make_unique<Scene>(*this, "KeepAcrossLoads")),
      previousCurrent_(gCurrent) {
    // A seed of 0 means taking one from the wall clock; any other value makes the sequence
    // repeatable.
    SetRandomSeed(settings.randomSeed != 0 ? settings.randomSeed
                                           : static_cast<uint64_t>(clock_.Wall().UnixMs()));
    gCurrent = this;
}

Engine::~Engine() {
    // Routines and tweens stop first so that neither is still running when the objects' teardown
    // hooks are called.
    routines_->StopEverything();
    tweens_->KillAll(false, true);
    // Destroy detaches each root from roots_, which is what lets the inner loop end. Hooks run in
    // the flush below, while both scenes still exist.
    for (Scene* scene : LoadedScenes()) {
        while (!scene->roots_.empty()) Destroy(scene->roots_.back().get());
    }
    FlushDestroyed();
    if (gCurrent == this) gCurrent = previousCurrent_;
}

Engine& Engine::Current() {
    ENGINE_ASSERT(gCurrent != nullptr);
    return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

int Engine::RandomRange(int lo, int hiExclusive) {
    // An empty or reversed range returns lo without advancing the random state. RandomRange(3, 7)
    // has a span of 4 and yields 3 to 6.
    if (hiExclusive <= lo) return lo;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    return lo + static_cast<int>(SplitMix(randomState_) % span);
}

float Engine::RandomRange(float lo, float hi) {
    // The top 53 bits are divided by 2^53 - 1, so unit runs from 0 to 1 with both ends included
    // and hi itself can be returned.
    const double unit = static_cast<double>(SplitMix(randomState_) >> 11) * (1.0 / 9007199254740991.0);
    return lo + static_cast<float>(unit) * (hi - lo);
}

// The active scene comes first, so its objects get hooks and match name lookups before the
// persistent ones.
std::vector<Scene*> Engine::LoadedScenes() { return {activeScene_.get(), persistentScene_.get()}; }

// ---- frame --------------------------------------------------------------------------------

void Engine::Step(float deltaSeconds) {
    clock_.BeginFrame(deltaSeconds);
    RunSystems(FramePhase::Input);
    FlushStarts();

    const double fixed = clock_.FixedDeltaTime();
    physicsAccumulator_ += clock_.DeltaTime();
    // Upper bound on steps per frame, with one extra for time carried over: a maximum delta of 1
    // and a fixed step of 0.25 allow 4 + 1 = 5 steps.
    const int maxSteps = static_cast<int>(std::ceil(clock_.MaximumDeltaTime() / fixed)) + 1;
    // The small tolerance keeps rounding in the accumulated time from pushing a step that is due
    // into the next frame.
    for (int i = 0; i < maxSteps && physicsAccumulator_ + 1e-7 >= fixed; ++i) {
        physicsAccumulator_ -= fixed;
        RunHook([](Component& c) { c.OnPhysicsStep(); });
        RunSystems(FramePhase::PhysicsStep);
    }
    // If the step limit was hit, at most one step of backlog is carried on, so a slow frame does
    // not burden the following ones.
    physicsAccumulator_ = std::min(physicsAccumulator_, fixed);

    // Components enabled during the physics steps get OnStart here, before this frame's OnFrame.
    FlushStarts();
    RunHook([](Component& c) { c.OnFrame(); });
    tweens_->Update(clock_.DeltaTime(), clock_.UnscaledDeltaTime());
    routines_->ResumeFramePass();
    RunHook([](Component& c) { c.OnLateFrame(); });
    routines_->ResumeEndOfFramePass();

    // Delayed destroys come before the flush so they are torn down in the same frame. Scene
    // switches come after it and before rendering, so the new scene is what gets drawn.
    ProcessDelayedDestroys();
    FlushDestroyed();
    ProcessSceneLoads();
    RunSystems(FramePhase::Render);
    RunSystems(FramePhase::FrameEnd);
    clock_.EndFrame();
}

void Engine::AddSystem(FramePhase phase, std::function<void(Engine&)> callback) {
    systems_[static_cast<int>(phase)].push_back(std::move(callback));
}

void Engine::RunSystems(FramePhase phase) {
    auto& list = systems_[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size(); ++i) list[i](*this);
}

// Collects parents before their children. An inactive object cuts off its whole subtree, and
// requiring started_ means no frame hook runs before OnStart has been reached.
void Engine::CollectActive(Object& object, std::vector<Component*>& out) {
    if (!object.activeSelf_) return;
    for (auto& c : object.components_)
        if (c->started_ && c->enableHookActive_) out.push_back(c.get());
    for (auto& child : object.children_) CollectActive(*child, out);
}

void Engine::CollectActive(std::vector<Component*>& out) {
    out.clear();
    for (Scene* scene : LoadedScenes())
        for (auto& root : scene->roots_) CollectActive(*root, out);
}

template <class Hook>
void Engine::RunHook(Hook hook) {
    // A snapshot: hooks may add, remove, re-parent or destroy. Destroyed memory lives until
    // the flush, so the pointers stay valid; the checks skip what changed meanwhile.
    CollectActive(scratch_);
    for (Component* c : scratch_)
        if (!c->IsDestroyed() && c->enableHookActive_) hook(*c);
}

// ---- lifecycle ----------------------------------------------------------------------------

void Engine::OnComponentAttached(Component& c) {
    if (constructionDepth_ > 0) pendingCreate_.emplace_back(&c);
    else if (c.owner_->ActiveInHierarchy()) RunCreateAndEnable(c);
}

// Does not wait for the end of construction. A pending entry for the same component does no harm
// later, because RunCreateAndEnable returns once created_ is set.
void Engine::CreateNow(Component& c) {
    if (c.owner_->ActiveInHierarchy()) RunCreateAndEnable(c);
}

void Engine::EndConstruction() {
    // Only the outermost scope continues, so a clone made inside a template builder waits for the
    // whole template.
    if (--constructionDepth_ > 0) return;
    // Creation hooks may attach more components; those run at once (depth is 0 now).
    std::vector<Ref<Component>> pending;
    // Swapped into a local list because the hooks below may open another construction that fills
    // pendingCreate_ again.
    pending.swap(pendingCreate_);
    // An earlier hook may have destroyed a later entry or deactivated its owner. A component
    // skipped for inactivity is created when its owner is activated.
    for (auto& ref : pending)
        if (Component* c = ref.Get(); c != nullptr && c->owner_->ActiveInHierarchy()) RunCreateAndEnable(*c);
}

void Engine::RunCreateAndEnable(Component& c) {
    if (c.created_ || c.IsDestroyed()) return;
    // Set before the hook so that activation changes made inside OnCreate cannot run it a second
    // time.
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have destroyed or disabled the component or deactivated its owner, so
    // everything is checked again.
    if (!c.IsDestroyed() && c.enabled_ && c.owner_->ActiveInHierarchy()) RunEnable(c);
}

void Engine::RunEnable(Component& c) {
    if (c.enableHookActive_ || c.IsDestroyed()) return;
    // Set before the hook so that a component disabling itself inside OnEnable still gets the
    // matching OnDisable.
    c.enableHookActive_ = true;
    c.OnEnable();
    // Queued even if OnEnable disabled the component again; FlushStarts skips such entries.
    if (!c.started_) QueueStart(c);
}

void Engine::RunDisable(Component& c) {
    if (!c.enableHookActive_) return;
    c.enableHookActive_ = false;
    c.OnDisable();
}

void Engine::QueueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    // The queue holds references that turn null on destruction, so entries need not be removed
    // when a component dies.
    startQueue_.emplace_back(&c);
}

void Engine::FlushStarts() {
    // Starts queued by other starts run in the same flush.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (c == nullptr) continue;
        // Cleared before the checks, so a component skipped here because it is disabled can be
        // queued again by RunEnable.
        c->startQueued_ = false;
        if (c->started_ || !c->enableHookActive_) continue;  // re-queued when enabled again
        // Set before the hook, so disabling and enabling inside OnStart does not queue a second
        // start.
        c->started_ = true;
        c->OnStart();
    }
    startQueue_.clear();
}

void Engine::OnActivationChanged(Object& object, bool wasActive) {
    // Only a change in the effective state matters: toggling a child below an inactive parent runs
    // no hooks.
    const bool nowActive = object.ActiveInHierarchy();
    if (nowActive == wasActive) return;
    if (nowActive) ActivateSubtree(object);
    else DeactivateSubtree(object);
}

void Engine::ActivateSubtree(Object& object) {
    if (!object.activeSelf_ || object.IsDestroyed()) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!object.ActiveInHierarchy()) return;  // a hook deactivated it again
        // First activation of a component that was attached while its owner was inactive: it still
        // needs OnCreate, or a place in the queue during construction.
        if (!c.created_) {
            if (constructionDepth_ > 0) pendingCreate_.emplace_back(&c);
            else RunCreateAndEnable(c);
        } else if (c.enabled_) {
            RunEnable(c);
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) ActivateSubtree(*object.children_[i]);
}

void Engine::DeactivateSubtree(Object& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        RunDisable(c);
        // Routines stop even on components that were already disabled. Disabling a single
        // component does not stop them here; only deactivating its object does.
        c.StopAllRoutines();
    }
    // Children switched off by their own flag were already inactive and had their hooks then.
    for (size_t i = 0; i < object.children_.size(); ++i)
        if (object.children_[i]->activeSelf_) DeactivateSubtree(*object.children_[i]);
}

void Engine::OnComponentEnabledChanged(Component& c) {
    // Before creation only the stored flag changes; RunCreateAndEnable reads it later.
    if (!c.created_) return;
    if (c.enabled_ && c.owner_->ActiveInHierarchy()) RunEnable(c);
    else RunDisable(c);
}

void Engine::SetApplicationPaused(bool paused) {
    // A local list, since scratch_ may be in use by RunHook when a hook calls this.
    std::vector<Component*> list;
    CollectActive(list);
    for (Component* c : list)
        if (!c->IsDestroyed()) c->OnApplicationPause(paused);
}

// ---- destruction --------------------------------------------------------------------------

void Engine::MarkObjectDestroyed(Object& object) {
    for (auto& c : object.components_) {
        c->StopAllRoutines();
        c->MarkDestroyed();
    }
    for (auto& child : object.children_) MarkObjectDestroyed(*child);
    object.MarkDestroyed();
}

void Engine::Destroy(Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    // Remember who was enabled: the hooks run at the flush, after the handles are empty.
    MarkObjectDestroyed(*object);
    // deadObjects_ takes ownership, so the memory lives on until the flush even though the object
    // has left its parent or scene.
    deadObjects_.push_back(object->Detach());
}

void Engine::Destroy(Component* component) {
    if (component == nullptr || component->IsDestroyed()) return;
    component->StopAllRoutines();
    component->MarkDestroyed();
    auto& list = component->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    if (it != list.end()) {
        // Moved out before the erase, so the component outlives its place in the list until its
        // hooks have run.
        deadComponents_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::Destroy(Object* object, float delaySeconds) {
    if (object == nullptr || object->IsDestroyed()) return;
    if (delaySeconds <= 0) return Destroy(object);
    // Keeps a reference and an absolute time: a delay of 2 at time 10 falls due at 12. If the
    // object dies sooner, the reference is null by then and Destroy ignores it.
    delayedDestroys_.push_back({Ref<Object>(object), clock_.Time() + delaySeconds});
}

void Engine::ProcessDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    const double now = clock_.Time() + 1e-6;
    // Entries still waiting move to the front and due ones to the back, each group in its old
    // order. The due ones are copied out and erased before any is destroyed.
    auto due = std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                                     [now](const DelayedDestroy& d) { return d.dueTime > now; });
    std::vector<Ref<Object>> toDestroy;
    for (auto it = due; it != delayedDestroys_.end(); ++it) toDestroy.push_back(it->object);
    delayedDestroys_.erase(due, delayedDestroys_.end());
    for (auto& ref : toDestroy) Destroy(ref.Get());
}

// Mirrors the setup: OnDisable only follows an OnEnable still in effect, and OnDestroy only runs
// if OnCreate was reached.
void Engine::RunTeardownHooks(Component& c) {
    if (c.enableHookActive_) {
        c.enableHookActive_ = false;
        c.OnDisable();
    }
    if (c.created_) c.OnDestroy();
}

void Engine::FlushDestroyed() {
    // Teardown hooks may destroy more; loop until nothing is left. Components go first:
    // their hooks may still look at an owner that dies in the same flush.
    while (!deadComponents_.empty() || !deadObjects_.empty()) {
        std::vector<std::unique_ptr<Component>> components;
        // Swapped out so that hooks calling Destroy append to a fresh list and not to the one
        // being walked; the outer loop picks those up.
        components.swap(deadComponents_);
        for (auto& c : components) RunTeardownHooks(*c);
        components.clear();

        std::vector<std::unique_ptr<Object>> objects;
        objects.swap(deadObjects_);
        for (auto& o : objects) {
            // Runs hooks from parents down to children. No object in this batch is freed until all
            // of them have had their hooks.
            auto teardown = [](auto& self, Object& obj) -> void {
                for (auto& c : obj.components_) RunTeardownHooks(*c);
                for (auto& child : obj.children_) self(self, *child);
            };
            teardown(teardown, *o);
        }
    }
}

// ---- scenes -------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        LogError("scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    pendingLoads_.push_back({op});
    return op;
}

// True means the load was queued, not that the scene has changed; the switch happens near the end
// of a Step.
bool Engine::LoadScene(std::string_view name) { return LoadSceneAsync(name) != nullptr; }

void Engine::ProcessSceneLoads() {
    // One load per frame; a held load keeps later ones waiting behind it.
    if (pendingLoads_.empty() || !pendingLoads_.front().operation->ActivationAllowed()) return;
    auto op = pendingLoads_.front().operation;
    // Removed before the switch, so loads requested by hooks or the builder simply join the queue.
    pendingLoads_.erase(pendingLoads_.begin());
    ReplaceActiveScene(op->SceneName());
    // Set last, so callbacks run during the switch still see the operation as not done.
    op->done_ = true;
}

void Engine::ReplaceActiveScene(const std::string& name) {
    while (!activeScene_->roots_.empty()) Destroy(activeScene_->roots_.back().get());
    FlushDestroyed();
    // Drops starts of components that died with the old scene and keeps those of the persistent
    // scene.
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), [](const auto& r) { return !r; }),
                      startQueue_.end());
    activeScene_ = std::make_unique<Scene>(*this, name);
    {
        // Holds creation hooks back until the builder has finished. The scope closes before
        // sceneLoaded_ fires, while OnStart waits for the next flush of starts.
        ConstructionScope scope(*this);
        sceneBuilders_.find(name)->second(*activeScene_);
    }
    sceneLoaded_.Invoke(name);
}

// Moves the whole tree that contains the object, not just the object itself. A tree already kept,
// or destroyed, is left alone.
void Engine::KeepAcrossLoads(Object& object) {
    Object* root = &object;
    while (root->parent_ != nullptr) root = root->parent_;
    if (root->scene_ == persistentScene_.get() || root->IsDestroyed()) return;
    // Detach must come first: it finds the owning list through scene_, which the next line
    // changes.
    std::unique_ptr<Object> owned = root->Detach();
    owned->SetSceneRecursive(persistentScene_.get());
    persistentScene_->roots_.push_back(std::move(owned));
}

// ---- templates ----------------------------------------------------------------------------

void Engine::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templateBuilders_[std::move(path)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view path) const {
    return templateBuilders_.find(path) != templateBuilders_.end();
}

Object* Engine::Instantiate(std::string_view path, Object* parent) {
    auto it = templateBuilders_.find(path);
    if (it == templateBuilders_.end()) {
        LogError("template '" + std::string(path) + "' is not registered");
        return nullptr;
    }
    // The object is named after the last path segment: "ui/panels/Shop" gives "Shop", and a path
    // without a slash is used whole.
    const std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    // Components added by the builder get their creation hooks only once the subtree is complete,
    // or when an enclosing construction ends.
    ConstructionScope scope(*this);
    Object& root = parent != nullptr ? parent->CreateChild(name) : CreateObject(name);
    it->second(root);
    return &root;
}

// ---- queries ------------------------------------------------------------------------------

namespace {

// Depth first, parent before children. An inactive object hides itself and everything below it.
Object* FindActive(Object& object, std::string_view name) {
    if (!object.ActiveSelf()) return nullptr;
    if (object.Name() == name) return &object;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (Object* found = FindActive(*object.Child(i), name)) return found;
    return nullptr;
}

}  // namespace

Object* Engine::Find(std::string_view name) {
    for (Scene* scene : LoadedScenes())
        for (auto& root : scene->roots_)
            if (Object* found = FindActive(*root, name)) return found;
    return nullptr;
}

bool Engine::SendMessageTo(std::string_view objectName, std::string_view method, const std::string& argument) {
    Object* target = Find(objectName);
    if (target == nullptr) {
        LogWarning("message '" + std::string(method) + "' for missing object '" + std::string(objectName) + "'");
        return false;
    }
    bool handled = false;
    // A handler may destroy the target, so this is tested before each access to its components.
    // All remaining components get the message even after one has handled it.
    const Ref<Object> alive(target);
    for (size_t i = 0; alive && i < target->components_.size(); ++i) {
        Component* c = target->components_[i].get();
        if (!c->IsDestroyed() && c->OnMessage(method, argument)) handled = true;
    }
    if (!handled) LogWarning("message '" + std::string(method) + "' not handled by '" + std::string(objectName) + "'");
    return handled;
}

}  // namespace engine
