#pragma once

#include "platform/framework/LDataBrowser.h"

class CLayerList;

// The list of the layer palette: one row per layer in the layer list's order, exactly one
// row (the active layer's) selected.
class CLayerListControl : public LDataBrowser
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("LyLs");

    CLayerListControl(const SPaneInfo& paneInfo, LCommander* superCommander = nullptr);

    // Registers the class id for window layouts.
    static void RegisterClass();

    // Comparator, columns and looks. Run once the control is made.
    void FinishCreateSelf();
    // One row per layer, the active layer's selected; null empties the list.
    void RebuildLayerList(CLayerList* layers);
    // Enter goes on to the next commander.
    bool HandleKeyPress(const EventRecord& keyEvent) override;

protected:
    // A click on an eye or padlock cell is told to the listeners: the message is the
    // column's property (kLayerVisibleProperty, kLayerLockedProperty), the parameter the row.
    void CellClicked(LDataBrowserItem& item, DataBrowserPropertyID property) override;
};
