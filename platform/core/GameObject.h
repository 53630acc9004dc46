#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Scene;

// A node of the scene tree: a name, an active flag, ordered children (sibling order is draw order),
// a RectTransform and components. Owned by its parent, or by its scene when it is a root.
class GameObject : public Object {
public:
    // Makes an active object under `parent`, or at the root of the scene being built (the active one).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    RectTransform* transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Not shown in listings and kept across scene loads, like the hidden singleton holders.
    bool hidden = false;
    // A free label that scene code searches by (FindGameObjectsWithTag).
    std::string tag;
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    // Moves this object under `newParent` (none: the root of its scene), as the last child.
    void SetParent(GameObject* newParent);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const { return children_.at(static_cast<size_t>(index)).get(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A descendant by a "/"-separated path of names, or none.
    GameObject* Find(const std::string& path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Destruction is deferred to the end of the frame; the object reads as alive until then.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    bool IsPendingDestroy() const { return pendingDestroy_; }
    // Keeps a root object (and its subtree) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    // The first active component of type T in the loaded scenes, in hierarchy order.
    template <class T>
    static T* FindObjectOfType();

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void AwakeComponent(Component* c);
    void PropagateActivation(bool becameActive);
    std::unique_ptr<GameObject> Detach();
    void AdoptChild(std::unique_ptr<GameObject> child);
    void DestroyNow();
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    RectTransform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

#include "platform/core/SceneManager.h"

template <class T>
T* GameObject::FindObjectOfType() {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& root : scene->roots())
            if (T* t = root->GetComponentInChildren<T>(false)) return t;
    return nullptr;
}
