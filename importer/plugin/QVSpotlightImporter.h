#pragma once

#include "importer/interface/CFMutableDictionary.h"

#include <filesystem>

// Publishes the search metadata of one layout file: its author, description, layer names,
// revision and a summary of its content. The worksheet of an import takes its defaults from
// the planner's preferences: the plug-in's model library keeps a program identity of its
// own, the planner's, whatever program loaded it.
class QVSpotlightImporter
{
public:
    // Reads the layout at path and sets the attributes; true when they were set. Nothing is
    // written to the dictionary on a failure, nor ever to the file or to any preference.
    bool ImportLayout(const std::filesystem::path& path, CFMutableDictionary& attributes);
};
