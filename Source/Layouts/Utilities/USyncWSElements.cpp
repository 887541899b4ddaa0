#include "Source/Layouts/Utilities/USyncWSElements.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CCountedCIG.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/UItemVecOperations.h"
#include "Source/Stock/StockMessages.h"
#include "Source/Stock/UElementStatistics.h"
#include "Source/Stock/UElementVector.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetBuffer.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUPrefsValue/VKUPrefsValue.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/system/Program.h"

namespace
{
// The longest message the price synchronisation shows.
constexpr std::size_t kMaxMessage = 255;

// The library element of the element's product number, or null.
const CCompositeItemGeometry* FindLibraryElement(CRailsetBuffer& libraries, const CCompositeItemGeometry* e,
                                                 CRailSet** library = nullptr)
{
    CRailSet* found = libraries.GetRailset(e->GetRailsetName());
    if (library) {
        *library = found;
    }
    return found ? found->FindGeometry(e->GetName()) : nullptr;
}

std::string Line(STextKey item, const CCompositeItemGeometry* row)
{
    std::string line = VKUStr::FormatIndString(item, row->GetRailsetName().c_str(), row->GetName().c_str());
    if (line.empty() || line.back() != '\n') {
        line += '\n';
    }
    return line;
}
} // namespace

void USyncWSElements::SyncWSElementsWithLib(CWorksheet* worksheet)
{
    CRailsetBuffer libraries;
    const std::vector<CDDItem*> elements = worksheet->GetElements();
    for (CDDItem* item : elements) {
        CCompositeItemGeometry* e = item ? item->GetElement() : nullptr;
        CErr::CheckNull(e, __PRETTY_FUNCTION__, "Failed to get geometry from WS vector");
        if (UElementInspector::IsGenericElement(e)) {
            continue;
        }
        CRailSet* library = nullptr;
        const CCompositeItemGeometry* original = FindLibraryElement(libraries, e, &library);
        if (!original) {
            continue;
        }
        e->SetMidRailFlag(original->GetMidRailFlag());
        e->SetDescription(original->GetDescription().substr(0, CRailSet::kSyncDescriptionLength));
        e->SetManufacturer(original->GetManufacturer());
        e->SetAvailability(original->GetAvailability());
        for (int i = 0; i < e->GetNumberOfBIGs(); ++i) {
            e->GetBIGAtIndex(i)->SetTrackbedWidth(library->GetTrackbedWidth());
        }
        // A wider trackbed shifts the box: the element keeps its place on the worksheet.
        e->AlignComponentsKeepingPlace();
        item->PlaceAtPixelPosition();
    }
}

void USyncWSElements::SyncPrefixesWithLib(CWorksheet* worksheet)
{
    CRailsetBuffer libraries;
    std::vector<CCompositeItemGeometry*> elements;
    UItemVecOperations::GetGeometryVector(worksheet->GetElements(), elements);
    std::vector<CCountedCIG*> rows;
    UElementStatistics::GetLibraryElementUsageStatistics(elements, rows);
    for (CCountedCIG* row : rows) {
        if (UElementInspector::IsGenericElement(row)) {
            continue;
        }
        if (const CCompositeItemGeometry* original = FindLibraryElement(libraries, row)) {
            row->SetPrefix(original->GetPrefix().substr(0, CRailSet::kElementPrefixLength));
        }
    }
    for (CDDItem* item : worksheet->GetElements()) {
        CCompositeItemGeometry* e = item->GetElement();
        if (UElementInspector::IsGenericElement(e)) {
            continue;
        }
        if (const CCountedCIG* row = UElementVector::FindElement(rows, e->GetName())) {
            // Names are built anew only where the prefix changed: a large layout mostly
            // keeps its library's prefixes.
            const std::string before = e->GetPrefix();
            e->SetPrefix(row->GetPrefix());
            if (e->GetPrefix() != before) {
                item->UpdateNameBuffer();
            }
        }
    }
    UElementVector::EraseAll(rows);
}

int USyncWSElements::SyncPricesWithLib(const std::vector<CCountedCIG*>& rows)
{
    bool skipEmpty = true;
    VKUPrefsValue::ReadValue("QVSkipEmptyForRSSync", Program::Identity().identifier, skipEmpty);
    CRailsetBuffer libraries;
    int updated = 0;
    bool libraryMissing = false;
    bool elementMissing = false;
    std::vector<std::string> errors;
    for (CCountedCIG* row : rows) {
        CErr::CheckNull(row, __PRETTY_FUNCTION__, "Failed to fetch CCountedCIG reference");
        CRailSet* library = libraries.GetRailset(row->GetRailsetName());
        if (!library) {
            errors.push_back(Line(kSyncLibraryMissingLine, row));
            libraryMissing = true;
            continue;
        }
        const CCompositeItemGeometry* original = library->FindGeometry(row->GetName());
        if (!original) {
            errors.push_back(Line(kSyncElementMissingLine, row));
            elementMissing = true;
            continue;
        }
        if (original->GetPrice() == row->GetPrice() || (original->GetPrice() == 0 && skipEmpty)) {
            continue;
        }
        row->SetPrice(original->GetPrice());
        ++updated;
    }

    std::string message = VKUStr::FormatCount(kSyncUpdatedText, kSyncOneUpdatedText, updated);
    if (libraryMissing) {
        message += VKUStr::GetCStrFromIndString(kSyncLibraryMissingText);
    }
    if (elementMissing) {
        message += VKUStr::GetCStrFromIndString(kSyncElementMissingText);
    }
    if (libraryMissing || elementMissing) {
        message += "\n" + VKUStr::GetCStrFromIndString(kSyncSeeLogText) + " \"" + kErrorLogName + "\" !";
    }
    message.resize(std::min(message.size(), kMaxMessage));
    if (libraryMissing || elementMissing) {
        WriteErrorLog(errors);
    }
    // Names from libraries may hold a percent sign: the text is shown as it is.
    VKUAlerts::ShowAlert(VKUStr::GetCStrFromIndString(kSyncPricesTitle).c_str(), "%s", message.c_str());
    return updated;
}

bool USyncWSElements::WriteErrorLog(const std::vector<std::string>& lines)
{
    const std::filesystem::path folder = Program::ApplicationSupportFolder();
    if (folder.empty()) {
        CErr::MinorError(
            0, "static void USyncWSElements::WriteErrorLog(std::vector<std::string, std::allocator<std::string> >)",
            "FSGetParentRef() failed -- Sorry, can't find the libraries!");
        return false;
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    const bool written = !CSafeFileWriter::WriteWholeFile(folder / kErrorLogName, text);
    if (!written) {
        VKUAlerts::ShowAlertStr(kSyncLogTitle, kStockFileWriteFailedText);
    }
    return written;
}
