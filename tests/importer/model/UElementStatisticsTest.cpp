/*
 * Checks the one-line summary of a layout's content: an entry of library and piece name for each
 * library, followed by the texts of text elements. Elements are built by maker functions, wrapped
 * in panes and passed on as plain pointers.
 */
#include "importer/model/UElementStatistics/UElementStatistics.h"

#include "Source/Layouts/CDDItem.h"
#include "support/ElementBuilders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ElementBuilders;

namespace
{
using TMaker = std::function<std::unique_ptr<CCompositeItemGeometry>()>;

// Returns a function because the cases are filled from initializer lists, which copy, and a
// unique_ptr cannot be copied. The strings are captured by value and outlive the call.
TMaker Piece(const std::string& name, const std::string& library)
{
    return [=] {
        auto e = Library(name, library);
        Append(*e, Straight(0.0, 0.0, 100.0));
        return e;
    };
}

// Captures only the pointer, so the text must live until the maker runs, as a literal does.
TMaker TextElement(const char* text)
{
    return [=] { return Text(text); };
}

// A generic element whose text is not its first component.
std::unique_ptr<CCompositeItemGeometry> LabelledRectangle()
{
    auto e = Rectangle(20.0, 10.0);
    auto text = std::make_unique<CTextBIG>();
    text->SetText("Label");
    Append(*e, std::move(text));
    return e;
}
} // namespace

TEST(ImporterElementStatistics, SummarisesLibrariesThenTexts)
{
    struct Case
    {
        const char* name;
        std::vector<TMaker> elements;
        std::string summary;
    };
    // Each entry ends with a comma and a space, the last one too. WL 15 and G1 share a library and
    // yield one entry, with the name listed first.
    const Case cases[] = {
        {"nothing", {}, ""},
        {"generic shapes only", {[] { return Rectangle(10, 10); }, [] { return Circle(5); }, LabelledRectangle}, ""},
        {"one library", {Piece("WL 15", "H0 Test"), Piece("G1", "H0 Test")}, "H0 Test WL 15, "},
        {"two libraries",
         {Piece("WL 15", "H0 Test"), Piece("R2", "N Club"), Piece("G1", "H0 Test"), Piece("R1", "N Club")},
         "H0 Test WL 15, N Club R2, "},
        {"texts after the pieces",
         {TextElement("Bahnhof\rNord"), Piece("G1", "H0 Test"), [] { return Rectangle(10, 10); },
          TextElement("Ausfahrt")},
         "H0 Test G1, Bahnhof\rNord, Ausfahrt, "},
    };
    for (const Case& c : cases) {
        // Owns the panes while elements borrows them in the same order, so it has to outlive the
        // call below.
        std::vector<std::unique_ptr<CDDItem>> panes;
        std::vector<CDDItem*> elements;
        for (const TMaker& make : c.elements) {
            panes.push_back(std::make_unique<CDDItem>(make()));
            elements.push_back(panes.back().get());
        }
        EXPECT_EQ(Importer::UElementStatistics::GetContentSummaryAsString(elements), c.summary) << c.name;
    }
}
