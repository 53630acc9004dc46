#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <utility>

// A listener of a player-data change: a call that takes and returns nothing, identified by its
// receiving object and operation, so the same pair can be removed again.
class DataChangeEvent {
public:
    template <class T>
    DataChangeEvent(T* receiver, void (T::*operation)())
        : receiver_(receiver), type_(typeid(T)), call_([receiver, operation] { (receiver->*operation)(); }) {
        static_assert(sizeof(operation) <= sizeof(operation_));
        std::memcpy(operation_.data(), &operation, sizeof(operation));
    }
    // A callback with an identity the caller chooses: the receiver and a number for the operation.
    DataChangeEvent(const void* receiver, uintptr_t operationId, std::function<void()> call)
        : receiver_(receiver), type_(typeid(void)), call_(std::move(call)) {
        std::memcpy(operation_.data(), &operationId, sizeof(operationId));
    }

    void operator()() const {
        if (call_) call_();
    }
    bool operator==(const DataChangeEvent& other) const {
        return receiver_ == other.receiver_ && type_ == other.type_ && operation_ == other.operation_;
    }

private:
    const void* receiver_;
    std::type_index type_;
    std::array<unsigned char, 2 * sizeof(void*)> operation_{};
    std::function<void()> call_;
};
