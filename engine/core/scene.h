#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Object;

/// A loaded scene: its name and its root objects. Owned by the engine.
class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return *engine_; }
    /// Creates an active root object at the origin.
    Object& CreateObject(std::string name);
    int RootCount() const { return static_cast<int>(roots_.size()); }
    Object* Root(int index) const { return roots_[static_cast<size_t>(index)].get(); }

private:
    friend class Object;
    friend class Engine;

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
};

/// Builds a scene's objects; registered by scene name.
using SceneBuilder = std::function<void(Scene&)>;
/// Builds a template's subtree under a fresh root object; registered by resource path.
using TemplateBuilder = std::function<void(Object& root)>;

/// A pending background load. While activation is held the load waits at 0.9 progress;
/// the scene switch happens at the first frame end after AllowActivation().
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string scene) : scene_(std::move(scene)) {}
    const std::string& SceneName() const { return scene_; }
    bool ActivationAllowed() const { return allowActivation_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }
    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : 0.9f; }

private:
    friend class Engine;
    std::string scene_;
    bool allowActivation_ = true;
    bool done_ = false;
};

}  // namespace engine
