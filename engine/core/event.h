#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

using ListenerId = uint64_t;

/// A listener list. Listeners set by the scene (persistent) run first, then run-time
/// listeners in the order added. Dispatch tolerates listeners that add or remove listeners
/// or destroy objects: a listener added during a dispatch first runs on the next one, one
/// removed during a dispatch does not run afterwards, one bound to a destroyed owner is
/// skipped.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    /// A listener that belongs to the scene's authored data; survives RemoveAllListeners.
    ListenerId AddPersistentListener(Fn fn, Ref<Identifiable> owner = {}) {
        return Insert(persistent_, std::move(fn), owner, owner.Get() != nullptr);
    }
    ListenerId AddListener(Fn fn, Ref<Identifiable> owner = {}) {
        return Insert(runtime_, std::move(fn), owner, owner.Get() != nullptr);
    }
    /// Returns whether a listener was removed.
    bool RemoveListener(ListenerId id) { return Remove(runtime_, id) || Remove(persistent_, id); }
    /// Removes every run-time listener; the persistent ones stay.
    void RemoveAllListeners() {
        for (auto& e : runtime_) e.removed = true;
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (const auto* list : {&persistent_, &runtime_})
            for (const auto& e : *list) n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++dispatchDepth_;
        Run(persistent_, args...);
        Run(runtime_, args...);
        if (--dispatchDepth_ == 0) Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Fn fn;
        Ref<Identifiable> owner;
        bool owned;
        bool removed = false;
    };

    ListenerId Insert(std::vector<Entry>& list, Fn fn, Ref<Identifiable> owner, bool owned) {
        list.push_back(Entry{++lastId_, std::move(fn), owner, owned});
        return lastId_;
    }
    bool Remove(std::vector<Entry>& list, ListenerId id) {
        for (auto& e : list)
            if (e.id == id && !e.removed) {
                e.removed = true;
                Compact();
                return true;
            }
        return false;
    }
    void Run(std::vector<Entry>& list, Args&... args) {
        // Index loop with the size taken up front: the vector may grow during a call.
        const size_t count = list.size();
        for (size_t i = 0; i < count; ++i) {
            if (list[i].removed) continue;
            if (list[i].owned && !list[i].owner) {
                list[i].removed = true;
                continue;
            }
            Fn fn = list[i].fn;  // the entry may move if a listener adds one
            fn(args...);
        }
    }
    void Compact() {
        if (dispatchDepth_ > 0) return;
        for (auto* list : {&persistent_, &runtime_})
            std::erase_if(*list, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> persistent_;
    std::vector<Entry> runtime_;
    ListenerId lastId_ = 0;
    int dispatchDepth_ = 0;
};

}  // namespace engine
