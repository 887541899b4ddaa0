/*
 * Connects the preferences to the toolbar window: it has the segments built once, then passes the
 * ids to show and the icon size to a layouter each time the toolbar is configured. The segments
 * belong to the window, so each is kept as a plain pointer beside a weak life token, and lookups
 * go through that token. CreateToolbar has to run first, since a layout request without living
 * segments does nothing.
 */
#include "app/Toolbar/CQVToolbarManager.h"

#include "Source/Layouts/CEditData.h"
#include "Source/Preferences/CQVPrefs.h"
#include "app/Toolbar/CToolbarLayouter.h"
#include "app/Toolbar/CToolbarSegment.h"
#include "foundation/CErr/CErr.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/TNeverDestroyed.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <memory>

CQVToolbarManager& CQVToolbarManager::Instance()
{
    static TNeverDestroyed<CQVToolbarManager> manager;
    return *manager;
}

void CQVToolbarManager::CreateToolbar(LListener* listener, LAttachable* host)
{
    LWindow* toolbar = CQVWindows::Instance().GetWindow(CQVWindows::kToolbar);
    CErr::CheckNull(toolbar, __PRETTY_FUNCTION__, "Failed to retrieve toolbar window");
    if (toolbar == nullptr) {
        return;
    }
    CToolbarBuilder builder(toolbar, listener, host);
    std::array<CToolbarSegment*, CToolbarBuilder::kSegmentCount> built{};
    builder.BuildSegments(built);
    for (std::size_t id = 0; id < built.size(); ++id) {
        // A segment that could not be made gets an empty token, which reads as expired, so
        // GetSegment gives null for it too.
        mSegments[id] = {built[id], built[id] != nullptr ? built[id]->GetLifeToken() : std::weak_ptr<const int>()};
    }
    ReconfigureToolbar();
}

std::vector<std::int32_t> CQVToolbarManager::ShownSegments(const CQVPrefs& prefs)
{
    // The position in this array is the segment id, so the order must match the ids the builder
    // uses. With only toolbarShowView and toolbarShowTools set, the result is {1, 3}.
    const bool shown[CToolbarBuilder::kSegmentCount] = {prefs.toolbarShowFile,     prefs.toolbarShowView,
                                                        prefs.toolbarShowEdit,     prefs.toolbarShowTools,
                                                        prefs.toolbarShowElements, prefs.toolbarShowAttributes};
    std::vector<std::int32_t> ids;
    for (std::int32_t id = 0; id < CToolbarBuilder::kSegmentCount; ++id) {
        if (shown[id]) {
            ids.push_back(id);
        }
    }
    return ids;
}

void CQVToolbarManager::ReconfigureToolbar()
{
    if (EData.edPrefs != nullptr) {
        ReconfigureToolbar(*EData.edPrefs);
        return;
    }
    // Before the application's preferences are in place: what a first start shows.
    std::vector<std::int32_t> all;
    // Every segment is shown, with small icons.
    for (std::int32_t id = 0; id < CToolbarBuilder::kSegmentCount; ++id) {
        all.push_back(id);
    }
    Layout(all, false);
}

void CQVToolbarManager::ReconfigureToolbar(const CQVPrefs& prefs)
{
    Layout(ShownSegments(prefs), prefs.toolbarLargeIcons);
}

void CQVToolbarManager::Layout(const std::vector<std::int32_t>& segmentIDs, bool large)
{
    // Before CreateToolbar, or once the toolbar window is gone, there is nothing to lay out.
    if (!IsBuilt()) {
        return;
    }
    LWindow* toolbar = CQVWindows::Instance().GetWindow(CQVWindows::kToolbar);
    CErr::CheckNull(toolbar, __PRETTY_FUNCTION__, "Failed to fetch toolbar window");
    if (toolbar == nullptr) {
        return;
    }
    // The layouter lives for this one pass only; nothing of it is kept between layouts.
    auto layouter = std::make_unique<CToolbarMultiRowLayouter>(toolbar);
    CErr::CheckNull(layouter.get(), __PRETTY_FUNCTION__, "Failed to create CToolbarMultiRowLayouter instance");
    CToolbarLayouter::TSegmentMap segments{};
    for (std::int32_t id = 0; id < CToolbarBuilder::kSegmentCount; ++id) {
        // The map takes every segment, not just those to show, with null where one is gone;
        // segmentIDs alone says which are wanted.
        segments[std::size_t(id)] = GetSegment(id);
    }
    layouter->LayoutToolbar(segmentIDs, segments, large);
}

CToolbarSegment* CQVToolbarManager::GetSegment(std::int32_t segmentID) const
{
    if (segmentID < 0 || segmentID >= CToolbarBuilder::kSegmentCount) {
        return nullptr;
    }
    const SSegmentRef& ref = mSegments[std::size_t(segmentID)];
    // The toolbar window owns its segments; once it is gone they are.
    return ref.alive.expired() ? nullptr : ref.segment;
}

void CQVToolbarManager::Reset()
{
    // Drops the references only and destroys no segment. IsBuilt is false from here on, so layout
    // requests are ignored until CreateToolbar runs again.
    mSegments.fill(SSegmentRef{});
}
