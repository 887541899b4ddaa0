#pragma once

#include "foundation/CPoint/CPoint.h"
#include "foundation/CRect/DRect.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/StLifeWatch.h"
#include "platform/system/MacTypes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CDDItem;
class CGroup;
class CLayerList;
class CWorksheetStatistics;

// The settings a layout file keeps (its tags 400-430). Texts are Mac Roman; each is cut to
// its stored field's width (less the NUL) when it is written or read.
struct SWorksheetSettings
{
    // The widths of the stored text fields, NUL included.
    static constexpr int kAuthorSize = 128;
    static constexpr int kOpaqueTextSize = 256;
    static constexpr int kDateSize = 32;
    static constexpr int kDescriptionSize = 4096;
    static constexpr int kNotesSize = 1024;
    static constexpr int kStoredTextSize = 128;
    static constexpr int kRevisionSize = 32;

    std::string author;                       // 400
    std::string opaqueText = "0";             // 401: kept with the layout, read and written unchanged
    std::string creationDate;                 // 402: "%b %e. %Y, %T"
    std::string saveDate = "-";               // 403: set by every save
    std::string description;                  // 404
    std::string notes;                        // 405: the second free text
    std::string storedText;                   // 406: stored and carried, not shown
    std::string revision;                     // 407
    char nameInfixChar = '-';                 // 408: joins product prefix and name
    int textZoomIndex = 2;                    // 409: element-name size index 0-4
    int displayFlags = 0;                     // 410: the kShow... flags of CWorksheet
    int trackStyle = 0x69;                    // 411
    int colorScheme = 1;                      // 412
    int texture = -1;                         // 413: item of string list 2003; below 1 none
    int terrainCode = 2;                      // 428
    int terrainCode2 = 0;                     // 429
    int gridSpacing = 10;                     // 414
    int storedNumber = 2;                     // 415: stored and carried, not used
    int zoomPercent = 50;                     // 417: zoom factor x 100, written from the zoom at every save
    int width = 3000;                         // 418: millimetres
    int height = 2000;                        // 419: millimetres
    bool showGrid = true;                     // 416
    bool showTerrain = false;                 // 426
    bool halfSizeTerrainGrid = false;         // 430
    bool onlyTracks3D = false;                // 427
    RGBColor nameColor{0, 0, 0};              // 420
    std::array<std::int16_t, 4> storedRect{}; // 421: top, left, bottom, right; not used
    std::array<float, 5> oglParms{0.0f, 0.0f, 3000.0f, 0.0f, 0.0f}; // 422: the 3D view's

    friend bool operator==(const SWorksheetSettings&, const SWorksheetSettings&) = default;
};

// The layout document: the element panes in drawing order (the first lowest), the groups,
// the layer list, the usage statistics, the settings and the file. It owns its panes, its
// layer list and its statistics. Changed on the main thread only. A handler that waits in a
// nested event loop watches it, since the layout may be closed or replaced meanwhile.
class CWorksheet : public LLifeWatched
{
public:
    // Display flags (setting 410).
    enum : SInt32
    {
        kShowElementNames = 1,
        kShowPrefix = 2,
        kOutlineNames = 4,
        kTrackNamesOnly = 8,
        kShowJointHeights = 16,
        kHeightsOnGradedTrackOnly = 32,
        kHeightsBesideTrack = 64
    };

    enum class ELoadResult
    {
        kLoaded,
        // Opened as far as it could be read, after one message; unbound and modified.
        kDamaged,
        // Not opened (missing, unreadable, not a layout, a version not read): an alert said
        // so and the worksheet is as it was.
        kRefused
    };

    // The defaults of the preferences; one layer ("Layer 1"); no file.
    CWorksheet();
    ~CWorksheet();
    CWorksheet(const CWorksheet&) = delete;
    CWorksheet& operator=(const CWorksheet&) = delete;

    const std::vector<CDDItem*>& GetElements() const { return mElements; }
    CLayerList* GetLayerList() const { return mLayerList.get(); }
    CWorksheetStatistics* GetStatistics() const { return mStatistics.get(); }
    SWorksheetSettings& Settings() { return mSettings; }
    const SWorksheetSettings& Settings() const { return mSettings; }
    const std::string& GetAuthor() const { return mSettings.author; }
    const std::string& GetDesc() const { return mSettings.description; }
    const std::string& GetRevision() const { return mSettings.revision; }
    // Whether any bit of the mask is set in the display flags.
    bool HasElementLabelFlag(SInt32 mask) const { return (mSettings.displayFlags & mask) != 0; }

