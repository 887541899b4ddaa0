#pragma once

#include <new>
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
        ::new (static_cast<void*>(mStorage)) T(std::forward<Args>(args)...);
    }
    TNeverDestroyed(const TNeverDestroyed&) = delete;
    TNeverDestroyed& operator=(const TNeverDestroyed&) = delete;

    T& operator*() { return *Get(); }
    T* operator->() { return Get(); }
    T* Get() { return std::launder(reinterpret_cast<T*>(mStorage)); }

private:
    alignas(T) unsigned char mStorage[sizeof(T)];
};
