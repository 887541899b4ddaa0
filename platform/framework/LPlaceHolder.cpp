/*
 * Lends its frame to one pane at a time. Installing records the pane's superview, index, location
 * and size before taking it in as a subpane; removal uses that record to put everything back. The
 * record holds a single home, so any present occupant must leave before another is noted.
 */
#include "platform/framework/LPlaceHolder.h"

LPlaceHolder::LPlaceHolder(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SPlaceHolderInfo& info)
    : LView(paneInfo, viewInfo), mAlignment(info.alignment)
{
}

LPlaceHolder::~LPlaceHolder()
{
    // Done here, while this view is still whole, so that an occupant still inside goes home
    // instead of staying among the subpanes of a dying view.
    RemoveOccupant();
}

void LPlaceHolder::InstallOccupant(LPane* occupant)
{
    InstallOccupant(occupant, mAlignment);
}

void LPlaceHolder::InstallOccupant(LPane* occupant, EOccupantAlignment alignment)
{
    // Comes before the record is taken: if the same pane is installed twice, it first goes home,
    // so its real home is noted again and not this place holder.
    RemoveOccupant();
    if (occupant == nullptr) {
        return;
    }
    mOccupant = occupant;
    mOldSuperView = occupant->GetSuperView();
    mOldIndex = mOldSuperView != nullptr ? mOldSuperView->GetSubPaneIndex(occupant) : 0;
    mOldLocation = occupant->GetLocationInSuperImage();
    mOldSize = occupant->GetFrameSize();
    // AddSubPane carries the ownership along.
    AddSubPane(occupant);
    SDimension32 frame = GetFrameSize();
    SDimension32 size = occupant->GetFrameSize();
    switch (alignment) {
    case EOccupantAlignment::TopLeft:
        occupant->PlaceInSuperImageAt(0, 0, false);
        break;
    case EOccupantAlignment::Center:
        // A 60 by 20 occupant in a 100 by 40 frame lands at 20, 10. One wider than the frame gets
        // a negative offset and overhangs both sides.
        occupant->PlaceInSuperImageAt((frame.width - size.width) / 2, (frame.height - size.height) / 2, false);
        break;
    case EOccupantAlignment::Fill:
        occupant->PlaceInSuperImageAt(0, 0, false);
        occupant->ResizeFrameTo(frame.width, frame.height, false);
        break;
    }
    Refresh();
}

LPane* LPlaceHolder::RemoveOccupant()
{
    LPane* occupant = mOccupant;
    if (occupant == nullptr) {
        return nullptr;
    }
    mOccupant = nullptr;
    if (occupant->GetSuperView() != this) {
        return occupant; // it went elsewhere meanwhile
    }
    Refresh();
    if (mOldSuperView != nullptr) {
        mOldSuperView->AddSubPane(occupant);
        // The returning pane counts as the last subpane and is moved from there to its old index:
        // former number 2 of 4 comes back as 4, then moves to 2.
        mOldSuperView->MoveSubPane(mOldSuperView->CountSubPanes(), mOldIndex);
    } else {
        // It came from no view, so its owner is someone else's: it leaves as it came.
        (void)RemoveSubPane(occupant);
    }
    occupant->ResizeFrameTo(mOldSize.width, mOldSize.height, false);
    // The location was measured in the old superview's image, so it is applied only after the pane
    // is back there.
    occupant->PlaceInSuperImageAt(mOldLocation.h, mOldLocation.v, false);
    return occupant;
}
