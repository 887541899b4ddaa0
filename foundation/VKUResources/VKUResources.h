#pragma once

#include <filesystem>

// The program's resource files beside the language file in the bundle's "Language Support"
// folder.
class VKUResources
{
public:
    // The layout file of the layout planner and of the library editor.
    static constexpr const char* kPlannerLayoutFile = "layouts.qv";
    static constexpr const char* kEditorLayoutFile = "layouts.kbe";

    // Reads the program's layout file (windows, menus, colour tables, text traits) and makes
    // it the one windows are built from (UReanimator). Its classes must be registered and
    // the language file loaded first: the file is checked against both. A file with any
    // fault is reported once as a minor error naming the file, the line and the resource,
    // and none of it is used; returns whether it was read. Windows that cannot be built
    // later are reported as minor errors too.
    static bool LoadLayoutResources(const std::filesystem::path& file);
};
