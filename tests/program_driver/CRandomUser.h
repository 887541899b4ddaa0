#pragma once

#include "program_driver/ProgramDriver.h"

#include <chrono>
#include <random>
#include <string>
#include <utility>
#include <vector>

// An impatient person at random: moves, clicks, double-clicks, drags within and between
// windows, right-clicks and keys, all from one seed. Shared by the programs' random-use tests.
class CRandomUser
{
public:
    // The keys the person presses among the other steps (keysym chords).
    CRandomUser(CProgramDriver& driver, unsigned seed, std::vector<std::string> keys = DefaultKeys());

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
    std::vector<SXWindow> mWindows;
    bool mHung = false;

    int RandomBelow(int bound);
    void Scan();
    std::pair<const SXWindow*, QPoint> Pick();
    void TakeAStep();
};

// One seed's run of a started program: a failure names the seed and shows the last steps;
// the program is killed at the end.
void UseAtRandom(CProgramDriver& driver, unsigned seed, std::chrono::seconds time,
                 std::vector<std::string> keys = CRandomUser::DefaultKeys());

// The seeds of a text: "1-40", "6", "3,7,10-12".
std::vector<unsigned> SeedsIn(const std::string& text);
