#pragma once

#include "platform/framework/LPane.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDDItem;
class CWorksheet;
class LAction;
class LCommander;
class LView;
class LWindow;

// What the track dialogs show alike: grades as ratios, counts and rail lengths of tracks,
// heights in the user's unit, and the alerts of a grade that could not be applied.
class UTrackDialogs
{
public:
    // "1 : %.1f" of 1 / grade; empty for a grade of 0 or less.
    static std::string FormatRatio(double grade);
    // What the heights and the grade of the grade dialogs are in, for the length unit: its
    // name, and its short name where that is another.
    static std::string GradeExplanation(std::int32_t unit);
    // A height (mm) in the user's unit with its short name, the sign kept ("-3.0 mm").
    static std::string FormatHeight(double mm);
    // The number of the tracks into countID and their rail length (in the mode of the
    // preference QVRailLengthMode) into lengthID.
    static void ShowTrackFigures(LView* view, PaneIDT countID, PaneIDT lengthID, const std::vector<CDDItem*>& tracks);
    // The layout's edit field becomes a number field (the layouts hold only the class
    // library's own classes) in its place, in the same tab order group, with its message.
    static void MakeNumberField(LView* view, PaneIDT fieldID);
    // The bevel button shows the icon file of the bundle's "Icons" folder (a ".icns" name
    // finds the ".png" of its stem); a missing button ends the program with the text.
    static void SetBevelIcon(LView* view, PaneIDT buttonID, const std::string& iconFile, const char* missing);
    // Keeps the window's top left and width; the height within the window's size limits.
    static void SetWindowHeight(LWindow& window, std::int32_t height);
    // After a graded section was to be posted: nothing for success, else the alert that says
    // why nothing changed.
    static void ReportGradeResult(int result);
    // New panes inserted into the worksheet's active layer as one undoable action; null when
    // there are none.
    static std::unique_ptr<LAction> InsertAction(CWorksheet* worksheet, std::vector<std::unique_ptr<CDDItem>> panes);
};
