#pragma once

#include <string>

// The start-up steps both programs share: their language file and their window layouts from
// the bundle's "Language Support" folder. Without either a program has no words or windows to
// go on with: a plain message, then the end (status 1).
class UProgramResources
{
public:
    // The language file (e.g. "de.qv"); Qt's own dialogs and key names then speak its language.
    static void LoadLanguageOrEnd(const char* fileName);
    // The window layouts, menus and colour tables, checked against the classes and texts.
    static void LoadLayoutsOrEnd(const char* fileName);
};
