#pragma once

class StLifeWatch;

// An object that a handler can watch across a nested event loop (panes, windows, commanders
// and attachments through their bases, the open layout): it tells the watches when it goes.
class LLifeWatched
{
public:
    LLifeWatched() = default;
    ~LLifeWatched();
    // A copy is another object, with no watches of its own.
    LLifeWatched(const LLifeWatched&) {}
    LLifeWatched& operator=(const LLifeWatched&) { return *this; }

private:
    friend class StLifeWatch;

    mutable StLifeWatch* mWatches = nullptr;
};

// Tells a handler whether its object outlived a nested event loop. While a handler waits in
// one (for the mouse to move, a drag, a pop-up), the events handled inside may destroy the
// very object it belongs to (a palette rebuilt, the layout replaced, the element deleted);
// it watches the object across the loop and stops when the object has gone.
//
//     StLifeWatch watch(*this);
//     const bool moved = UMouseWait::WaitMouseMoved(...);
//     if (!watch.Lives()) {
//         return;
//     }
class StLifeWatch
{
public:
    explicit StLifeWatch(const LLifeWatched& object);
    ~StLifeWatch();
    StLifeWatch(const StLifeWatch&) = delete;
    StLifeWatch& operator=(const StLifeWatch&) = delete;

    bool Lives() const { return mObject != nullptr; }

private:
    friend class LLifeWatched;

    const LLifeWatched* mObject;
    // The object's other watches.
    StLifeWatch* mNext = nullptr;
};
