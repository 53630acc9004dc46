/*
 * Keeps one active and one persistent scene, and swaps the active one when ProcessPendingLoads
 * runs at the end of a frame. LoadScene and LoadSceneAsync only record a request, and there is
 * room for one, so a later request replaces an earlier one. The registered builder then fills the
 * new scene.
 */
#include "platform/core/SceneManager.h"

#include <map>

#include "platform/core/GameObject.h"

namespace {
struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
};

struct Scenes {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Boot");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::vector<Scene*> loaded;
    std::unique_ptr<PendingLoad> pending;
    std::function<void(const std::string&)> onLoaded;
};

Scenes& S() {
    static Scenes s;
    return s;
}
}  // namespace

void SceneManager::Unload(Scene& scene) {
    // Roots are destroyed last-first so later objects, which may observe earlier ones, go first.
    while (!scene.roots().empty()) {
        // Read afresh on each pass, since callbacks may change the list. The loop ends because
        // DestroyNow takes the root out of it.
        GameObject* root = scene.roots().back().get();
        root->pendingDestroy_ = true;
        root->DestroyNow();
    }
}

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return S().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
    S().pending = std::make_unique<PendingLoad>(PendingLoad{name, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->progress = 0.9f;  // building is quick; what remains is being let in
    S().pending = std::make_unique<PendingLoad>(PendingLoad{name, op});
    return op;
}

Scene* SceneManager::GetActiveScene() { return S().active.get(); }
Scene* SceneManager::PersistentScene() { return S().persistent.get(); }

// Every call rewrites the same vector, and its scene pointers do not outlive the next load.
const std::vector<Scene*>& SceneManager::LoadedScenes() {
    S().loaded.clear();
    S().loaded.push_back(S().active.get());
    S().loaded.push_back(S().persistent.get());
    return S().loaded;
}

void SceneManager::ProcessPendingLoads() {
    Scenes& s = S();
    if (!s.pending) return;
    if (s.pending->op && !s.pending->op->allowSceneActivation) return;
    // Taken out first, so a load requested by a destroy callback or the builder becomes a new
    // request for a later frame.
    std::unique_ptr<PendingLoad> load = std::move(s.pending);
    Unload(*s.active);
    // The new scene must be active before its builder runs, so that GetActiveScene returns it. An
    // unregistered name leaves the scene empty, and the callback still fires.
    s.active = std::make_unique<Scene>(load->name);
    if (auto it = s.builders.find(load->name); it != s.builders.end()) it->second();
    if (load->op) {
        load->op->isDone = true;
        load->op->progress = 1;
    }
    if (s.onLoaded) s.onLoaded(load->name);
}

void SceneManager::UnloadAll() {
    Scenes& s = S();
    s.pending.reset();
    Unload(*s.active);
    Unload(*s.persistent);
    s.active = std::make_unique<Scene>("Boot");
}

void SceneManager::SetSceneLoadedCallback(std::function<void(const std::string&)> callback) {
    S().onLoaded = std::move(callback);
}
