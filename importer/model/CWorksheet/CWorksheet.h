#pragma once

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "importer/model/CGroupsManager/CGroupsManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CDDItem;
class CLayerList;
class CWorksheet;

// The importer's build of the model has classes of the same names as the model's, made for
// a reader of layouts without a user: they live in this namespace.
namespace Importer
{
// What Load tells of a layout file.
enum tLoadResult : int
{
    kLoadOK = 0,
    kLoadCannotOpen = 1,  // missing, unreadable, or not a regular file
    kLoadNotALayout = 2,  // the first four bytes are not "WkSt" (or there are fewer)
    kLoadOldFormat = 3,   // a format version below 3: not read by the importer
    kLoadBadElements = 4, // an element record, or the groups after them, could not be read
    kLoadBadSettings = 5  // the settings or the layer section could not be read
};

// The layout document as the importer sees it: the model's worksheet, read by the model's
// layout reader, with the groups of the file rebuilt in the worksheet's group manager. It is
// made for one import and reads one file; it never writes to a file or to the preferences.
class CWorksheet
{
public:
    using TGroupsManager = CGroupsManager<CCompositeItemGeometry>;
    using TGroup = CManagedGroup<CCompositeItemGeometry>;

    // The defaults of the planner's preferences (read, never written), one layer named
    // "LocalizedLayerName" and an empty group manager.
    CWorksheet();
    // The groups go before their manager, the elements last.
    ~CWorksheet();
    CWorksheet(const CWorksheet&) = delete;
    CWorksheet& operator=(const CWorksheet&) = delete;

    // Reads the layout at path, opened as the file system names it. Alerts and error reports
    // of the readers stay in the process. A damaged file keeps what was read of it, but only
    // kLoadOK means the worksheet holds the whole layout.
    tLoadResult Load(const std::filesystem::path& path);

    // Mac Roman texts of the settings.
    const std::string& GetAuthor() const;
    const std::string& GetDesc() const;
    const std::string& GetRevision() const;
    CLayerList* GetLayerList() const;
    const std::vector<CDDItem*>& GetElements() const;

    TGroupsManager& GetGroupsManager() { return mGroupsManager; }
    // The groups of the file, in its order; their parents and members as it says.
    const std::vector<std::unique_ptr<TGroup>>& GetGroups() const { return mGroups; }

private:
    void RebuildGroups();

    std::unique_ptr<::CWorksheet> mDocument;
    TGroupsManager mGroupsManager;
    std::vector<std::unique_ptr<TGroup>> mGroups;
};
} // namespace Importer
