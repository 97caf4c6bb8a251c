#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace eng {

// Entries in the order of their adding, which may be added and removed while the list is walked.
// A walk skips those removed, and does not reach those added, since it began.
template <class Entry>
class ListenerList {
public:
    void add(Entry entry) { _entries.push_back(std::make_shared<Entry>(std::move(entry))); }

    template <class Predicate>
    bool any(Predicate matches) const {
        return std::ranges::any_of(_entries, [&](const auto& entry) { return entry && matches(*entry); });
    }

    template <class Predicate>
    void removeIf(Predicate matches) {
        forEachSlot([&](std::shared_ptr<Entry>& slot) {
            if (matches(*slot)) {
                slot = nullptr;
            }
        });
    }

    template <class Function>
    void forEach(Function function) {
        // The copy keeps an entry alive that removes itself.
        forEachSlot([&](const std::shared_ptr<Entry> entry) { function(*entry); });
    }

private:
    struct Walk {
        explicit Walk(ListenerList& walked) : list(walked) { ++list._walks; }
        ~Walk() {
            if (--list._walks == 0) {
                std::erase(list._entries, nullptr);
            }
        }
        ListenerList& list;
    };

    template <class Function>
    void forEachSlot(Function function) {
        const Walk walk(*this);
        for (std::size_t index = 0, count = _entries.size(); index < count; ++index) {
            if (_entries[index]) {
                function(_entries[index]);
            }
        }
    }

    std::vector<std::shared_ptr<Entry>> _entries;
    int _walks = 0;
};

} // namespace eng
