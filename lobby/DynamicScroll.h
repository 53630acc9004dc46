#pragma once
#include <vector>

#include "lobby/DynamicScrollBase.h"
#include "lobby/DynamicScrollItem.h"

// A virtualised list of records of type T (owned by the caller) shown by items of a
// DynamicScrollItem<T> template; all the layout and recycling lives in DynamicScrollBase.
template <class T>
class DynamicScroll : public DynamicScrollBase {
public:
    // Fills the list from dataList; calling it again refills from scratch. The list keeps a pointer to
    // dataList, which must outlive the list's use of it (or be replaced by another SetScroll / Clear).
    void SetScroll(const std::vector<T>* list, const ObjectTemplate* itemTemplate,
                   const ObjectTemplate* lastItem = nullptr, const ObjectTemplate* firstItem = nullptr) {
        if (!list) return;
        dataList = list;
        Fill(itemTemplate, lastItem, firstItem);
    }

    void Clear() {
        dataList = nullptr;
        ReturnAll();
    }

    const std::vector<T>* dataList = nullptr;

protected:
    int DataCount() const override { return dataList ? static_cast<int>(dataList->size()) : 0; }

    void BindItem(DynamicScrollItemBase* item, int i) override {
        if (auto* typed = dynamic_cast<DynamicScrollItem<T>*>(item))
            typed->SetData((*dataList)[static_cast<size_t>(i)], i, this);
    }
};
