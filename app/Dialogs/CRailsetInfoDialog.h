#pragma once

#include "platform/framework/LPane.h"

#include <cstdint>

class CRailSet;
class LCommander;
class LWindow;

// The header of a track library: its file, texts, scale, gauge, currency, dates and the
// vendor's web pages as link buttons.
class CRailsetInfoDialog
{
public:
    static constexpr std::int32_t kDialogLayout = 13000;
    static constexpr PaneIDT kFileName = 13010;
    static constexpr PaneIDT kDescription = 13011;
    static constexpr PaneIDT kAuthor = 13012;
    static constexpr PaneIDT kManufacturer = 13013;
    static constexpr PaneIDT kModified = 13014;
    static constexpr PaneIDT kCreated = 13015;
    static constexpr PaneIDT kCurrency = 13016;
    static constexpr PaneIDT kScale = 13017;
    static constexpr PaneIDT kGauge = 13018;
    static constexpr PaneIDT kVendorURL1 = 13019;
    static constexpr PaneIDT kVendorURL2 = 13020;
    static constexpr PaneIDT kPrefix = 13021;
    static constexpr PaneIDT kTrackbedWidth = 13022;
    // An address needs more characters than this to be offered as a link.
    static constexpr std::size_t kShortestAddress = 2;

    static CRailsetInfoDialog& Instance();

    // Nothing without a library.
    void Execute(LCommander* application, const CRailSet* railset);
    void PrepareDialog(const CRailSet* railset);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mWindow; }

private:
    CRailsetInfoDialog() = default;
    template <class T> friend class TNeverDestroyed;

    LWindow* mWindow = nullptr;
};
