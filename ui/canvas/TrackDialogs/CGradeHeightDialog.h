#pragma once

#include "ui/canvas/CanvasIds.h"
#include <cstdint>
#include <string>

class CDDItem;
class LCommander;
class LWindow;

// How the height dialog is opened: to set one height (the connected tracks become level) or
// to build a graded section around the track.
enum tGradeDialogMode
{
    kGradeDialogSetHeight = 1,
    kGradeDialogBuildGrade = 2
};

// The modal dialog that changes the heights of the tracks around one selected track
// (layout 18000): level at a final height, or a graded section rising to it (up), falling
// from it (down) or both. It previews how many tracks become level and graded, and posts
// one undoable height change on OK. The grade and the grade type confirmed with OK are
// remembered for the next run.
class CGradeHeightDialog
{
public:
    static constexpr std::int32_t kDialogID = kGradeHeightDialog;
    static constexpr std::int32_t kWarningSign = 18010;
    static constexpr std::int32_t kWarningText = 18011;
    static constexpr std::int32_t kLevelCount = 18050;
    static constexpr std::int32_t kLevelLength = 18051;
    static constexpr std::int32_t kGradedGroup = 18100;
    static constexpr std::int32_t kGradedCount = 18150;
    static constexpr std::int32_t kGradedLength = 18151;
    static constexpr std::int32_t kGradeGroup = 18200;
    static constexpr std::int32_t kGHFinalHeight = 18201;
    static constexpr std::int32_t kGHPerMilleGrade = 18202;
    static constexpr std::int32_t kUnitName = 18203;
    static constexpr std::int32_t kExplanation = 18204;
    static constexpr std::int32_t kRatio = 18205;
    static constexpr std::int32_t kGHGradeTypeLevel = 18209;
    static constexpr std::int32_t kGHGradeTypeUp = 18210;
    static constexpr std::int32_t kGHGradeTypeUpDwn = 18211;
    static constexpr std::int32_t kGHGradeTypeDown = 18212;

    // Grade types, numbered as the grade calculator numbers them.
    enum
    {
        kTypeLevel = 0,
        kTypeUp = 1,
        kTypeUpDown = 2,
        kTypeDown = 3
    };
    // Window heights without and with the grade settings.
    static constexpr std::int32_t kLevelHeight = 265;
    static constexpr std::int32_t kGradeHeight = 325;

    static CGradeHeightDialog& Instance();

    // Runs the dialog for the track; nothing for a null pane.
    void Execute(LCommander* application, CDDItem* pane, tGradeDialogMode mode);

    // The grade (a fraction) and type confirmed at the last OK.
    double GetGrade() const { return mGrade; }
    int GetGradeType() const { return mGradeType; }
    // The dialog while it runs, else null.
    LWindow* GetDialog() const { return mDialog; }

    // Tests: the state of a new program.
    void ResetForTesting();

private:
    CGradeHeightDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void PrepareDialog(double startHeight, tGradeDialogMode mode);
    // Takes the values of the two fields that lie within their limits.
    void ReadFields();
    void ShowFigures(CDDItem* pane);
    void ShowLevelFigures(CDDItem* pane);
    void ShowGradePreview(CDDItem* pane);
    void LayoutForType();
    // The button of the grade type on, the others off.
    void MarkGradeType();
    void Apply(LCommander* application, CDDItem* pane);
    std::string FieldTexts() const;

    LWindow* mDialog = nullptr;
    double mGrade = 0.02;
    int mGradeType = kTypeUpDown;
    // The values of the run, remembered only on OK.
    double mRunGrade = 0.02;
    int mRunType = kTypeUpDown;
    double mFinalHeight = 0.0;
};
