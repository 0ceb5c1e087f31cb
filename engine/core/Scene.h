/*
 * Owns the objects of one scene and gives read access to them by index. Adding and removing are
 * private and open to Engine as a friend, which keeps each object's stored index in step with the
 * array.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// A set of objects loaded and unloaded together. Scenes are built by code (see SceneManager).
class Scene {
public:
    Scene(Engine* engine, std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex), engine_(engine) {}
    // Defined in the source file, where GameObject is a complete type that unique_ptr can delete.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string name;
    const int buildIndex;
    bool isLoaded = false;

    std::vector<GameObject*> GetRootGameObjects() const;
    int objectCount() const { return static_cast<int>(objects_.size()); }
    // Removal can change which object an index names.
    GameObject* objectAt(int i) const { return objects_[static_cast<size_t>(i)].get(); }

private:
    friend class Engine;
    void Add(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> Remove(GameObject* go);

    Engine* engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
