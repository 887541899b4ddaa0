#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <optional>

class LCommander;
class LPrintSetup;
class LWindow;
struct SPageFormat;

// The page setup of printing into a PDF file, which the printing system's own dialog does not
// serve: the paper by name or by its size, its orientation and the margins, in millimetres
// (layout 8100). A printer of the printing system keeps the system's dialog.
class CPageSetupDialog
{
public:
    static constexpr std::int32_t kDialogID = 8100;
    static constexpr PaneIDT kPaperPopup = 8101;
    static constexpr PaneIDT kPaperWidth = 8102;
    static constexpr PaneIDT kPaperHeight = 8103;
    static constexpr PaneIDT kPortrait = 8104;
    static constexpr PaneIDT kLandscape = 8105;
    static constexpr PaneIDT kMarginTop = 8106;
    static constexpr PaneIDT kMarginBottom = 8107;
    static constexpr PaneIDT kMarginLeft = 8108;
    static constexpr PaneIDT kMarginRight = 8109;

    // The texts of the dialog's own list: the alert about sizes it cannot take.
    static constexpr std::int16_t kTextList = 8100;
    static constexpr STextKey kTitle{kTextList, 1};
    static constexpr STextKey kSizesRefusedText{kTextList, 24};

    // The sizes it takes (millimetres); the paper must keep room to print inside its margins.
    static constexpr double kSmallestPaper = 10.0;
    static constexpr double kLargestPaper = 10000.0;

    static CPageSetupDialog& Instance();

    // Runs the dialog on the setup's page format until OK with sizes it takes (which then
    // become the page format: true) or Cancel (nothing changes: false).
    bool Execute(LCommander* superCommander, LPrintSetup& spec);

    // The pop-up item of the named paper of that size (either way round), else the item of a
    // paper of its own size (the last).
    static std::int32_t PaperItemOf(double widthMM, double heightMM);
    // The named paper of an item (portrait, millimetres); nothing for the last item.
    static std::optional<std::pair<double, double>> PaperOfItem(std::int32_t item);
    static std::int32_t CustomPaperItem();
    // Whether the format's paper and margins are sizes the dialog takes.
    static bool Takes(const SPageFormat& format);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CPageSetupDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void Show(const SPageFormat& format);
    SPageFormat Read() const;
    // The pop-up follows the typed size.
    void SizeTyped();
    // The size fields follow the chosen paper.
    void PaperChosen();

    LWindow* mDialog = nullptr;
};
