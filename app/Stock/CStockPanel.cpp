#include "app/Stock/CStockPanel.h"

#include "platform/framework/LControl.h"
#include "platform/framework/LView.h"
#include "platform/system/MacRoman.h"
#include "ui/toolkit/fields/VKUPP.h"

namespace
{
// Truncation in the middle: the file's name and the start of its folder stay readable.
constexpr std::int16_t kTruncMiddle = 0x4000;
} // namespace

CStockPanel::CStockPanel(LView* panel, std::string& stockFileName) : mPanel(panel), mDirector(stockFileName)
{
    VKUPP::SetStaticTextTruncTag(mPanel, CStockPanelDirector::kStockFileText, kTruncMiddle);
    if (auto* button = dynamic_cast<LControl*>(mPanel->FindPaneByID(CStockPanelDirector::kChooseButton))) {
        button->AddListener(this);
    }
    ShowFileName();
}

CStockPanel::~CStockPanel() = default;

void CStockPanel::ListenToMessage(MessageT message, void* ioParam)
{
    mDirector.ListenToMessage(message, ioParam);
    if (message == CStockPanelDirector::kChooseButton) {
        ShowFileName();
    }
}

void CStockPanel::ShowFileName()
{
    // The path as it is: it is text, never a format.
    const std::string shown = MacRoman::FromUtf8(mDirector.GetShownFileName());
    VKUPP::SetLStaticTextValue(mPanel, CStockPanelDirector::kStockFileText, shown);
    VKUPP::AddHMHelpTagToControl(mPanel, CStockPanelDirector::kStockFileText, shown.c_str());
    VKUPP::AddHMHelpTagToControl(mPanel, CStockPanelDirector::kChooseButton, shown.c_str());
}
