#pragma once

#include "Source/Layouts/Utilities/tHeightMap.h"

class LCommander;

// Hands a change of track heights to the commander (the application) as one undoable action.
class UGradeActions
{
public:
    // The change from the present heights of the tracks the map names to the map's.
    static void PostHeightMap(LCommander* commander, const tHeightMap& after);
};
