#pragma once

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

// The members of a collection that the collection owns, beside the ones it only borrows
// (a view's subpanes, a host's attachments). Asking whether an item is owned costs the same
// for ten members as for twenty thousand: a closing canvas asks it for every element.
template <class T> class TOwnedPtrSet
{
public:
    void Hold(std::unique_ptr<T> item)
    {
        mIndex.insert(item.get());
        mItems.push_back(std::move(item));
    }
    bool Owns(const T* item) const { return mIndex.contains(item); }

    // Hands back ownership; null when the item is not owned here.
    std::unique_ptr<T> Take(const T* item)
    {
        if (!Owns(item)) {
            return nullptr;
        }
        // Items mostly leave in the reverse order they came.
        auto found = std::find_if(mItems.rbegin(), mItems.rend(), [item](const auto& held) { return held.get() == item; });
        std::unique_ptr<T> result = std::move(*found);
        mItems.erase(std::next(found).base());
        mIndex.erase(item);
        return result;
    }

    // Forgets an item that is being destroyed already, without deleting it again.
    void LetGo(const T* item) { (void)Take(item).release(); }

    // Deletes every owned item, in the order they came.
    void Clear()
    {
        std::vector<std::unique_ptr<T>> items = std::move(mItems);
        mItems.clear();
        mIndex.clear();
        items.clear();
    }

private:
    std::vector<std::unique_ptr<T>> mItems;
    std::unordered_set<const T*> mIndex;
};
