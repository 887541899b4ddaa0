#include "platform/framework/TNeverDestroyed.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace
{
struct SHeld
{
    SHeld(std::string text, int number) : text(std::move(text)), number(number) {}
    std::string text;
    int number;
};

// Trivially destructible whatever it holds: a static of it registers nothing with the exit
// handlers.
static_assert(!std::is_trivially_destructible_v<SHeld>);
static_assert(std::is_trivially_destructible_v<TNeverDestroyed<SHeld>>);
} // namespace

TEST(TNeverDestroyed, HoldsTheObjectMadeFromItsArguments)
{
    static TNeverDestroyed<SHeld> held("a text longer than a short string's own buffer", 7);
    EXPECT_EQ(held->text, "a text longer than a short string's own buffer");
    EXPECT_EQ((*held).number, 7);
}
