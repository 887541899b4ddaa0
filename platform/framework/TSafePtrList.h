#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// An ordered list of borrowed pointers that may change while it is being walked: a
// listener that stops listening, a periodical that stops itself, an attachment removed
// by the message it handles, even the owner of the list destroyed by a callback.
// Every walk visits each pointer that is in the list when the walk reaches its place.
template <class T> class TSafePtrList
{
public:
    TSafePtrList() = default;
    TSafePtrList(const TSafePtrList&) = delete;
    TSafePtrList& operator=(const TSafePtrList&) = delete;

    ~TSafePtrList()
    {
        for (Walk* walk = mWalks; walk != nullptr; walk = walk->outer) {
            walk->listAlive = false;
        }
    }

    // Appends the pointer; false when it is already in the list.
    bool Add(T* item)
    {
        if (Contains(item)) {
            return false;
        }
        mItems.push_back(item);
        return true;
    }

    // False when the pointer is not in the list.
    bool Remove(const T* item)
    {
        auto found = std::find(mItems.begin(), mItems.end(), item);
        if (found == mItems.end()) {
            return false;
        }
        std::size_t index = std::size_t(found - mItems.begin());
        mItems.erase(found);
        for (Walk* walk = mWalks; walk != nullptr; walk = walk->outer) {
            if (index < walk->next) {
                --walk->next;
            }
        }
        return true;
    }

    bool Contains(const T* item) const { return std::find(mItems.begin(), mItems.end(), item) != mItems.end(); }
    bool IsEmpty() const { return mItems.empty(); }
    std::size_t Count() const { return mItems.size(); }
    const std::vector<T*>& Items() const { return mItems; }

    // Calls visit(T*) for each pointer in order. Returns false when the list itself was
    // destroyed during the walk: the caller must then touch nothing of its owner.
    template <class Visit> bool ForEach(Visit&& visit)
    {
        Walk walk{mWalks};
        // The guard unlinks the walk before it goes out of scope.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        mWalks = &walk;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        WalkGuard guard{this, &walk};
        while (walk.listAlive && walk.next < mItems.size()) {
            T* item = mItems[walk.next++];
            visit(item);
        }
        return walk.listAlive;
    }

private:
    struct Walk
    {
        Walk* outer = nullptr;
        std::size_t next = 0;
        bool listAlive = true;
    };

    // Unlinks the walk also when a callback throws.
    struct WalkGuard
    {
        TSafePtrList* list;
        Walk* walk;
        ~WalkGuard()
        {
            if (walk->listAlive) {
                list->mWalks = walk->outer;
            }
        }
    };

    std::vector<T*> mItems;
    Walk* mWalks = nullptr; // the innermost walk running now
};
