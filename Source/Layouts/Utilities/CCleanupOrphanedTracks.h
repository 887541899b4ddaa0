#pragma once

#include <vector>

class CDDItem;
class CWorksheet;

// The clean-up command: finds the track pieces of which no joint is connected, selects those
// the user can select (not on a hidden or locked layer), asks, and deletes them in one step.
class CCleanupOrphanedTracks
{
public:
    explicit CCleanupOrphanedTracks(CWorksheet* worksheet);
    virtual ~CCleanupOrphanedTracks();
    CCleanupOrphanedTracks(const CCleanupOrphanedTracks&) = delete;
    CCleanupOrphanedTracks& operator=(const CCleanupOrphanedTracks&) = delete;

    // How many tracks were deleted (0 when none were found or the user cancelled; then the
    // found ones stay selected).
    int Run();

    // The orphaned tracks the user can select; skipped receives the number of those on
    // hidden or locked layers.
    void CollectOrphanedTracks(std::vector<CDDItem*>& out, int& skipped) const;

protected:
    // Deletes the tracks; the program posts this as one undoable delete.
    virtual void DeleteTracks(std::vector<CDDItem*>& tracks);

    CWorksheet* mWorksheet;
};
