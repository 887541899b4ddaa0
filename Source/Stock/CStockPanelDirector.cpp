/*
 * Keeps the file name shown in the stock panel in step with the preference being edited. The
 * choose button runs the file chooser, the picked file is tested by parsing it, and an accepted
 * path is written straight into the caller's string. That string is held by reference, so it must
 * outlive the director.
 */
#include "Source/Stock/CStockPanelDirector.h"

#include "Source/Stock/CStock.h"
#include "Source/Stock/StockMessages.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"
#include "platform/system/services/IFileChooser.h"

CStockPanelDirector::CStockPanelDirector(std::string& stockFileName) : mStockFileName(stockFileName)
{
    Initialize();
}

CStockPanelDirector::~CStockPanelDirector() = default;

void CStockPanelDirector::Initialize()
{
    FillControls();
}

void CStockPanelDirector::FillControls()
{
    // A file just chosen is shown at once, though the stock reads it only when the
    // preferences are accepted.
    mShownFileName = mChosen ? mStockFileName : CStock::Instance()->GetAbsoluteFilename();
}

void CStockPanelDirector::ListenToMessage(MessageT message, void*)
{
    if (message == kChooseButton) {
        ChooseStockFile();
        // Also runs after a cancelled or refused choice, which leaves both the preference and
        // mChosen alone, so a file accepted earlier stays on show.
        FillControls();
    }
}

void CStockPanelDirector::ChooseStockFile()
{
    std::optional<std::filesystem::path> chosen =
        FileChooser::Get().ChooseFileToOpen(MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(kStockChooseFilePrompt)), {});
    if (!chosen) {
        return;
    }
    if (IsStockFile(*chosen)) {
        mStockFileName = chosen->string();
        mChosen = true;
    } else {
        VKUAlerts::ShowAlertStr(kStockChooseFilePrompt, kStockNotAStockFileText);
    }
}

bool CStockPanelDirector::IsStockFile(const std::filesystem::path& path)
{
    // The content decides, not the name or extension. A missing element and a node of another kind
    // both end as a null cast, hence false.
    CXMLDocument document;
    return !path.empty() && document.Read(path) &&
           dynamic_cast<const CXMLElementNode*>(document.GetNodeByKey("Quorvel_Stock")) != nullptr;
}
