#pragma once

#include <filesystem>

class CRailSet;

// Starts the library editor Kitbench, <bundle>/bin/kitbench, as a program of its own, or
// opens a library file in it. The editor is started with an argument list, never through a
// shell or the desktop's opener, so no file name is ever read as a command.
class CKBEditorLauncher
{
public:
    static bool LaunchEditor();
    static bool OpenLibraryInEditor(const CRailSet* library);
    // The library file given as the one argument.
    static bool OpenFileInEditor(const std::filesystem::path& library);

    // Where the editor is looked for.
    static std::filesystem::path EditorPath();
};
