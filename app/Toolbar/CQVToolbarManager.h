#pragma once

#include "app/Toolbar/CToolbarBuilder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CQVPrefs;
class CToolbarSegment;
class LAttachable;
class LListener;
class LWindow;

// The program's toolbar (window 3000): builds its six segments once and lays out those the
// preferences show, with large or small icons, whenever they change.
class CQVToolbarManager
{
public:
    static CQVToolbarManager& Instance();

    // Builds every segment into the registered toolbar window (a missing one ends the
    // program), then ReconfigureToolbar. The buttons report to the listener; the enablers
    // of the command buttons go to the host, which owns them.
    void CreateToolbar(LListener* listener, LAttachable* host);
    // Lays out the segments whose show preference is set, in segment order, with the icon
    // size of QVToolbarLargeIcons (the editing state's preferences; the defaults without
    // them).
    void ReconfigureToolbar();
    void ReconfigureToolbar(const CQVPrefs& prefs);

    // The ids of the segments the preferences show, in order.
    static std::vector<std::int32_t> ShownSegments(const CQVPrefs& prefs);
    // The segment of an id, or null (before CreateToolbar, or an unknown id).
    CToolbarSegment* GetSegment(std::int32_t segmentID) const;

    // The segments are built and their window is still there.
    bool IsBuilt() const
    {
        for (const SSegmentRef& ref : mSegments) {
            if (ref.segment != nullptr && !ref.alive.expired()) {
                return true;
            }
        }
        return false;
    }

    // Forgets the segments (their window owns them; the end of the program, tests).
    void Reset();

private:
    CQVToolbarManager() = default;
    template <class T> friend class TNeverDestroyed;

    void Layout(const std::vector<std::int32_t>& segmentIDs, bool large);

    struct SSegmentRef
    {
        CToolbarSegment* segment = nullptr;
        std::weak_ptr<const int> alive;
    };
    std::array<SSegmentRef, CToolbarBuilder::kSegmentCount> mSegments{};
};
