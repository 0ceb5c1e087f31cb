#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

// A template (prefab): a builder that makes a fresh object tree each time it is instantiated.
struct Template {
    std::string name;
    std::function<GameObject*(Transform* parent)> build;
};

}  // namespace engine
