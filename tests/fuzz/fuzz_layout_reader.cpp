// Layout files from arbitrary bytes: the reader either refuses the file, reads it whole or
// reads it as far as it goes; it never leaves the worksheet without an active layer or
// claims more elements than it holds. A file read whole saves, and what it saved reads
// again whole with the same elements and settings.
#include "ElementFuzzSupport.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CLayoutFile.h"
#include "Source/Layouts/CWorksheet.h"
#include "support/RecordBytes.h"

#include <cstdint>
#include <cstdio>

using namespace ElementFuzz;

namespace
{
CLayoutFile::SReadReport Read(std::vector<std::uint8_t> bytes, CWorksheet& into)
{
    ByteStream in(std::move(bytes));
    CLayoutFile::SReadReport report;
    CLayoutFile::Read(in.Get(), into, report);
    return report;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    CWorksheet worksheet;
    const CLayoutFile::SReadReport report = Read(std::vector<std::uint8_t>(data, data + size), worksheet);
    Require(report.read <= report.announced);
    Require(static_cast<int>(worksheet.GetElements().size()) == report.read);
    Require(worksheet.GetLayerList()->GetNumberOfLayers() >= 1);
    Require(worksheet.GetLayerList()->GetActiveLayer() != nullptr);
    if (report.outcome != CLayoutFile::EOutcome::kRead) {
        return 0;
    }
    WrittenBytes out;
    Require(CLayoutFile::Write(worksheet, out.Get()));
    CWorksheet again;
    const CLayoutFile::SReadReport back = Read(out.Bytes(), again);
    Require(back.outcome == CLayoutFile::EOutcome::kRead);
    Require(again.GetElements().size() == worksheet.GetElements().size());
    Require(again.GetLayerList()->GetNumberOfLayers() == worksheet.GetLayerList()->GetNumberOfLayers());
    std::vector<int> groups;
    std::vector<int> groupsAgain;
    worksheet.SerializeGroups(groups);
    again.SerializeGroups(groupsAgain);
    Require(groups == groupsAgain);
    for (CDDItem* pane : worksheet.GetElements()) {
        Exercise(*pane->GetElement());
    }
    return 0;
}
