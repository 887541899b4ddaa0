#pragma once

#include "Source/TrackLibraries/CRailSet.h"
#include "editor/model/UKBELibraryOps.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Libraries for the editor's program tests: small ones written in code, and copies of the
// bundle's sample libraries.
namespace KitbenchLibraries
{
// A library of the elements at the file, saved as the editor leaves it: names unique and
// joints checked, so that opening it changes nothing. What the check said is forgotten.
inline void Write(const std::filesystem::path& file, std::vector<std::unique_ptr<CCompositeItemGeometry>> elements)
{
    CRailSet library(file);
    for (auto& element : elements) {
        library.GetElements().push_back(std::move(element));
    }
    UKBELibraryOps::ValidateRailset(library);
    ASSERT_TRUE(library.Save()) << file;
    CServiceRecorder::Instance().Clear();
}

// One element of each kind the command status tells apart: a straight (one track), a
// turnout (two tracks), a rectangle (no track), a flex track, and two rectangles.
inline void WriteEveryKind(const std::filesystem::path& file)
{
    using namespace ElementBuilders;
    std::vector<std::unique_ptr<CCompositeItemGeometry>> elements;
    elements.push_back(StraightElement(100.0, "Straight"));
    elements.push_back(Turnout("Turnout"));
    auto rectangle = Rectangle(40.0, 20.0);
    rectangle->SetName("Rectangle");
    elements.push_back(std::move(rectangle));
    auto flex = Flex({{0, 0, 0}, {200, 0, 0}});
    flex->SetName("Flex");
    elements.push_back(std::move(flex));
    auto two = Rectangle(10.0, 10.0);
    auto second = std::make_unique<CPolyBIG>();
    second->SpecifyPolyGeometry(20.0, 0.0, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}}, 0.0, 1, kPolySubTypeRectangle);
    Append(*two, std::move(second));
    two->SetName("Two Shapes");
    elements.push_back(std::move(two));
    Write(file, std::move(elements));
}

// A copy of a sample library of the bundle.
inline void CopySample(const std::string& name, const std::filesystem::path& to)
{
    std::filesystem::copy_file(Program::BundleDir() / "Railsets" / name, to,
                               std::filesystem::copy_options::overwrite_existing);
}

inline std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
} // namespace KitbenchLibraries
