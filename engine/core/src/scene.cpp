/*
 * Creates objects at the scene's root; the scene keeps ownership and the caller gets a reference.
 */
#include "engine/core/scene.h"

#include "engine/core/object.h"

namespace engine {

Scene::~Scene() = default;

Object& Scene::CreateObject(std::string name) {
    auto object = std::unique_ptr<Object>(new Object(*engine_, this, std::move(name)));
    Object& ref = *object;
    roots_.push_back(std::move(object));
    return ref;
}

}  // namespace engine
