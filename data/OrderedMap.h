#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

// A map that keeps its entries in the order they were added: the game's lookup tables list their
// values in table order.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    // Adds `value` under `key` unless the key is present; returns whether it was added.
    bool Add(const K& key, V value) {
        if (index.contains(key)) return false;
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
        return true;
    }

    bool ContainsKey(const K& key) const { return index.contains(key); }
    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    V* Find(const K& key) {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    const V* Find(const K& key) const {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }

    // Removes `key`'s entry, keeping the others in order; false when there is none.
    bool Remove(const K& key) {
        const auto it = index.find(key);
        if (it == index.end()) return false;
        const size_t position = it->second;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
        index.erase(it);
        for (auto& [k, p] : index)
            if (p > position) --p;
        return true;
    }

    void Clear() {
        entries.clear();
        index.clear();
    }

    // Entries in the order they were added.
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    const Entry& At(size_t position) const { return entries[position]; }

private:
    std::vector<Entry> entries;
    std::unordered_map<K, size_t> index;
};
