/*
 * Maintains the scene tree, where an object is owned by its parent's child list or by its scene's
 * root list. Reparenting takes the owning pointer out of one list and puts it in another, then
 * runs enable or disable hooks only if the effective activity changed. Activation walks down the
 * tree and skips children whose own flag is off. Destroy only marks and queues an object;
 * DestroyNow runs the hooks over the whole subtree and then frees it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/ui/RectTransform.h"

// The transform bypasses Attach, so it is the first component and gets neither OnCreated nor
// Awake; awoken_ is preset so that a later activation doesn't call Awake either.
GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto rt = std::make_unique<RectTransform>();
    rt->gameObject_ = this;
    rt->awoken_ = true;
    transform_ = rt.get();
    components_.push_back(std::move(rt));
}

GameObject::~GameObject() {
    // Marked first, so a Ref to this object reads as none while the destructors below run.
    MarkDestroyed();
    // Children first, then this object's components, so no component outlives its object.
    children_.clear();
    // Marks them all before freeing the first, so a component's destructor can't reach a freed
    // sibling through a Ref.
    for (auto& c : components_) c->MarkDestroyed();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(name));
    GameObject* raw = obj.get();
    if (parent) {
        parent->AdoptChild(std::move(obj));
    } else {
        Scene* scene = SceneManager::GetActiveScene();
        raw->SetSceneRecursive(scene);
        scene->roots_.push_back(std::move(obj));
    }
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Each flag is set before its hook, so a hook that re-enters activation doesn't run twice. A
// disabled component still gets Awake, but its OnEnable waits for SetEnabled.
void GameObject::AwakeComponent(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Tested after Awake because Awake may disable the component or deactivate the object.
    if (c->enabled_ && !c->enabledCalled_ && !c->pendingDestroy_ && activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // The component is already listed and linked here, so OnCreated can use gameObject() and find
    // its siblings. On an inactive object Awake waits for the first activation.
    raw->OnCreated();
    if (activeInHierarchy()) AwakeComponent(raw);
}

void GameObject::PropagateActivation(bool becameActive) {
    // Components may add components or children while we walk; index loops stay valid.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (becameActive) {
            // A hook may have switched the object off again; that nested call has already run the
            // OnDisable hooks, so the rest of this walk is dropped.
            if (!activeInHierarchy()) return;
            AwakeComponent(c);
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // Outside the check above, so sequences of disabled components stop too. Reactivation
            // does not restart them.
            SequenceScheduler::Get().StopAll(c);
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        if (child->activeSelf_) child->PropagateActivation(becameActive);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent only the flag changes; the hooks run when the ancestors become
    // active.
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (parentActive) PropagateActivation(active);
}

// Hands ownership to the caller; dropping the result destroys the object. The object must be in
// its parent's or scene's list, as the search result is used unchecked. scene_ is left as it was,
// and SetParent relies on that.
std::unique_ptr<GameObject> GameObject::Detach() {
    std::vector<std::unique_ptr<GameObject>>& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
    GameObject* raw = child.get();
    raw->parent_ = this;
    raw->SetSceneRecursive(scene_);
    children_.push_back(std::move(child));
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_ && newParent) {
        SetAsLastSibling();
        return;
    }
    // Refuses a cycle, in which the object would end up owning its own ancestor.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;
    const bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = Detach();
    if (newParent) {
        newParent->AdoptChild(std::move(self));
    } else {
        Scene* scene = scene_ ? scene_ : SceneManager::GetActiveScene();
        scene->roots_.push_back(std::move(self));
    }
    // Compared with the state before the move: going from an active parent to an inactive one runs
    // OnDisable, while a move between two active parents runs no hooks.
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

// Strict: an object is not its own child, which is why SetParent tests for that case separately.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const int from = GetSiblingIndex();
    // Clamping lets SetAsLastSibling pass a huge index and land on the last place.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    std::unique_ptr<GameObject> self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index is the final position: in A B C D, moving B to 2 erases it to A C D and inserts it
    // to give A C B D.
    list.insert(list.begin() + to, std::move(self));
}

GameObject* GameObject::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string::npos) return c.get();
        // Names may repeat: for "A/B", when the first A has no B the loop goes on to the next A.
        if (GameObject* found = c->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void GameObject::Destroy(GameObject* object) {
    // A queued object still reads as alive, so the flag is what stops it being queued twice.
    if (!IsAlive(object) || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    Runtime::Get().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!IsAlive(component) || component->pendingDestroy_) return;
    if (component == component->gameObject()->transform_) return;  // the transform goes with its object
    // From here on GetComponent skips it and isActiveAndEnabled is false, though Refs still reach
    // it.
    component->pendingDestroy_ = true;
    Runtime::Get().QueueDestroy(component);
}

void GameObject::DestroyNow() {
    // Callbacks first, while the whole subtree still exists.
    if (activeInHierarchy()) PropagateActivation(false);
    // An explicit stack visits a parent before its children, and the last child first.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->MarkDestroyed();
        for (auto& c : o->components_) {
            SequenceScheduler::Get().StopAll(c.get());
            // A component that never had Awake gets no OnDestroy. Inside the hook, Refs to the
            // object already read as none, but gameObject() still returns it.
            if (c->awoken_) c->OnDestroy();
            c->MarkDestroyed();
        }
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    // Nothing is freed until the hooks of the whole subtree have run.
    std::unique_ptr<GameObject> self = Detach();
    self.reset();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!IsAlive(object)) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Scene* persistent = SceneManager::PersistentScene();
    if (root->scene_ == persistent) return;
    // Given a child, this moves its whole root. Detach must come before the scene changes, because
    // it looks the root up in the list of its current scene.
    std::unique_ptr<GameObject> self = root->Detach();
    root->SetSceneRecursive(persistent);
    persistent->roots_.push_back(std::move(self));
}

namespace {
void CollectTagged(GameObject* o, const std::string& tag, std::vector<GameObject*>& out) {
    // Returning here skips the whole subtree, so an active child of an inactive object is not
    // found.
    if (!o->activeSelf() || o->IsPendingDestroy()) return;
    if (o->tag == tag) out.push_back(o);
    for (const auto& c : o->children()) CollectTagged(c.get(), tag, out);
}
}  // namespace

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& root : scene->roots()) CollectTagged(root.get(), tag, out);
    return out;
}
