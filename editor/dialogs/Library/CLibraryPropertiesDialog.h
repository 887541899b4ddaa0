#pragma once

#include "platform/framework/LPane.h"

#include <cstdint>
#include <string>

class CRailSet;
class LCommander;
class LWindow;

// The library properties dialog (window 2000): the library's texts, scale, currency, content
// type, gauge, trackbed and rail widths. The gauge can change only while the library has no
// elements. OK stores what was typed within the limits (each limit with its alert) and marks
// the library modified; Cancel changes nothing.
class CLibraryPropertiesDialog
{
public:
    static constexpr std::int32_t kDialogID = 2000;
    static constexpr PaneIDT kAuthor = 2003;
    static constexpr PaneIDT kScale = 2004;
    static constexpr PaneIDT kCurrency = 2005;
    static constexpr PaneIDT kDescription = 2006;
    static constexpr PaneIDT kManufacturer = 2007;
    static constexpr PaneIDT kManufacturers = 2008;
    static constexpr PaneIDT kContentType = 2009;
    static constexpr PaneIDT kGauge = 2010;
    static constexpr PaneIDT kURL1 = 2011;
    static constexpr PaneIDT kURL2 = 2012;
    static constexpr PaneIDT kPrefix = 2013;
    static constexpr PaneIDT kTrackbedWidth = 2014;
    static constexpr PaneIDT kRailWidth = 2015;
    static constexpr PaneIDT kAdditionalText = 2016;
    static constexpr PaneIDT kDefaultRailWidth = 2017;
    static constexpr PaneIDT kCreationDate = 2020;
    static constexpr PaneIDT kModificationDate = 2021;
    // String list 300: the title of a new library's dialog, of an existing one's.
    static constexpr int kNewTitle = 30;
    static constexpr int kTitle = 31;
    // String list 2000: the content types (items 40-44), the manufacturers pop-up's caption.
    static constexpr int kDialogTexts = 2000;
    static constexpr int kContentTypeNames = 40;
    static constexpr int kContentTypeCount = 5;
    static constexpr int kManufacturersCaption = 39;

    static CLibraryPropertiesDialog& Instance();

    // Runs the dialog over the open library; true after OK. Without a library nothing happens.
    bool Execute(LCommander* application, bool newLibrary);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CLibraryPropertiesDialog() = default;
    template <class T> friend class TNeverDestroyed;

    void PrepareDialog(const CRailSet& library, bool newLibrary);
    void ScaleChosen(const CRailSet& library);
    void ManufacturerChosen();
    void TakeValues(CRailSet& library);

    LWindow* mDialog = nullptr;
};
