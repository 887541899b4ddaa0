#pragma once

#include <algorithm>
#include <memory>
#include <vector>

// The members of a collection that the collection owns, beside the ones it only borrows
// (a view's subpanes, a host's attachments).
template <class T> class TOwnedPtrSet
{
public:
    void Hold(std::unique_ptr<T> item) { mItems.push_back(std::move(item)); }
    bool Owns(const T* item) const { return Find(item) != mItems.end(); }

    // Hands back ownership; null when the item is not owned here.
    std::unique_ptr<T> Take(const T* item)
    {
        auto found = Find(item);
        if (found == mItems.end()) {
            return nullptr;
        }
        std::unique_ptr<T> result = std::move(*found);
        mItems.erase(found);
        return result;
    }

    // Forgets an item that is being destroyed already, without deleting it again.
    void LetGo(const T* item) { (void)Take(item).release(); }

    // Deletes every owned item.
    void Clear() { mItems.clear(); }

private:
    auto Find(const T* item) const
    {
        return std::find_if(mItems.begin(), mItems.end(), [item](const auto& held) { return held.get() == item; });
    }
    auto Find(const T* item)
    {
        return std::find_if(mItems.begin(), mItems.end(), [item](const auto& held) { return held.get() == item; });
    }

    std::vector<std::unique_ptr<T>> mItems;
};
