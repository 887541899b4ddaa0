#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The X server's clipboard and primary selection as another program leaves them for the
// program under test: owned by nobody, or offering data of some types, which a connection of
// its own serves from a thread of its own (the test's thread waits on the program meanwhile).
// Every Xlib call on that connection is made on that thread.
class CSelectionOwner
{
public:
    // One type offered (an X atom's name: "UTF8_STRING", "image/png") with its bytes.
    using Offer = std::vector<std::pair<std::string, std::string>>;

    // Text as text editors offer it, under each of its usual names.
    static Offer Text(const std::string& utf8);
    // A picture (a PNG file's bytes) and nothing else.
    static Offer Picture();
    // A type that no program of ours reads, and nothing else.
    static Offer UnknownType();

    // Fails the test when there is no X display.
    CSelectionOwner();
    // Gives both selections up.
    ~CSelectionOwner();
    CSelectionOwner(const CSelectionOwner&) = delete;
    CSelectionOwner& operator=(const CSelectionOwner&) = delete;

    // Takes both selections with the offer, or gives them up (nothing: no owner at all); true
    // once the server names the new owner.
    bool Hold(const std::optional<Offer>& offer);

private:
    struct SX;
    std::unique_ptr<SX> mX;
    std::mutex mMutex;
    std::condition_variable mChanged;
    // Asked of the thread, and its answer.
    std::optional<std::optional<Offer>> mWanted;
    std::optional<bool> mHeld;
    bool mStop = false;
    std::thread mThread;

    void Run();
};
