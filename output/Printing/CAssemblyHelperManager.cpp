/*
 * Works out where neighbouring panels of a print view meet and puts mark panes across those seams.
 * The constructor places them from the view's frame size and the printout's resolution and panel
 * count, so these must be settled before the manager is made. The view owns the panes while mMarks
 * keeps plain pointers to them, so the view must outlive the manager, whose destructor still
 * reaches each mark through its pointer.
 */
#include "output/Printing/CAssemblyHelperManager.h"

#include "foundation/CErr/CErr.h"
#include "output/Printing/CAssemblyHelperPane.h"
#include "output/Printing/LHiResPrintout.h"
#include "platform/framework/LView.h"

#include <cmath>
#include <memory>

CAssemblyHelperManager::CAssemblyHelperManager(LView* view, LHiResPrintout* printout, bool twoMarks)
    : mView(view), mPrintout(printout), mTwoMarks(twoMarks)
{
    PlaceAssemblyMarks();
}

CAssemblyHelperManager::~CAssemblyHelperManager()
{
    RemoveAssemblyHelperPanes();
}

std::int32_t CAssemblyHelperManager::Diameter(int resolution)
{
    // Rounded down to whole dots: at 600 dots per inch, 600 * 8 / 25.4 = 188.98 gives 188.
    return std::int32_t(std::floor(resolution * 8.0 / 25.4));
}

// Adds to the marks already there; a second call without RemoveAssemblyHelperPanes doubles them.
void CAssemblyHelperManager::PlaceAssemblyMarks()
{
    if (mView == nullptr || mPrintout == nullptr) {
        return;
    }
    const int resolution = mPrintout->GetResolution();
    // The panels are the view's frame-sized tiles of its image, counted from its top-left.
    const SDimension32 frame = mView->GetFrameSize();
    const std::int32_t W = frame.width;
    const std::int32_t Hh = frame.height;
    const std::int32_t d = Diameter(resolution);
    const std::int32_t r = d / 2;
    std::uint32_t across = 0;
    std::uint32_t down = 0;
    mPrintout->CountPanels(across, down);
    if (across == 0) {
        return;
    }
    for (std::uint32_t j = 1; j <= down; ++j) {
        for (std::uint32_t i = 1; i <= across; ++i) {
            // Pages are numbered row by row from 1. Each panel handles only its right and bottom
            // seams, so a shared seam is marked from one side only: with 2 by 2 panels, page 1
            // pairs with 2 and 3, page 2 with 4, and page 3 with 4.
            const int page = int(i + (j - 1) * across);
            const std::int32_t ex = std::int32_t(i) * W;
            const std::int32_t ey = std::int32_t(j) * Hh;
            if (i < across) {
                if (mTwoMarks) {
                    // The two centres lie two diameters from the panel's bottom and top. With a
                    // frame height of 3000 and d = 188, the tops are ey - 470 and ey - 2718, so
                    // the centres are at ey - 376 and ey - 2624.
                    AddAssemblyHelperPane(ex - r, ey - r - 2 * d, d, page, page + 1, false);
                    AddAssemblyHelperPane(ex - r, ey - (Hh - 2 * d + r), d, page, page + 1, false);
                } else {
                    AddAssemblyHelperPane(ex - r, ey - (Hh - d) / 2, d, page, page + 1, false);
                }
            }
            if (j < down) {
                const int below = int(i + j * across);
                if (mTwoMarks) {
                    AddAssemblyHelperPane(ex - r - 2 * d, ey - r, d, page, below, true);
                    AddAssemblyHelperPane(ex - (W - 2 * d + r), ey - r, d, page, below, true);
                } else {
                    AddAssemblyHelperPane(ex - (W - d) / 2, ey - r, d, page, below, true);
                }
            }
        }
    }
}

void CAssemblyHelperManager::AddAssemblyHelperPane(std::int32_t left, std::int32_t top, std::int32_t diameter,
                                                   int thisPage, int otherPage, bool horizontalEdge)
{
    SPaneInfo info;
    info.paneID = 0;
    info.width = diameter;
    info.height = diameter;
    info.visible = true;
    info.enabled = true;
    info.left = left;
    info.top = top;
    info.userCon = 0;
    auto pane = std::make_unique<CAssemblyHelperPane>(info, thisPage, otherPage, horizontalEdge);
    CErr::CheckNull(pane.get(), __PRETTY_FUNCTION__, "Failed to create CAssemblyHelperPane instance");
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    CAssemblyHelperPane* mark = pane.get();
    mView->AdoptSubPane(std::move(pane));
    mMarks.push_back(mark);
}

void CAssemblyHelperManager::RemoveAssemblyHelperPanes()
{
    while (!mMarks.empty()) {
        CAssemblyHelperPane* mark = mMarks.front();
        CErr::CheckNull(mark, __PRETTY_FUNCTION__, "Failed to fetch CAssemblyHelperPane instance");
        mMarks.erase(mMarks.begin());
        // The view owns the mark: taking it out hands it back, and it goes here.
        if (LView* view = mark->GetSuperView()) {
            view->RemoveSubPane(mark);
        }
    }
}
