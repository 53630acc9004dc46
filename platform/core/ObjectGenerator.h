#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MonoSingleton.h"
#include "platform/core/ObjectTemplate.h"

// The process-wide object pool. Objects are taken from a queue of inactive copies kept per object name
// (oldest first) or made from their template, and given back by deactivating them under the pool.
class ObjectGenerator : public MonoSingleton<ObjectGenerator> {
public:
    // Registers (or replaces) a template under its name; the returned pointer stays valid for the program.
    static const ObjectTemplate* RegisterTemplate(const std::string& name, ObjectTemplate::Factory build,
                                                  Vector3 localScale = {1, 1, 1});
    static const ObjectTemplate* FindTemplate(const std::string& name);

    // An inactive pooled copy (activated) or a new one, placed under parent at position zero with the
    // template's scale. None for no template or a factory that built nothing.
    GameObject* GenerateObject(const ObjectTemplate* obj, GameObject* parent);
    GameObject* GenerateObject(const std::string& templateName, GameObject* parent);
    template <class T>
    T* GenerateObject(const ObjectTemplate* obj, GameObject* parent) {
        GameObject* made = GenerateObject(obj, parent);
        return made ? made->GetComponent<T>() : nullptr;
    }

    // Deactivates the object, moves it under the pool and queues it under its name.
    void UnActiveObject(GameObject* obj);
    // Makes copies straight into the template's queue until it holds at least generateCount objects.
    void GenerateInAdvance(const ObjectTemplate* obj, int generateCount);

    // Inactive objects queued under the name.
    int PooledCount(const std::string& name) const;

private:
    // A first-in-first-out queue that keeps its storage, so steady take-and-return never allocates.
    class ObjectQueue {
    public:
        void Push(GameObject* obj);
        GameObject* PopLive();
        int Count() const;

    private:
        std::vector<Ref<GameObject>> items_;
        size_t head_ = 0;
    };

    GameObject* MakeCopy(const ObjectTemplate& obj, GameObject* parent);
    ObjectQueue& QueueFor(const std::string& name);

    std::unordered_map<std::string, ObjectQueue> unActiveObjectList;
};