    // --- Elements (each keeps the statistics current)

    // Gives the element the layout's pricing, appends it on top and counts it.
    CDDItem* AddItem(std::unique_ptr<CDDItem> item);
    // Takes it out (not installed anywhere any more); null when the worksheet does not hold it.
    std::unique_ptr<CDDItem> RemoveItem(CDDItem* item);
    // Removes and deletes every element.
    void ClearItemVec();
    // Takes each given element out of worksheet and canvas, with its joints, in one pass
    // however many go; the caller owns them then, in the given order (null for one not
    // found). They keep their groups: an undoable delete takes those out as well.
    std::vector<std::unique_ptr<CDDItem>> RemoveItemVec(const std::vector<CDDItem*>& items);
    // RemoveItemVec, then deletes them (they leave their groups); the vector is emptied.
    void DeleteItemVec(std::vector<CDDItem*>& items);
    // Adds each pane on top (installed, selected), on the active layer or, with keepLayer,
    // on its element's own layer; with resnap the close joints are connected. The vector is
    // emptied. The worksheet must be the open one.
    void InsertItemVec(std::vector<std::unique_ptr<CDDItem>>& items, bool resnap, bool keepLayer);
    // The undo of a delete: InsertItemVec on each element's own layer, then each pane goes
    // back to the pane index it remembers (CDDItem::GetPaneIndex: element index + 1).
    void ReinsertItemVec(std::vector<std::unique_ptr<CDDItem>>& items, bool resnap);
    // Reordering; an element not in the worksheet gives an internal-error alert.
    void MoveItemToIndex(CDDItem* item, int index);
    // Moves pane (when shown in the canvas) and element to the pane index (the element to
    // index - 1); false, changing nothing, for an index outside 1 to the element count or
    // an element not in the worksheet.
    bool MoveItemAndPaneToIndex(CDDItem* item, int paneIndex);
    void MoveItemToBegin(CDDItem* item);
    void MoveItemToEnd(CDDItem* item);
    // The drawing index, or -1.
    int GetIndexOfItem(const CDDItem* item) const;

    // --- Groups (owned; each group's members and parent are borrowed)

    std::vector<CGroup*> GetGroups() const;
    int GetNumberOfGroups() const { return static_cast<int>(mGroups.size()); }
    // Appends the group; one that is here already is refused with an internal-error alert.
    CGroup* AddGroup(std::unique_ptr<CGroup> group);
    // Adds each; the vector is emptied.
    void AddGroupVec(std::vector<std::unique_ptr<CGroup>>& groups);
    // Takes the group out (not deleted: the caller owns it then); null after an
    // internal-error alert when it is not here.
    std::unique_ptr<CGroup> RemoveGroup(CGroup* group);
    // RemoveGroup for each, in the given order (null for one not here).
    std::vector<std::unique_ptr<CGroup>> RemoveGroupVec(const std::vector<CGroup*>& groups);
    bool ContainsGroup(const CGroup* group) const;
    // Deletes every group (their elements stay, without group).
    void ClearGroupVec();

    // The group int vector of the groups over the elements; the single entry 0 without groups.
    void SerializeGroups(std::vector<int>& out) const;
    // Replaces the groups by those of a group int vector over the elements. False (and no
    // groups) for a vector that does not describe a group tree over these elements.
    bool DeserializeGroups(const std::vector<int>& ints);

    // Inert copies of all element panes (in no view, joints not registered) and the groups
    // serialised against them: the state before a whole-layout edit.
    void BackupGroupAndItemVec(std::vector<std::unique_ptr<CDDItem>>& items, std::vector<int>& groups) const;
    // The undo of a whole-layout edit: elements and groups become fresh copies of the backup
    // (installed, deselected, each on its backed-up element's layer), close joints are
    // connected and the canvas redrawn. An empty backup changes nothing (internal-error alert).
    void RestoreGroupAndItemVec(const std::vector<std::unique_ptr<CDDItem>>& items, const std::vector<int>& groups);

    // --- Extent (top 0, left 0, bottom height, right width; millimetres)

