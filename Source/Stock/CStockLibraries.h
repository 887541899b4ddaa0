#pragma once

#include <map>
#include <memory>
#include <string>

class CCompositeItemGeometry;
class CRailSet;

// The track libraries as the stock reads them: listed by the libraries folder, each read at
// most once in the life of this object (one stock load or one import), however many items
// name it. Names are Mac Roman. A damaged library counts as read, with the pieces read
// before the damage.
class CStockLibraries
{
public:
    // FindElement's load result for a library that the libraries folder does not list.
    static constexpr int kNotListed = -1;

    CStockLibraries();
    virtual ~CStockLibraries();
    CStockLibraries(const CStockLibraries&) = delete;
    CStockLibraries& operator=(const CStockLibraries&) = delete;

    bool IsListed(const std::string& library) const;
    // The library's element of that product number (the last one in the file), or null.
    // loadResult: kNotListed, or the result of CRailSet::Load.
    const CCompositeItemGeometry* FindElement(const std::string& library, const std::string& productNr,
                                              int& loadResult);
    // The name of a library holding the product number, those of the manufacturer first
    // (CRailsetFolder::FindLibraryForElement, through the libraries read here).
    bool FindLibraryForElement(const std::string& manufacturer, const std::string& productNr, std::string& library);

private:
    const CRailSet* GetLibrary(const std::string& library, int& loadResult);

    struct SLoaded
    {
        std::unique_ptr<CRailSet> library;
        int result;
    };
    std::map<std::string, SLoaded> mLoaded;
};
