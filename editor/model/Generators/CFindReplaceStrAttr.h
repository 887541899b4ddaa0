#pragma once

#include "editor/model/UKBELibraryOps.h"
#include "platform/system/MacTypes.h"

#include <string>

// Which texts of the elements a find and replace goes through.
enum tFRMode : SInt32
{
    kFRNames = 1,
    kFRDescriptions = 2,
    kFRManufacturers = 3,
    kFRAll = 4
};

// Find and replace in the names, descriptions or manufacturers of every element of the open
// library (command 3006, dialog 12000). The dialog shows GetValues and on OK hands what was
// entered to Apply; the values are always kept.
class CFindReplaceStrAttr
{
public:
    // The longest search or replacement text the dialog keeps.
    static constexpr std::size_t kMaxTextLength = 63;
    // What a replaced text is cut to.
    static constexpr std::size_t kNameLength = UKBELibraryOps::kMaxNameLength;
    static constexpr std::size_t kDescriptionLength = 62;
    static constexpr std::size_t kManufacturerLength = 30;

    struct tValues
    {
        bool ignoreCase = false;
        SInt32 choice = kFRNames;
        std::string search;
        std::string replacement;
    };

    static CFindReplaceStrAttr& Instance();

    const tValues& GetValues() const { return mValues; }
    // Whether the command can run: a library is open (else it shows no dialog).
    static bool CanRun();
    // OK of the dialog: keeps the values (the texts cut to kMaxTextLength, a choice above 4
    // taken as 4) and replaces. False without an open library or when nothing was replaced.
    bool Apply(const tValues& entered);
    // Replaces every occurrence of search in the chosen texts of every element of the open
    // library, in list order and name, description, manufacturer within an element; a text
    // that changed is cut to its length above and marks the library modified. Then the
    // summary alert with the total count. True when anything was replaced. Names are not
    // made unique.
    static bool SearchReplaceStringAttribute(const std::string& search, const std::string& replacement, bool ignoreCase,
                                             SInt32 choice);

private:
    tValues mValues;
};
