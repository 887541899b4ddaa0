/*
 * Resolves library names and product numbers to track pieces while a stock is loaded or imported,
 * through a cache that grows with the lookups. Both searches go through GetLibrary, which turns to
 * the libraries folder on the first request for a name and answers from the map afterwards. The
 * library pointers it returns are owned by that map and live no longer than this object.
 */
#include "Source/Stock/CStockLibraries.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"

CStockLibraries::CStockLibraries() = default;
CStockLibraries::~CStockLibraries() = default;

bool CStockLibraries::IsListed(const std::string& library) const
{
    return CRailsetFolder::Instance()->ContainsRailset(library);
}

const CRailSet* CStockLibraries::GetLibrary(const std::string& library, int& loadResult)
{
    auto loaded = mLoaded.find(library);
    if (loaded == mLoaded.end()) {
        // A miss is kept as well: an unlisted name is stored as a null library with kNotListed, so
        // a hundred rows naming it ask the folder once.
        std::unique_ptr<CRailSet> read = CRailsetFolder::Instance()->GetRailset(library);
        const int result = read ? read->Load() : kNotListed;
        loaded = mLoaded.emplace(library, SLoaded{std::move(read), result}).first;
    }
    loadResult = loaded->second.result;
    // A damaged library keeps the pieces read before the damage.
    return CRailSet::IsRead(loadResult) ? loaded->second.library.get() : nullptr;
}

const CCompositeItemGeometry* CStockLibraries::FindElement(const std::string& library, const std::string& productNr,
                                                           int& loadResult)
{
    const CRailSet* read = GetLibrary(library, loadResult);
    return read ? read->FindGeometry(productNr) : nullptr;
}

bool CStockLibraries::FindLibraryForElement(const std::string& manufacturer, const std::string& productNr,
                                            std::string& library)
{
    // The first pass accepts only libraries of the given manufacturer, the second takes the first
    // listed library with the number. A misspelt manufacturer therefore still finds the piece.
    // When both passes fail, every listed library has been requested and the output name is
    // unchanged.
    for (const bool byManufacturer : {true, false}) {
        for (const tRSDiskEntry& entry : CRailsetFolder::Instance()->GetEntries()) {
            int loadResult = 0;
            const CRailSet* read = GetLibrary(entry.name, loadResult);
            if (read && (!byManufacturer || read->GetManufacturer() == manufacturer) && read->FindGeometry(productNr)) {
                library = entry.name;
                return true;
            }
        }
    }
    return false;
}
