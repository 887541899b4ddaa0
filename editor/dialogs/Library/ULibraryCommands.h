#pragma once

#include "foundation/VKUStr/STextKey.h"
#include "platform/system/MacTypes.h"

#include <filesystem>
#include <optional>
#include <string>

class LCommander;

// The library editor's commands on the open library as a whole: properties, attributes to
// all elements, import, synchronisation, comparison, sorting and reordering, elements from
// SVG files and from the description templates. Each marks the library
// modified when it changed it and brings the main window up to date through the installed
// library host.
class ULibraryCommands
{
public:
    // Command 3001 (and a new library's first look): the properties dialog.
    static bool Dialog_RSProperties(LCommander* application, bool newLibrary);

    // Commands 3007 to 3009, each followed by its alert.
    static void SetManufacturerToAll(const std::string& manufacturer);
    static void SetMidRailFlagToAll(SInt32 value);
    static void SetAvailabilityToAll(SInt32 value);

    // Command 1021: the elements of a library file appended to the open library.
    static void ImportLibrary();
    // Commands 3017 (descriptions, mode 1) and 3016 (prices, mode 2).
    static void SyncRailSet_Dialog(LCommander* application, int mode);
    // Command 3018.
    static void CompareWithRailset(LCommander* application);

    // Commands 3002 to 3005: shorter names first (1), longer first (2), by name (3),
    // auto-categorised (4).
    static void SortElements(SInt32 order);
    static void SortElementsShortestNameFirst() { SortElements(1); }
    static void SortElementsLongestNameFirst() { SortElements(2); }
    static void SortElementsByName() { SortElements(3); }
    static void SortElementsAutoCategorize() { SortElements(4); }

    // Command 4013: a new element from the shapes of an SVG file. True when one was added.
    static bool ImportElementFromSVG();
    // Command 4030: the active element's description from its template. True when it changed.
    static bool ApplyDescriptionTemplate();
    // "DescriptionTemplate.xml" in the bundle folder; the command is offered only when it is
    // there.
    static std::filesystem::path DescriptionTemplateFile();

    // A library file chosen with the prompt, the dialog starting in the open library's
    // folder; nothing when cancelled.
    static std::optional<std::filesystem::path> AskLibraryFile(STextKey prompt);
    // The open library's folder, where the file dialogs start (empty without a library).
    static std::filesystem::path LibraryFolder();
    // The file's name in double quotes, or its full path when the preferences ask for it
    // (Mac Roman).
    static std::string FormatFileName(const std::filesystem::path& file);
};
