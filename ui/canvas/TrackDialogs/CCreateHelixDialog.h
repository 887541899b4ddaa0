#pragma once

#include "ui/canvas/CanvasIds.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CCompositeItemGeometry;
class CDDItem;
class CJoint;
class CRailSet;
class CTrackHelixCalculator;
class LCommander;
class LWindow;

// The modal dialog that builds a helix at a free joint (layout 32500): the piece (a curved
// piece of the track library, or its flex track bent to 15, 30, 45 or 90 degrees), the
// turns, a full or half last turn, the sense of rotation, rising or descending and the
// height. Every change builds a new proposal and shows its figures and warnings; OK hands
// copies of its pieces to the caller, who inserts them with one undoable action. The
// settings confirmed with OK are remembered for the next run.
class CCreateHelixDialog
{
public:
    static constexpr std::int32_t kDialogID = kCreateHelixDialog;
    static constexpr std::int32_t kCH_CurvedTrackPop = 32501;
    static constexpr std::int32_t kAttachJoint0 = 32502;
    static constexpr std::int32_t kAttachJoint1 = 32503;
    static constexpr std::int32_t kCH_HelixTypeFull = 32504;
    static constexpr std::int32_t kCH_HelixTypeHalf = 32505;
    static constexpr std::int32_t kRising = 32506;
    static constexpr std::int32_t kDescending = 32507;
    static constexpr std::int32_t kHeight = 32510;
    static constexpr std::int32_t kUnitName = 32511;
    static constexpr std::int32_t kTurns = 32512;
    static constexpr std::int32_t kRadius = 32521;
    static constexpr std::int32_t kTotalLength = 32523;
    static constexpr std::int32_t kGrade = 32525;
    static constexpr std::int32_t kPieces = 32526;
    static constexpr std::int32_t kHeightPerTurn = 32531;
    static constexpr std::int32_t kLengthPerTurn = 32533;
    static constexpr std::int32_t kWarningText = 32540;
    static constexpr std::int32_t kWarningSign = 32541;

    struct SSettings
    {
        std::string trackName;
        int turns = 2;
        bool attachJoint = false;
        bool fullHelix = true;
        bool ascending = true;
        double height = 250.0; // mm
    };

    static CCreateHelixDialog& Instance();
    ~CCreateHelixDialog();

    // Runs the dialog at the free joint with the library's pieces; out holds the pieces of
    // the helix after OK, else nothing.
    void Execute(LCommander* application, CJoint* start, const CRailSet& library,
                 std::vector<std::unique_ptr<CDDItem>>& out);
    // Execute, and the pieces inserted into the worksheet as one undoable action posted to
    // the application. Whether a helix was inserted.
    bool Run(LCommander* application, CJoint* start, const CRailSet& library);

    const SSettings& GetSettings() const { return mSettings; }
    // The dialog while it runs, else null.
    LWindow* GetDialog() const { return mDialog; }
    // The proposal of the last change, or null.
    const CTrackHelixCalculator* GetCalculator() const { return mCalculator.get(); }

    // Tests: the state of a new program.
    void ResetForTesting();

private:
    CCreateHelixDialog();
    template <class T> friend class TNeverDestroyed;

    void PrepareDialog(const CRailSet& library, const CJoint& start, CCompositeItemGeometry*& selected);
    void AddCurvedTracksToPopup(const CRailSet& library, CCompositeItemGeometry*& selected);
    void AddFlexTracksToPopup(const CRailSet& library, CCompositeItemGeometry*& selected);
    CCompositeItemGeometry* CreateTrackWithFlexAtAngle(const CCompositeItemGeometry& flex, double angle,
                                                       std::string& label);
    void CreateHelix(const CCompositeItemGeometry* piece, CJoint* start, bool alert);
    void UpdateInformation(const CCompositeItemGeometry* piece);
    void UpdateWarnings(int scale, double grade, double heightPerTurn);
    CCompositeItemGeometry* GetSelectedTrack() const;

    LWindow* mDialog = nullptr;
    std::unique_ptr<CTrackHelixCalculator> mCalculator;
    std::map<std::string, CCompositeItemGeometry*> mCurvedTracks;
    std::map<std::string, std::unique_ptr<CCompositeItemGeometry>> mFlexTracks;
    std::map<std::string, double> mFlexAngles;
    std::map<std::string, double> mFlexRadii;
    SSettings mSettings;
    // The settings of the run, remembered only on OK.
    SSettings mRun;
};
