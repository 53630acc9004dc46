#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

// A loaded scene: its root objects in order.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    bool isLoaded = true;

private:
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// The progress of a background scene load. The scene is let in at the end of the first frame in
// which activation is allowed; isDone is true from then on.
struct AsyncOperation {
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0;
};

// Scenes are named builders that make the scene's object tree.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);

    // Replaces the active scene at the end of the current frame.
    static void LoadScene(const std::string& name);
    // Loads in the background; the old scene stays until activation is allowed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene* GetActiveScene();
    // The scene that survives loads (objects marked to be kept, hidden singleton holders).
    static Scene* PersistentScene();
    // The active scene first, then the persistent one.
    static const std::vector<Scene*>& LoadedScenes();
    // Called by the runtime at the end of every frame.
    static void ProcessPendingLoads();
    // Unloads everything (the end of the program, or between tests).
    static void UnloadAll();
    // Called whenever a scene is replaced, with the new scene's name (after it is built).
    static void SetSceneLoadedCallback(std::function<void(const std::string&)> callback);

private:
    static void Unload(Scene& scene);
};
