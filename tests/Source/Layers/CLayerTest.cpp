/*
 * Checks that a layer's name is held to 63 characters and that lookup by name goes through a
 * resolver installed by a static call, without which the process exits with an error.
 */
#include "Source/Layers/CLayer.h"

#include "Source/Layers/CLayerNameResolver.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>

namespace
{
class CListResolver : public CLayerNameResolver
{
public:
    CLayer* GetLayer(const char* name) override { return std::string(name) == mLayer.GetName() ? &mLayer : nullptr; }
    CLayer mLayer{"Track"};
};

bool ExitedWithFailure(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
}
} // namespace

TEST(CLayer, NamesAreCutToTheFieldWidth)
{
    const std::string longName(80, 'n');
    CLayer layer(longName.c_str());
    EXPECT_EQ(std::string(layer.GetName()), longName.substr(0, 63));
    EXPECT_FALSE(layer.GetLocked());
    EXPECT_TRUE(layer.GetIsVisible());
    // 81 characters go in and 63 come out: the setter cuts as the constructor does.
    layer.SetName((longName + "x").c_str());
    EXPECT_EQ(std::string(layer.GetName()), longName.substr(0, 63));
    layer.SetName(nullptr);
    EXPECT_EQ(std::string(layer.GetName()), "");
}

TEST(CLayer, GetLayerByNameAsksTheInstalledResolver)
{
    CListResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    EXPECT_EQ(CLayer::GetLayerByName("Track"), &resolver.mLayer);
    EXPECT_EQ(CLayer::GetLayerByName("Scenery"), nullptr);
    // The resolver is a local of this test, so the shared pointer is cleared before it goes out of
    // scope.
    CLayer::ConfigureLayerNameResolver(nullptr);
}

TEST(CLayer, WithoutAResolverTheProgramEnds)
{
    CLayer::ConfigureLayerNameResolver(nullptr);
    // EXPECT_EXIT runs the block in a child process, so the exit and the teardown leave this
    // process untouched.
    EXPECT_EXIT(
        {
            TestHome::TearDown(); // the child's own home; it never returns to remove it
            CLayer::GetLayerByName("Track");
        },
        ExitedWithFailure, "No layer name resolver configured.");
}
