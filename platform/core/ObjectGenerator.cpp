/*
 * Hands out copies of named templates and takes them back for reuse, with the object name as the
 * key that joins template, copy and queue. GenerateObject pops the queue of the template's name
 * first and builds through MakeCopy only when that yields nothing. UnActiveObject returns an
 * object to the queue of whatever name it carries at that moment. Templates sit in one map shared
 * by the program, while the queues belong to the pool instance.
 */
#include "platform/core/ObjectGenerator.h"

#include <map>

#include "platform/ui/RectTransform.h"

namespace {
std::map<std::string, std::unique_ptr<ObjectTemplate>>& Templates() {
    static std::map<std::string, std::unique_ptr<ObjectTemplate>> templates;
    return templates;
}
}  // namespace

const ObjectTemplate* ObjectGenerator::RegisterTemplate(const std::string& name,
                                                        ObjectTemplate::Factory build, Vector3 localScale) {
    auto& slot = Templates()[name];
    // Registering a name again refills the existing template in place, so pointers handed out
    // earlier stay valid and see the new recipe.
    if (!slot) slot = std::make_unique<ObjectTemplate>();
    slot->name = name;
    slot->build = std::move(build);
    slot->localScale = localScale;
    return slot.get();
}

const ObjectTemplate* ObjectGenerator::FindTemplate(const std::string& name) {
    auto it = Templates().find(name);
    return it == Templates().end() ? nullptr : it->second.get();
}

void ObjectGenerator::ObjectQueue::Push(GameObject* obj) {
    // Reclaim the consumed front before growing, so the storage settles at the largest backlog.
    if (head_ > 0 && items_.size() == items_.capacity()) {
        // With capacity 8 and head_ at 5, the three waiting handles move to the front and the push
        // needs no new storage.
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    items_.emplace_back(obj);
}

GameObject* ObjectGenerator::ObjectQueue::PopLive() {
    while (head_ < items_.size()) {
        GameObject* obj = items_[head_].get();
        items_[head_].reset();
        ++head_;
        if (head_ == items_.size()) {
            // Clearing keeps the capacity, and head_ has to return to zero with it to match the
            // empty list.
            items_.clear();
            head_ = 0;
        }
        // An object destroyed while it waited in the pool is simply dropped.
        if (obj && !obj->IsPendingDestroy()) return obj;
    }
    return nullptr;
}

int ObjectGenerator::ObjectQueue::Count() const {
    int n = 0;
    for (size_t i = head_; i < items_.size(); ++i)
        if (items_[i]) ++n;
    return n;
}

// The reference stays good while other queues are added, since the map does not move its elements
// when it grows. GenerateInAdvance relies on this while it runs factories.
ObjectGenerator::ObjectQueue& ObjectGenerator::QueueFor(const std::string& name) {
    auto it = unActiveObjectList.find(name);
    if (it != unActiveObjectList.end()) return it->second;
    return unActiveObjectList.emplace(name, ObjectQueue{}).first->second;
}

GameObject* ObjectGenerator::MakeCopy(const ObjectTemplate& obj, GameObject* parent) {
    if (!obj.build) return nullptr;
    GameObject* made = obj.build(parent);
    if (!made) return nullptr;
    // UnActiveObject finds the queue by the object's own name, so a copy must carry the template's
    // name to be found again.
    made->SetName(obj.name);
    made->transform()->localRotationZ = 0;
    made->transform()->SetLocalPosition({0, 0, 0});
    return made;
}

GameObject* ObjectGenerator::GenerateObject(const ObjectTemplate* obj, GameObject* parent) {
    if (!obj) return nullptr;
    GameObject* made = nullptr;
    auto it = unActiveObjectList.find(obj->name);
    if (it != unActiveObjectList.end()) made = it->second.PopLive();
    if (made) {
        made->SetActive(true);
        made->SetParent(parent);
    } else {
        made = MakeCopy(*obj, parent);
        if (!made) return nullptr;
        if (made->parent() != parent) made->SetParent(parent);
    }
    // Set on both paths, because a reused copy may have been moved or scaled by its last user.
    made->transform()->localScale = obj->localScale;
    made->transform()->SetLocalPosition({0, 0, 0});
    return made;
}

GameObject* ObjectGenerator::GenerateObject(const std::string& templateName, GameObject* parent) {
    return GenerateObject(FindTemplate(templateName), parent);
}

void ObjectGenerator::UnActiveObject(GameObject* obj) {
    if (!IsAlive(obj) || obj->IsPendingDestroy()) return;
    obj->SetActive(false);
    obj->SetParent(gameObject());
    QueueFor(obj->name()).Push(obj);
}

void ObjectGenerator::GenerateInAdvance(const ObjectTemplate* obj, int generateCount) {
    if (!obj) return;
    ObjectQueue& queue = QueueFor(obj->name);
    // Copies already waiting count: with 3 queued and generateCount 5, two are made, and with 5 or
    // more none.
    while (queue.Count() < generateCount) {
        GameObject* made = MakeCopy(*obj, gameObject());
        // A factory that builds nothing would leave the count unchanged and the loop endless.
        if (!made) return;
        made->transform()->localScale = obj->localScale;
        made->SetActive(false);
        queue.Push(made);
    }
}

int ObjectGenerator::PooledCount(const std::string& name) const {
    auto it = unActiveObjectList.find(name);
    return it == unActiveObjectList.end() ? 0 : it->second.Count();
}
