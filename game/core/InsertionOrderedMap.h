#pragma once
#include <algorithm>
#include <utility>
#include <vector>

namespace game {

// A small map that walks its entries in the order they were first added: the character's skills
// and passives are shown in the order they were taken. Look-ups are linear, which suits the few
// entries a run holds.
template <class K, class V>
class InsertionOrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // The entry for `key`, added at the end (with a default value) when missing.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != entries_.end()) return it->second;
        return entries_.emplace_back(key, V{}).second;
    }
    // The entry for `key`. A missing key never faults: it reads as an empty value (and the
    // writable form adds it, as operator[] does).
    V& at(const K& key) { return (*this)[key]; }
    const V& at(const K& key) const {
        static const V kEmpty{};
        auto it = find(key);
        return it != entries_.end() ? it->second : kEmpty;
    }

    iterator find(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries_.begin(), entries_.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != entries_.end(); }
    size_t count(const K& key) const { return contains(key) ? 1 : 0; }
    // Removing keeps the order of the others.
    void erase(const K& key) {
        auto it = find(key);
        if (it != entries_.end()) entries_.erase(it);
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<value_type> entries_;
};

}  // namespace game
