/*
 * Finds the track elements of a worksheet that are connected to nothing and deletes them after the
 * user agrees. Run drives it: CollectOrphanedTracks sorts the elements, the found tracks become
 * the selection, the question is asked, and DeleteTracks does the removal. The counts from the
 * collecting step decide which wording the user sees. The worksheet is only pointed to, not owned,
 * so it must outlive this object.
 */
#include "Source/Layouts/Utilities/CCleanupOrphanedTracks.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LView.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IStatusText.h"

namespace
{

void RedrawCanvas()
{
    // With no canvas there is nothing to redraw, and the clean-up still runs.
    if (LView* canvas = EData.edCanvas) {
        canvas->Refresh();
    }
}
} // namespace

CCleanupOrphanedTracks::CCleanupOrphanedTracks(CWorksheet* worksheet) : mWorksheet(worksheet)
{
    CErr::CheckNull(worksheet, __PRETTY_FUNCTION__, "Bad CWorksheet reference");
}

CCleanupOrphanedTracks::~CCleanupOrphanedTracks() = default;

void CCleanupOrphanedTracks::CollectOrphanedTracks(std::vector<CDDItem*>& out, int& skipped) const
{
    out.clear();
    skipped = 0;
    for (CDDItem* item : mWorksheet->GetElements()) {
        CCompositeItemGeometry* element = item->GetElement();
        // Of five elements where three are unconnected tracks and one of these cannot be selected,
        // out gets two and skipped becomes 1.
        if (!UElementInspector::IsTrackElement(element) || UElementInspector::IsConnected(element)) {
            continue;
        }
        if (UElementInspector::IsSelectable(element)) {
            out.push_back(item);
        } else {
            ++skipped;
        }
    }
}

int CCleanupOrphanedTracks::Run()
{
    std::vector<CDDItem*> tracks;
    int skipped = 0;
    CollectOrphanedTracks(tracks, skipped);
    if (tracks.empty()) {
        VKUAlerts::ShowAlertStr(kOrphansNoneTitle, kOrphansNoneText);
        return 0;
    }
    const std::vector<CDDItem*>& elements = mWorksheet->GetElements();
    // Clearing the old selection first makes the highlighted elements exactly those the question
    // is about.
    UElementSelection::UnselectAll(elements, true);
    for (CDDItem* item : tracks) {
        item->Select(1);
    }
    RedrawCanvas();
    // Taken before DeleteTracks, which is virtual and receives the vector by non-const reference,
    // so the reports below do not depend on what it leaves there.
    const int count = static_cast<int>(tracks.size());
    // skipped only chooses the pair of texts and count the form within it: count 1 with skipped 2
    // gives kOneOrphanQuestionSkippedText.
    const STextKey question = skipped > 0
                                  ? VKUStr::ForCount(kOrphansQuestionSkippedText, kOneOrphanQuestionSkippedText, count)
                                  : VKUStr::ForCount(kOrphansQuestionText, kOneOrphanQuestionText, count);
    if (!VKUAlerts::AskOKCancelStr(kOrphansQuestionTitle, question, count)) {
        return 0;
    }
    DeleteTracks(tracks);
    RedrawCanvas();
    VKUAlerts::ShowAlertStr(kOrphansDeletedTitle, VKUStr::ForCount(kElementsDeletedText, kOneElementDeletedText, count),
                            count);
    StatusText::Get().Print(MacRoman::ToUtf8(VKUStr::FormatCount(kElementsDeletedText, kOneElementDeletedText, count)));
    return count;
}

void CCleanupOrphanedTracks::DeleteTracks(std::vector<CDDItem*>& tracks)
{
    // Posted to the target so that the program's undoer keeps it; without one the
    // commander performs it at once.
    auto action = std::make_unique<CIVA_DeleteItemVec>(mWorksheet, tracks);
    if (LCommander* target = LCommander::GetTarget()) {
        // The action now belongs to the target, so it must not be touched here afterwards.
        target->PostAction(std::move(action));
        return;
    }
    action->Redo();
    action->Finalize();
    // Cleaning up a worksheet other than the one being edited must not mark the open layout as
    // modified.
    if (EData.edWorksheet.get() == mWorksheet) {
        EData.edModified = true;
    }
}
