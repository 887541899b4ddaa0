#pragma once

#include "app/Dialogs/UZoomDialogs.h"
#include "foundation/VKUStr/STextKey.h"
#include "output/Printing/tQVPrintOptions.h"
#include "platform/framework/LPane.h"
#include "platform/system/MacTypes.h"

#include <cstdint>
#include <string>

class CPixelSizePane;
class LCommander;
class LWindow;

// The modal dialog of the print command: the print zoom (a percentage, or a preset worked out
// for the printer: actual, half and tenth size, the whole layout on one page), the footline,
// leaving out empty pages and the assembly marks, with the printed size shown. Its choices
// are kept for the next print run of the program.
class CPrintSettingsDialog
{
public:
    // Texts of the shared list: the window title, the size label and the presets' names.
    static constexpr STextKey kTitle = ProgramText(80);
    static constexpr STextKey kSizeLabelText = ProgramText(81);
    static constexpr STextKey kPaperSizeItem = ProgramText(82);
    static constexpr STextKey kFullScaleItem = ProgramText(83);
    static constexpr STextKey kHalfScaleItem = ProgramText(84);
    static constexpr STextKey kTenthScaleItem = ProgramText(85);
    // The pop-up items of the presets, after the percentages and a separator.
    static constexpr std::int32_t kFirstPresetItem = UZoomDialogs::kPercentItems + 2;

    static CPrintSettingsDialog& Instance();

    // On entry width and height are the layout's size in millimetres, the resolution the
    // printer's dots per inch, page the printable area in printer dots. After OK (true) they
    // are the printed size in printer dots and options holds the choices; options'
    // poFootlineText is the footline text shown on entry. After Cancel (false) nothing
    // changes but the cancelled flag.
    bool Execute(LCommander* application, double& width, double& height, double resolution, SInt32 lengthUnit,
                 const SRect32& page, tQVPrintOptions& options);
    void PrepareDialog(double width, double height, double resolution, SInt32 lengthUnit, const SRect32& page);
    // The zoom of the pop-up's current item, with its mode; the size pane follows. An item
    // that is neither a percentage nor a preset keeps the zoom and mode.
    double AdjustZoom(double width, double height, double resolution, SInt32 lengthUnit, const SRect32& page,
                      int& zoomMode);

    // The zoom that fits the layout on the page above a footline of that height (dots).
    static double FitZoom(double width, double height, const SRect32& page, std::int32_t footlineHeight = 0);
    // The height the footline takes at the bottom of the page (printer dots), when printed.
    void SetFootlineHeight(std::int32_t dots) { mFootlineHeight = dots; }
    // The text of a preset item: its name and its zoom in percent.
    static std::string PresetItemText(STextKey name, double zoom);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mWindow; }
    bool IsCancelled() const { return mCancelled; }
    int GetZoomMode() const { return mZoomMode; }
    double GetZoom() const { return mZoom; }
    // The choices a new program run starts with.
    void Reset() { *this = CPrintSettingsDialog(); }

private:
    CPrintSettingsDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void ShowSize(double width, double height, double resolution, SInt32 lengthUnit, double zoom);
    // The fit for the page with or without the footline, as its check box now says.
    double CurrentFitZoom(double width, double height, const SRect32& page) const;
    // The footline was switched on or off: the fit item and, when chosen, the zoom follow.
    void FootlineSwitched(double width, double height, double resolution, SInt32 lengthUnit, const SRect32& page,
                          int zoomMode);

    LWindow* mWindow = nullptr;
    CPixelSizePane* mSizePane = nullptr;
    bool mCancelled = false;
    bool mShowFootline = true;
    bool mOmitEmptyPages = true;
    bool mAssemblyMarks = false;
    bool mTwoMarks = true;
    std::string mFootlineText{}; // Mac Roman
    int mFootlineInfo = 1;
    int mPageNumbering = 1;
    int mZoomMode = kMetaZoomFak_Percent;
    double mZoom = 1.0;
    // The fit zoom of the page and layout being shown.
    double mFitZoom = 1.0;
    // The footline's height on the page of this run (printer dots).
    std::int32_t mFootlineHeight = 0;
    // The zoom chosen while the dialog runs.
    double mRunningZoom = 1.0;
};
