#include "../PlugInTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The lines a binutils tool prints about the plug-in.
std::vector<std::string> ToolLines(const std::string& command)
{
    std::vector<std::string> lines;
    const std::string line = command + " '" + CLoadedPlugIn::Path().string() + "'";
    std::FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) {
        return lines;
    }
    std::string text;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        text.append(buffer.data(), n);
    }
    pclose(pipe);
    std::istringstream stream(text);
    for (std::string each; std::getline(stream, each);) {
        lines.push_back(each);
    }
    return lines;
}
} // namespace

TEST(PlugInLinkage, ExportsOnlyTheFactory)
{
    std::vector<std::string> exported;
    for (const std::string& line : ToolLines("nm -D --defined-only")) {
        exported.push_back(line.substr(line.rfind(' ') + 1));
    }
    EXPECT_EQ(exported, std::vector<std::string>{kMDImporterFactoryName});
}

TEST(PlugInLinkage, NeedsNoGuiLibrary)
{
    std::vector<std::string> needed;
    for (const std::string& line : ToolLines("readelf -d")) {
        if (line.find("(NEEDED)") != std::string::npos) {
            needed.push_back(line);
        }
    }
    ASSERT_FALSE(needed.empty());
    for (const std::string& library : needed) {
        EXPECT_EQ(library.find("Qt6Gui"), std::string::npos) << library;
        EXPECT_EQ(library.find("Qt6Widgets"), std::string::npos) << library;
    }
}
