#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "ui/canvas/CanvasIds.h"
#include <cstdint>
#include <string>
#include <vector>

class CDDItem;
class CJoint;
class LCommander;
class LWindow;

// The modal dialog that spreads a height difference evenly over a selected run of tracks
// (layout 18500): it shows the heights of the run's two ends, lets the user change them,
// previews the grade and posts one undoable height change on OK. It remembers nothing.
class CGradeSectionDialog
{
public:
    static constexpr std::int32_t kDialogID = kGradeSectionDialog;
    static constexpr std::int32_t kWarningSign = 18510;
    static constexpr std::int32_t kWarningText = 18511;
    static constexpr std::int32_t kUnitNameA = 18513;
    static constexpr std::int32_t kGSTrackAHeight = 18521;
    static constexpr std::int32_t kGSTrackBHeight = 18522;
    static constexpr std::int32_t kUnitNameB = 18523;
    static constexpr std::int32_t kPerMille = 18532;
    static constexpr std::int32_t kExplanation = 18534;
    static constexpr std::int32_t kRatio = 18535;
    static constexpr std::int32_t kChangeA = 18541;
    static constexpr std::int32_t kChangeB = 18542;
    static constexpr std::int32_t kCount = 18550;
    static constexpr std::int32_t kLength = 18551;

    static CGradeSectionDialog& Instance();

    // Runs the dialog for the selected tracks; nothing for fewer than two.
    void Execute(LCommander* application, const std::vector<CDDItem*>& selection);

    // The dialog while it runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CGradeSectionDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void PrepareDialog(double heightA, double heightB, double grade);
    void ReadFields();
    void ShowPreview();
    void ShowChange(std::int32_t paneID, const CJoint* joint, double wanted);
    void ShowSectionFigures();
    std::string FieldTexts() const;

    LWindow* mDialog = nullptr;
    const std::vector<CDDItem*>* mSection = nullptr;
    CJoint* mJointA = nullptr;
    CJoint* mJointB = nullptr;
    double mHeightA = 0.0;
    double mHeightB = 0.0;
    double mLength = 0.0;
    int mCount = 0;
};
