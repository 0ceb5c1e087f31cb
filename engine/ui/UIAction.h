#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners of one interface event (a button's click, a joystick's press). Listeners may add or
// remove listeners while it is invoked: removed ones are skipped, new ones wait for the next call.
class UIAction {
public:
    using Listener = std::function<void()>;

    UIAction() = default;
    UIAction(const UIAction&) = delete;
    UIAction& operator=(const UIAction&) = delete;

    // Returns an id for RemoveListener.
    int AddListener(Listener f) {
        entries_.push_back({++lastId_, std::move(f)});
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e.id == id) e.id = 0;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.id = 0;
        Compact();
    }
    // Replaces every listener with one.
    UIAction& operator=(Listener f) {
        RemoveAllListeners();
        if (f) AddListener(std::move(f));
        return *this;
    }
    int listenerCount() const {
        int n = 0;
        for (auto& e : entries_) n += e.id != 0;
        return n;
    }

    void Invoke() {
        ++invoking_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i)
            if (entries_[i].id != 0 && entries_[i].fn) entries_[i].fn();
        --invoking_;
        Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    void Compact() {
        if (invoking_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> entries_;
    int lastId_ = 0;
    int invoking_ = 0;
};

}  // namespace engine
