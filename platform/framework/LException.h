#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The class library's exception: an error code and a message. Thrown where an operation of
// the class library cannot go on (a missing pane, a failed creation); the event loop
// reports it through the application and goes on.
class LException : public std::runtime_error
{
public:
    LException(std::int32_t errorCode, const std::string& message) : std::runtime_error(message), mErrorCode(errorCode)
    {
    }

    std::int32_t GetErrorCode() const { return mErrorCode; }
    std::string GetErrorString() const { return what(); }

private:
    std::int32_t mErrorCode;
};

inline constexpr std::int32_t err_NilPointer = -108;
