#pragma once

#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LPane.h"

#include <memory>

class CLayerList;
class CLayerListControl;
class CLayerListItem;
class LCommander;
class LWindow;

// The layer palette (window 5000): the layers of the open worksheet with the active one
// selected, and buttons to add a layer, move the active one up or down and delete it.
// Choosing a row makes its layer active; a double click asks for a new name; a click on a
// row's eye or padlock shows or hides, locks or unlocks its layer. Adding,
// deleting and renaming are the application's (it hears 100015, 100016 and 100014); the
// palette moves layers itself.
class CLayerPalette : public LListener, public LBroadcaster
{
public:
    static constexpr PaneIDT kListID = 5001;
    static constexpr PaneIDT kAddButtonID = 5010;
    static constexpr PaneIDT kUpButtonID = 5011;
    static constexpr PaneIDT kDownButtonID = 5012;
    static constexpr PaneIDT kDeleteButtonID = 5013;
    static constexpr MessageT msg_RenameLayer = 100014;
    static constexpr MessageT msg_AddLayer = 100015;
    static constexpr MessageT msg_DeleteLayer = 100016;
    static constexpr int kMaxLayersForAdd = 98;

    // The palette's window, from layout 5000: the list and the four buttons. Null when the
    // layout file has none. The program registers it as window 5000 before the palette is
    // first used.
    static std::unique_ptr<LWindow> MakeWindow(LCommander* superCommander);

    // Made on first use from the registered window 5000.
    static CLayerPalette& Instance();
    // Forgets the palette (its window goes, or a test ends).
    static void DeleteInstance();
    static bool HasInstance();

    ~CLayerPalette() override;

    void RebuildFromLayerList(CLayerList* layers);
    void ClearLayerList();
    void HandleButtonEnablement();

    void ListenToMessage(MessageT message, void* ioParam) override;

    CLayerList* GetLayerList() const { return mLayers; }
    CLayerListControl* GetList() const { return mList; }

private:
    CLayerPalette();

    void ActivateSelectedRow();
    void MoveActiveLayer(int step);
    // A click on the row's eye (kLayerVisibleProperty) or padlock (kLayerLockedProperty):
    // shows or hides, locks or unlocks its layer.
    void ToggleLayerFlag(CLayerListItem* row, MessageT column);

    LWindow* mWindow = nullptr;
    CLayerList* mLayers = nullptr;
    CLayerListControl* mList = nullptr;
    bool mRebuilding = false;
};
