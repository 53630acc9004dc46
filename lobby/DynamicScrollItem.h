#pragma once
#include "lobby/DynamicScrollItemBase.h"

template <class T>
class DynamicScroll;

// Base of the items of a DynamicScroll<T>: each item class shows one record of type T.
template <class T>
class DynamicScrollItem : public DynamicScrollItemBase {
public:
    // The list that placed the item; none for an item used on its own (such as a popup's button).
    DynamicScroll<T>* parentScroll = nullptr;

    // Shows newData; item classes draw it and call this base, which remembers index and list.
    virtual void SetData(T newData, int newIndex, DynamicScroll<T>* parent) {
        (void)newData;
        index = newIndex;
        parentScroll = parent;
    }
};
