#pragma once

#include "platform/framework/LView.h"

#include <cstdint>

// How an occupant is placed in its place holder.
enum class EOccupantAlignment
{
    TopLeft,
    Center,
    Fill // resized to the place holder's frame
};

struct SPlaceHolderInfo
{
    EOccupantAlignment alignment = EOccupantAlignment::Center;
};

// A place in a layout that another pane may occupy for a while ('plac'): the occupant is
// moved in (from wherever it was), aligned, and put back where it came from on removal.
class LPlaceHolder : public LView
{
public:
    LPlaceHolder(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SPlaceHolderInfo& info = {});
    ~LPlaceHolder() override;

    // Moves the pane in; an occupant already there goes back first.
    void InstallOccupant(LPane* occupant);
    void InstallOccupant(LPane* occupant, EOccupantAlignment alignment);
    // Puts the occupant back into its former view, place and size; answers it (null: none).
    LPane* RemoveOccupant();
    LPane* GetOccupant() const { return mOccupant; }

private:
    EOccupantAlignment mAlignment;
    LPane* mOccupant = nullptr;
    LView* mOldSuperView = nullptr;
    std::int32_t mOldIndex = 0;
    SPoint32 mOldLocation;
    SDimension32 mOldSize;
};
