#pragma once

#include "editor/model/Comparison/CCIGCompRes.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class CCIGPane;
class CCompDBC;
class LCommander;
class LView;
class LWindow;

// The comparison dialog (window 14000): the open library against a library file, its
// results as a sortable list, and the differences, description and previews of the row
// the user selects. It only reads both libraries. Its place on the screen and the
// hide-identical setting last for the program's run.
class CRailsetComparison
{
public:
    // The detail view's image: one line per difference and room for the description.
    static constexpr std::int32_t kDetailMargin = 56;

    static CRailsetComparison& Instance();

    // Runs the whole dialog over the open library (the shared editing state's) and the
    // library in the compared file. A file that cannot be read as a library is reported
    // and opens no dialog; libraries without a common element give their alert.
    void CompareRailsets(LCommander* application, const std::filesystem::path& compared,
                         const std::filesystem::path& current);

    // The window placed (the last dialog's bounds) and shown, its panes found, the paths shown.
    void PrepareDialog(const std::filesystem::path& compared, const std::filesystem::path& current);
    // The detail view sized for that many lines of differences, scrolled to its top.
    void UpdateComparedElementInfo(LView* detailView, std::int32_t lines);
    // Records without elements (the header) are passed over; kinds 2 and 3 are unmatched,
    // 1 and 4 matched.
    static void CountResults(const std::vector<CCIGCompRes>& records, std::int32_t& unmatched, std::int32_t& matched);

    bool GetHideIdentical() const { return mHideIdentical; }
    void SetHideIdentical(bool hide) { mHideIdentical = hide; }
    // The dialog while it runs, else null.
    LWindow* GetDialog() const { return mWindow; }
    CCompDBC* GetBrowser() const { return mBrowser; }
    std::int32_t GetShownDetailLines() const { return mShownDetailLines; }
    // What the program's run leaves for the next dialog.
    bool HasSavedBounds() const { return mBoundsSaved; }
    const SRect32& GetSavedBounds() const { return mSavedBounds; }
    // As at the program's start (tests).
    void Reset();

private:
    CRailsetComparison();
    template <class T> friend class TNeverDestroyed;

    bool mBoundsSaved = false;
    bool mHideIdentical = false;
    SRect32 mSavedBounds{};
    std::int32_t mShownDetailLines = 0;
    std::int32_t mDetailLines = 0;
    LWindow* mWindow = nullptr;
    LPane* mResultsText = nullptr;
    LPane* mDescription = nullptr;
    CCIGPane* mCurrentPreview = nullptr;
    CCIGPane* mComparedPreview = nullptr;
    CCompDBC* mBrowser = nullptr;
};
