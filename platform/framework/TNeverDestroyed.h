#pragma once

#include <new>
#include <type_traits>
#include <utility>

// Static storage for program-wide state that is never destroyed: the object is made where
// the holder is (a function's static: on first use) and left to the end of the process.
// The exit handlers then run none of our destructors, so code that still runs while a
// program ends (a report, a preference read, a pane leaving the joint registry) never meets
// an object that is already gone. What must end in order is torn down before main returns
// (StProgramObjects); this is for what may simply stay.
template <class T> class TNeverDestroyed
{
public:
    template <class... Args> explicit TNeverDestroyed(Args&&... args)
    {
        // An aggregate takes its members in braces: not every compiler accepts them in
        // parentheses yet. Anything else in parentheses, so no list constructor is chosen.
        if constexpr (std::is_aggregate_v<T>) {
            ::new (static_cast<void*>(mStorage)) T{std::forward<Args>(args)...};
        } else {
            ::new (static_cast<void*>(mStorage)) T(std::forward<Args>(args)...);
        }
    }
    TNeverDestroyed(const TNeverDestroyed&) = delete;
    TNeverDestroyed& operator=(const TNeverDestroyed&) = delete;

    T& operator*() { return *Get(); }
    T* operator->() { return Get(); }
    T* Get() { return std::launder(reinterpret_cast<T*>(mStorage)); }

private:
    alignas(T) unsigned char mStorage[sizeof(T)];
};
