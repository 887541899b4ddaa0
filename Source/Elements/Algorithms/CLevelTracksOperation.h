#pragma once

#include "Source/Layouts/Utilities/tHeightMap.h"

#include <vector>

class CDDItem;
class LCommander;

// Puts every track of an element vector at one level (mm), with undo.
class CLevelTracksOperation
{
public:
    CLevelTracksOperation(const std::vector<CDDItem*>& items, double level);

    // Hands the height change to the commander as one undoable action; returns 0.
    int Execute(LCommander* commander);

private:
    std::vector<CDDItem*> mItems;
    tHeightMap mHeightMap;
    double mLevel;
};
