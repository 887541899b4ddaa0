#pragma once

#include "editor/dialogs/KitbenchDialogIds.h"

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
    // The content types of the pop-up, from txt_FirstContentType on.
    static constexpr int kContentTypeCount = 5;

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
