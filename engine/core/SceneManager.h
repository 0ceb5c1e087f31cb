#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload, polled once per frame by its caller.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    std::function<void()> completed;
};

// Maps scene names and build indices to builder functions, and loads and unloads scenes in the
// frame loop: a request made in one frame takes effect at the start of the next one.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, int buildIndex, Builder builder);
    bool IsRegistered(const std::string& name) const;

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the loaded scene with that build index or name as it stands now; nothing (and an
    // error line) when none is loaded.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    // Loaded scenes, not counting the one that holds the objects kept across loads.
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* GetSceneAt(int i) const { return loaded_[static_cast<size_t>(i)].get(); }
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* dontDestroyOnLoadScene() const { return persistent_.get(); }
    // Every loaded scene and then the persistent one, for look-ups.
    template <class F>
    void ForEachScene(F&& f) const {
        for (auto& s : loaded_) f(*s);
        f(*persistent_);
    }

    // Destroys every scene's objects at once (engine shutdown).
    void DestroyAll();

    // Frame loop step 1.
    void ProcessPending();
    bool hasPending() const { return !pending_.empty(); }

private:
    struct Definition {
        std::string name;
        int buildIndex;
        Builder build;
    };
    struct Request {
        bool load;
        const Definition* def = nullptr;
        LoadSceneMode mode = LoadSceneMode::Single;
        Scene* target = nullptr;
        std::shared_ptr<AsyncOperation> op;
    };
    const Definition* Find(const std::string& name) const;
    const Definition* Find(int buildIndex) const;
    std::shared_ptr<AsyncOperation> Queue(Request r);
    void DoLoad(const Request& r);
    void DoUnload(Scene* scene);
    void Finish(const std::shared_ptr<AsyncOperation>& op);

    Engine& engine_;
    std::vector<Definition> definitions_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::deque<Request> pending_;
};

}  // namespace engine
