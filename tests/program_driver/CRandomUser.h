#pragma once

#include "program_driver/ProgramDriver.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

// An impatient person at random: moves, clicks, double-clicks, drags within and between
// windows, right-clicks and keys, all from one seed; now and then, where given layouts, opens
// one of them from the desktop while the program runs (a start of the program again, which
// hands the file over). Shared by the programs' random-use tests.
class CRandomUser
{
public:
    // The keys the person presses among the other steps (keysym chords); the layouts a start
    // of the program again hands over, each time a copy of its own in the program's home (none:
    // no such step).
    CRandomUser(CProgramDriver& driver, unsigned seed, std::vector<std::string> keys = DefaultKeys(),
                std::vector<std::filesystem::path> handedOver = {});

    // Uses the program for the time, or until it ends, stops answering or is in trouble (a
    // sanitizer report, an internal error the driver does not allow); the number of steps
    // taken.
    int Use(std::chrono::seconds time);
    bool Hung() const { return mHung; }

    // Editing keys, shortcuts and plain letters and digits; the 3D view and its keys.
    static std::vector<std::string> DefaultKeys();

private:
    CProgramDriver& mDriver;
    std::mt19937 mRandom;
    std::vector<std::string> mKeys;
    std::vector<std::filesystem::path> mHandedOver;
    std::vector<SXWindow> mWindows;
    bool mHung = false;
    // The copies handed over so far.
    int mCopies = 0;
    // The start again that has not ended yet, and when it must have.
    pid_t mStart = -1;
    std::chrono::steady_clock::time_point mStartDeadline;

    int RandomBelow(int bound);
    void Scan();
    std::pair<const SXWindow*, QPoint> Pick();
    void TakeAStep();
    void HandOver(const std::filesystem::path& layout);
    // Reaps the start again once it has ended; one that runs on its own is killed.
    void FollowTheStart();
};

// One seed's run of a started program: a failure names the seed and shows the last steps;
// the program is killed at the end.
void UseAtRandom(CProgramDriver& driver, unsigned seed, std::chrono::seconds time,
                 std::vector<std::string> keys = CRandomUser::DefaultKeys(),
                 std::vector<std::filesystem::path> handedOver = {});

// The seeds of a text: "1-40", "6", "3,7,10-12".
std::vector<unsigned> SeedsIn(const std::string& text);
