#pragma once

// The deadlines of the tests that wait for a window system or a program (a window mapped, a
// title, a pixel, an answered ping): each is what the wait may take on a loaded machine under
// the sanitizers, and all stretch by one factor, QV_TEST_TIMEOUT_SCALE (a positive number, 1
// when unset), for a machine slower still. ctest's time-outs of the suites stretch by the same
// factor (cmake/QVGTestSuites.cmake).
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>

// What a wait for something that comes (a window, a picture, an answer) allows by default.
inline constexpr std::chrono::milliseconds kTestPatience{30000};

inline double TestTimeScale()
{
    static const double scale = [] {
        const char* text = std::getenv("QV_TEST_TIMEOUT_SCALE");
        double value = 0.0;
        if (text != nullptr) {
            std::from_chars(text, text + std::strlen(text), value);
        }
        return value > 0.0 ? value : 1.0;
    }();
    return scale;
}

inline std::chrono::milliseconds Scaled(std::chrono::milliseconds time)
{
    return std::chrono::milliseconds(static_cast<long long>(static_cast<double>(time.count()) * TestTimeScale()));
}
