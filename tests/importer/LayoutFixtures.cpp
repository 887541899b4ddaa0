/*
 * Builds the layout bytes the importer tests feed on, through the planner's own writer rather than
 * by hand. ModelWritten fills a worksheet with settings, layers, elements and groups, and hands it
 * to Written. WithVersion and Truncated take their bytes by value, so a test can derive many
 * variants from one layout without changing it. The file functions pass on to the shared byte
 * helpers.
 */
#include "LayoutFixtures.h"

#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CLayoutFile.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"
#include "platform/system/MacRoman.h"
#include "support/ElementBuilders.h"
#include "support/FileBytes.h"
#include "support/RecordBytes.h"

using namespace ElementBuilders;

namespace LayoutFixtures
{
Bytes Written(const CWorksheet& worksheet)
{
    WrittenBytes out;
    return CLayoutFile::Write(worksheet, out.Get()) ? out.Bytes() : Bytes();
}

Bytes ModelWritten()
{
    CWorksheet worksheet;
    SWorksheetSettings& settings = worksheet.Settings();
    settings.author = MacRoman::FromUtf8("Anaïs Müller");
    settings.description = "Ein Bahnhof\rmit zwei Gleisen";
    settings.revision = "2.1";
    CLayerList& layers = *worksheet.GetLayerList();
    CLayer* tracks = layers.GetLayerAtIndex(0);
    tracks->SetName("Tracks");
    CLayer* green = layers.AddLayer(MacRoman::FromUtf8("Grüne Linie").c_str());

    auto club = Library("R2", "N Club");
    Append(*club, Straight(0.0, 0.0, 222.0));
    club->AlignComponentsLeftTop(nullptr);
    const std::unique_ptr<CCompositeItemGeometry> elements[] = {Turnout("WL 15"),       Text("Bahnhof\rNord"),
                                                                std::move(club),        StraightElement(188.0, "G1"),
                                                                Rectangle(120.0, 80.0), Text("Ausfahrt")};
    // The elements land at x = 100, 250, 400, 550, 700 and 850. With the limit of 400 below, the
    // first two go on the layer "Tracks" and the other four, starting with the one at exactly 400,
    // on "Grüne Linie".
    double x = 100.0;
    for (const auto& element : elements) {
        CDDItem* pane = worksheet.AddItem(std::make_unique<CDDItem>(nullptr, x, 200.0, element.get()));
        pane->GetElement()->SetLayer(x < 400.0 ? tracks : green);
        x += 150.0;
    }
    // The first group holds elements 0 and 3 and the second group, which holds element 1.
    if (!worksheet.DeserializeGroups({2, -1, 2, 0, 3, 1, 1, 0, 1, 1, 0})) {
        return {};
    }
    return Written(worksheet);
}

Bytes WithVersion(Bytes bytes, SInt32 version)
{
    // The version is the big-endian number in bytes 4 to 7; shorter input has no room for it and
    // comes back unchanged.
    if (bytes.size() >= 8) {
        VKUByteOrdering::PutBigS32(bytes.data() + 4, version);
    }
    return bytes;
}

Bytes Truncated(Bytes bytes, std::size_t size)
{
    // Without the minimum, a size past the end would lengthen the bytes with zeros.
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    WriteFileBytes(path, bytes);
}

Bytes ReadFile(const std::filesystem::path& path)
{
    return ReadFileBytes(path);
}
} // namespace LayoutFixtures