    const DRect& GetExtent() const { return mExtent; }
    bool PointIsWithinWSBounds(const CPoint& p) const;
    int CountItemsOutsideBounds() const;
    int CountItemsLostByResize(int width, int height);
    // Deletes every element outside the extent (the last first); how many.
    int RemoveItemsOutsideBounds();
    // New size (settings and extent; the canvas image follows); deletes what falls outside.
    int SetWidthHeight(int width, int height);

    // --- Zoom and names

    double GetZoomFactor() const { return mZoomFactor; }
    // Also resizes and places every pane for the new zoom and recomputes the name size.
    void SetZoomFactor(double zoom);
    void SetTextZoomIndex(int index);
    // max(9, 24 x zoom x the index's percentage); the percentages 100, 75, 50, 25, 10.
    static int CalcNameTextSize(double zoom, int textZoomIndex);

    // The five 3D parameters into (from) the first five entries; the vector holds five.
    void GetOGLParms(std::vector<float>& out) const;
    void SetOGLParms(const std::vector<float>& parms);

    // --- File

    // Null without a file.
    const std::filesystem::path* GetFSSpec() const { return mFileSpec.empty() ? nullptr : &mFileSpec; }
    bool GetFSRef(std::filesystem::path& out) const;
    // The file's name (Mac Roman); unchanged and false without a file.
    bool GetFileName(std::string& out) const;

    // Saves to the worksheet's own file (null) or to the one given, safely: a failed save
    // reports, leaves the old file as it was, the worksheet modified and bound to its old file.
    // Only a successful save binds the worksheet to a new file.
    bool Save(const std::filesystem::path* spec = nullptr);
    // Reads the file into a fresh worksheet and takes its contents only when it opened (a
    // failed open or revert never empties this one). Settings the file lacks keep this
    // worksheet's values. progress counts the elements read, elementCount receives the
    // number announced.
    ELoadResult Load(const std::filesystem::path& spec, int* progress = nullptr, int* elementCount = nullptr);
    // Reads the worksheet's own file again. Only a file that reads whole replaces the
    // contents; a damaged or unreadable one leaves elements, file and modified flag as they
    // were, after one message (kRefused). Without a file: kRefused, silently.
    ELoadResult Reload();

    // The printing page format kept with the file: an opaque block, empty for none.
    const std::vector<UInt8>& GetPageFormat() const { return mPageFormat; }
    void SetPageFormat(std::vector<UInt8> format) { mPageFormat = std::move(format); }
    // Best effort, in extended attributes of the file: noErr, or the error (then nothing
    // changed; a file system without them loses only the page format and the preview).
    OSErr LoadPageFormat();
    OSErr SavePageFormat() const;
    // The preview picture (PNG bytes) of the saved file.
    OSErr AddFilePreview(const std::vector<UInt8>& png) const;
    static OSErr ReadFilePreview(const std::filesystem::path& file, std::vector<UInt8>& png);

private:
    friend class CLayoutFile;

    // Load, or with takeDamaged false Reload's refusal of a damaged file.
    ELoadResult LoadFile(const std::filesystem::path& spec, int* progress, int* elementCount, bool takeDamaged);
    // Appends a pane read from a file (priced and counted, not installed).
    void AdoptLoadedItem(std::unique_ptr<CDDItem> item);
    // Takes the panes out of their canvas in one pass over its subpanes.
    static void RemovePanesFromCanvas(const std::vector<CDDItem*>& items);
    // Ownership of a pane held in mOwnedElements; null when it is not held.
    std::unique_ptr<CDDItem> TakeOwned(const CDDItem* item);
    // Takes the other's elements, groups, layers, statistics, settings and page format.
    void TakeContentsOf(CWorksheet& other);
    // Puts every pane into the canvas and the joint registry, connects close joints and
    // looks after texts in missing fonts; true when that moved a text.
    bool InstallLoadedItems();
    void UpdateExtent();
    bool IsOpenWorksheet() const;
    void SetModified(bool modified) const;

    std::vector<CDDItem*> mElements;
    // The panes of mElements, by address: taking one out must not walk them all.
    std::unordered_map<const CDDItem*, std::unique_ptr<CDDItem>> mOwnedElements;
    std::vector<std::unique_ptr<CGroup>> mGroups;
    std::unique_ptr<CLayerList> mLayerList;
    double mZoomFactor = 0.5;
    std::unique_ptr<CWorksheetStatistics> mStatistics;
    SWorksheetSettings mSettings;
    std::filesystem::path mFileSpec;
    DRect mExtent;
    std::vector<UInt8> mPageFormat;
};
