#pragma once

class CDDItem;
class CWorksheet;
class CLayerList;

// Steps several element actions share.
class UActionSteps
{
public:
    // After a change of the element's shape: redraw, fit the frame, name anew, redraw.
    static void RedrawResized(CDDItem* item);
    // Every element's name buffer from its element, after a change of how names are shown.
    static void UpdateNameBuffers(CWorksheet* worksheet);
    // The worksheet's layer list; a missing one ends the program.
    static CLayerList* LayerList(CWorksheet* worksheet, const char* function);
};
