#pragma once

#include "app/QuorvelCommands.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <string>

class CPixelSizePane;
class LView;
class LWindow;

// What the print-settings and the graphic-export dialog share: their window (one layout for
// both), its panes and the zoom pop-up's percentages.
class UZoomDialogs
{
public:
    static constexpr std::int32_t kDialogID = kPrintSettingsDialog;
    static constexpr PaneIDT kSizePane = 8003;
    static constexpr PaneIDT kSizeLabel = 8004;
    static constexpr PaneIDT kZoomPopup = 8005;
    static constexpr PaneIDT kPrintGroup = 8006;
    static constexpr PaneIDT kShowFootline = 8007;
    static constexpr PaneIDT kFootlineText = 8008;
    static constexpr PaneIDT kFootlineDate = 8009;
    static constexpr PaneIDT kFootlineNothing = 8010;
    static constexpr PaneIDT kPageNumber = 8011;
    static constexpr PaneIDT kRowAndColumn = 8012;
    static constexpr PaneIDT kFootlineTextField = 8013;
    static constexpr PaneIDT kOmitEmptyPages = 8014;
    static constexpr PaneIDT kAssemblyMarks = 8015;
    static constexpr PaneIDT kOneMark = 8016;
    static constexpr PaneIDT kTwoMarks = 8017;

    // The pop-up's percentages: item i (1 to 14) is the entry 14 - i, so the largest comes first.
    static constexpr int kPercentItems = 14;
    static constexpr int kZoomPercents[kPercentItems] = {5, 10, 20, 25, 33, 50, 75, 100, 150, 200, 250, 300, 400, 500};

    // The percentage of a pop-up item, 0 for an item that is no percentage.
    static int PercentOfItem(std::int32_t item);
    // The text of the pop-up item that shows the zoom ("%d %%").
    static std::string ZoomItemText(double zoom);
    // The size pane of the dialog; a dialog without it is fatal.
    static CPixelSizePane* RequireSizePane(LView* dialog);
    // The window to the size its layout stores for the dialog.
    static void SizeWindow(LWindow& dialog, bool printSettings);
};
