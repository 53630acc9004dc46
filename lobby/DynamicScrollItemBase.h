#pragma once
#include "platform/core/Component.h"

// What the list needs of any item without knowing its record type: the record index it shows and a
// redraw from that record.
class DynamicScrollItemBase : public Component {
public:
    // The record index in the list's data, -1 until placed.
    int index = -1;

    // Redraws the item from the record it holds; nothing in the base.
    virtual void Refresh() {}
};
