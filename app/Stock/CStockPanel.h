#pragma once

#include "Source/Stock/CStockPanelDirector.h"
#include "platform/framework/LListener.h"

#include <string>

class LView;

// The stock-file panel of the preferences dialog (view 30400) on its director: the static
// text 30401 shows the stock's file, cut in the middle when it is long, with the same path
// as the help tag of the text and of the choose button 30402; the button lets the user pick
// another stock file for the preferences being edited.
class CStockPanel : public LListener
{
public:
    // stockFileName: QVStockFileName of the preferences being edited. Missing panes end the
    // program.
    CStockPanel(LView* panel, std::string& stockFileName);
    ~CStockPanel() override;
    CStockPanel(const CStockPanel&) = delete;
    CStockPanel& operator=(const CStockPanel&) = delete;

    void ListenToMessage(MessageT message, void* ioParam) override;

    const CStockPanelDirector& GetDirector() const { return mDirector; }

private:
    void ShowFileName();

    LView* mPanel;
    CStockPanelDirector mDirector;
};
