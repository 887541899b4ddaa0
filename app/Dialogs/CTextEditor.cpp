#include "app/Dialogs/CTextEditor.h"

#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/Layouts/Actions/CIA_TextItemModified.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Preferences/CQVPrefs.h"
#include "app/QuorvelCommands.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LAction.h"
#include "platform/framework/LApplication.h"
#include "platform/framework/LCommander.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/StDialogHandler.h"
#include "platform/framework/StLifeWatch.h"
#include "platform/framework/TNeverDestroyed.h"
#include "platform/framework/URect32.h"
#include "ui/canvas/CanvasIds.h"
#include "ui/canvas/Editors/UEditorDialogs.h"
#include "ui/toolkit/controls/CFontMenuManager.h"
#include "ui/toolkit/fields/CResizingMLTEPane.h"
#include "ui/toolkit/fields/VKUPP.h"
#include "ui/toolkit/toolbar/CStatusBar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr std::array<std::int32_t, 18> kSizes{9,  10, 11, 12,  14,  18,  24,  36,  48,
                                              64, 72, 96, 120, 144, 192, 288, 384, 576};

struct SStyleBox
{
    PaneIDT pane;
    SInt32 bit;
};
constexpr std::array<SStyleBox, 3> kStyleBoxes{
    {{CTextEditor::kBold, 1}, {CTextEditor::kItalic, 2}, {CTextEditor::kUnderline, 4}}};

// Escape in the field ends the edit as Done does, keeping what was typed; the field would
// otherwise pass it up to the application, which ignores it.
class CEscapeEndsEdit : public LAttachment
{
public:
    explicit CEscapeEndsEdit(LListener* listener) : LAttachment(msg_KeyPress, true), mListener(listener) {}

protected:
    void ExecuteSelf(MessageT, void* ioParam) override
    {
        SetExecuteHost(true);
        const auto* event = static_cast<const EventRecord*>(ioParam);
        if (mListener == nullptr || event == nullptr || !IsPlainEscape(*event)) {
            return;
        }
        SetExecuteHost(false);
        mListener->ListenToMessage(msg_Cancel, nullptr);
    }

private:
    LListener* mListener;
};

bool SameText(const CTextBIG& a, const CTextBIG& b)
{
    return a.GetText() == b.GetText() && a.GetFontName() == b.GetFontName() && a.GetTextSize() == b.GetTextSize() &&
           a.GetTextStyle() == b.GetTextStyle();
}
} // namespace

CTextEditor& CTextEditor::Instance()
{
    static TNeverDestroyed<CTextEditor> editor;
    return *editor;
}

CTextEditor::CTextEditor() : LAttachment(msg_Event, true)
{
}

CTextEditor::~CTextEditor() = default;

std::int32_t CTextEditor::SizeOfItem(std::int32_t item)
{
    return item >= 1 && item <= static_cast<std::int32_t>(kSizes.size()) ? kSizes[std::size_t(item - 1)] : 0;
}

void CTextEditor::EditTextInPlace(LCommander* application, LWindow* worksheetWindow, CDDItem* pane, bool newElement)
{
    CWorksheet* worksheet = EData.edWorksheet.get();
    if (worksheet == nullptr) {
        VKUAlerts::ShowInternalError("No valid worksheet instance");
        return;
    }
    // The application that runs now watches the clicks (a test makes one after another).
    if (application != nullptr && GetOwnerHost() != application) {
        application->AddAttachment(this);
    }
    pane->Hide();
    CStatusBar::Instance().PrintStr(kEditingStatus);
    CCompositeItemGeometry* element = UEditorDialogs::RequireElement(pane, __PRETTY_FUNCTION__);
    auto* text = dynamic_cast<CTextBIG*>(element->GetBIGAtIndex(0));
    if (text == nullptr) {
        VKUAlerts::ShowInternalError("Sorry, the given item doesn't contain a text component");
        pane->Show();
        return;
    }
    const CTextBIG saved(text);

    StDialogHandler handler(kWindowID, application);
    mWindow = UEditorDialogs::RequireDialog(handler, __PRETTY_FUNCTION__);
    mClickOutside = false;
    PrepareDialog(text);
    PositionTextControlWindow(pane);
    InitEditTextControl(worksheetWindow, &handler, pane, worksheetWindow, text);
    if (newElement) {
        // A new text holds only the placeholder: selected, the first key typed replaces it.
        mEditField->SetSelection(0, std::int32_t(mEditField->GetText().size()));
    }

    // The editor's turns are a nested loop, in which the layout may be closed or replaced.
    const StLifeWatch layoutLives(*worksheet);
    const StLifeWatch paneLives(*pane);
    auto elementStays = [&layoutLives, &paneLives, worksheet, pane] {
        return layoutLives.Lives() && paneLives.Lives() && EData.edWorksheet.get() == worksheet &&
               worksheet->GetIndexOfItem(pane) >= 0;
    };
    for (bool ended = false; !ended;) {
        const MessageT message = handler.DoDialog();
        if (!elementStays()) {
            // The layout was closed (or the element taken away) meanwhile: nothing is left
            // to edit or to give back.
            CloseEditor();
            LCommander::SwitchTarget(worksheetWindow);
            return;
        }
        if (TakeMessage(message, text)) {
            ApplyTextStyle(text);
        }
        if (message == msg_OK || message == msg_KeyPress) {
            ended = EndIfInside(pane);
        } else if (message == msg_Cancel) {
            ended = true;
        }
        if (mClickOutside) {
            ended = ended || EndIfInside(pane);
            mClickOutside = false;
        }
        VKUPP::SetCtrlValue(mWindow, kPlain, text->GetTextStyle() == 0 ? 1 : 0, true);
    }

    const CTextBIG edited(text);
    *text = saved;
    if (newElement) {
        *text = edited;
    } else if (!SameText(saved, edited)) {
        LCommander::PostToChain(std::make_unique<CIA_TextItemModified>(pane, &saved, &edited), application);
    }
    if (VKUPP::GetCtrlValue(mWindow, kMakeDefaultFont) != 0 && EData.edPrefs != nullptr) {
        EData.edPrefs->defaultTxtFont = VKUPP::GetPopupItemText(mWindow, kTEFontPop);
    }
    CloseEditor();
    LCommander::SwitchTarget(worksheetWindow);
    pane->ResizeFrameToGeometry();
    pane->Show();
    pane->Refresh();
}

bool CTextEditor::TakeMessage(MessageT message, CTextBIG* text)
{
    switch (message) {
    case kPlain:
        text->SetTextStyle(0);
        for (const SStyleBox& box : kStyleBoxes) {
            VKUPP::SetCtrlValue(mWindow, box.pane, 0, true);
        }
        return true;
    case kBold:
    case kItalic:
    case kUnderline:
        for (const SStyleBox& box : kStyleBoxes) {
            if (box.pane == message) {
                text->SetTextStyle(text->GetTextStyle() ^ box.bit);
                VKUPP::SetCtrlValue(mWindow, box.pane, (text->GetTextStyle() & box.bit) != 0 ? 1 : 0, true);
            }
        }
        return true;
    case kTEFontPop: {
        // The menu lists families only: the style the user set stays.
        const std::string family = mFontMenuManager->GetSelectedFontName();
        if (!family.empty()) {
            text->SetFontName(family);
        }
        return true;
    }
    case kSizePopup:
        if (const std::int32_t size = SizeOfItem(VKUPP::GetPopupItem(mWindow, kSizePopup)); size > 0) {
            text->SetTextSize(size);
        }
        return true;
    case kEditField: {
        std::string typed = mEditField->GetText();
        if (typed.size() > static_cast<std::size_t>(kMaxTextLength)) {
            typed.resize(kMaxTextLength);
        }
        text->SetText(typed.c_str());
        return true;
    }
    default:
        return false;
    }
}

bool CTextEditor::EndIfInside(CDDItem* pane)
{
    if (pane->IsInsideWorksheet()) {
        return true;
    }
    VKUAlerts::ShowAlertStr(txt_OutsideWorksheetTitle, txt_TextOutsideWorksheetText);
    return false;
}

void CTextEditor::PrepareDialog(CTextBIG* text)
{
    const SInt32 style = text->GetTextStyle();
    VKUPP::SetCtrlValue(mWindow, kPlain, style == 0 ? 1 : 0, true);
    for (const SStyleBox& box : kStyleBoxes) {
        VKUPP::SetCtrlValue(mWindow, box.pane, (style & box.bit) != 0 ? 1 : 0, true);
    }
    auto* fontPopup = dynamic_cast<LPopupButton*>(mWindow->FindPaneByID(kTEFontPop));
    CErr::CheckNull(fontPopup, __PRETTY_FUNCTION__, "Failed to fetch kTEFontPop");
    mFontMenuManager = std::make_unique<CFontMenuManager>(0, fontPopup);
    CErr::CheckNull(mFontMenuManager.get(), __PRETTY_FUNCTION__, "Failed to construct CFontMenuManager instance");
    mFontMenuManager->SelectFontByName(text->GetFontName());
    const std::string size = std::to_string(text->GetTextSize());
    if (VKUPP::SelectPopupItemByText(mWindow, kSizePopup, size.c_str(), true) < 0) {
        VKUAlerts::ShowAlertStr(txt_TextSizeTitle, txt_TextSizeText, int(text->GetTextSize()));
    }
}

void CTextEditor::PositionTextControlWindow(CDDItem* pane)
{
    LWindow* paneWindow = pane->GetWindow();
    if (paneWindow != nullptr) {
        const SRect32 frame = pane->CalcPortFrameRect();
        const SRect32 content = paneWindow->GetGlobalBounds();
        const SRect32 own = mWindow->GetGlobalBounds();
        const SRect32 structure = mWindow->GetStructureBounds();
        // The window's content ends 4 pixels above the pane, its title bar above that.
        const std::int32_t height = own.bottom - own.top;
        const std::int32_t titleBar = own.top - structure.top;
        const std::int32_t top = std::max(content.top + frame.top - 4 - height, titleBar);
        mWindow->DoSetPosition(SPoint32{content.left + frame.left, top});
    }
    mWindow->Show();
}

void CTextEditor::InitEditTextControl(LCommander* commander, LListener* listener, CDDItem* pane, LWindow* window,
                                      CTextBIG* text)
{
    mFieldWindow = window;
    const SRect32 frame = pane->CalcPortFrameRect();
    SPaneInfo info;
    info.paneID = kEditField;
    info.left = frame.left + 10;
    info.top = frame.top + 10;
    info.width = (frame.right - frame.left) + 8;
    info.height = (frame.bottom - frame.top) + 8;
    info.visible = true;
    info.enabled = true;
    SMLTEPaneInfo textInfo;
    textInfo.text = text->GetText();
    auto field = std::make_unique<CResizingMLTEPane>(info, commander, textInfo, kMaxTextLength, listener);
    CErr::CheckNull(field.get(), __PRETTY_FUNCTION__, "Construction of mEditField failed");
    mEditField = field.get();
    CErr::CheckNull(window, __PRETTY_FUNCTION__, "Construction of mEditField failed");
    window->AdoptSubPane(std::move(field));
    mEditField->AdoptAttachment(std::make_unique<CEscapeEndsEdit>(listener));
    mEditField->SetSelection(0, 0);
    ApplyTextStyle(text);
    LCommander::SwitchTarget(mEditField);
}

void CTextEditor::ApplyTextStyle(CTextBIG* text)
{
    const CWorksheet* worksheet = EData.edWorksheet.get();
    const double zoom = worksheet != nullptr ? worksheet->GetZoomFactor() : 1.0;
    STextStyle style;
    style.family = text->GetFontName();
    // As the 16.16 number the field once took, clamped to what it holds.
    style.size = std::clamp(text->GetTextSize() * zoom, 0.0, 65535.0);
    style.face = static_cast<std::uint8_t>(text->GetTextStyle() & 0x7F);
    mEditField->SetTextStyle(style);
    mEditField->AdjustFrameToText();
}

void CTextEditor::CloseEditor()
{
    if (mEditField != nullptr && mFieldWindow != nullptr) {
        mEditField->Hide();
        mFieldWindow->RemoveSubPane(mEditField);
    }
    mEditField = nullptr;
    mFieldWindow = nullptr;
    mFontMenuManager.reset();
    // Hidden before it goes, so that the keyboard (which it had since it was shown) goes back
    // to the worksheet window: menu keys work at once, without a click.
    if (mWindow != nullptr) {
        mWindow->Hide();
    }
    mWindow = nullptr;
}

void CTextEditor::ExecuteSelf(MessageT message, void* ioParam)
{
    SetExecuteHost(true);
    auto* click = static_cast<SWindowClickEvent*>(ioParam);
    if (message != msg_Event || mWindow == nullptr || click == nullptr || click->macEvent.what != mouseDown) {
        return;
    }
    if (click->window == mWindow) {
        mClickOutside = false;
        return;
    }
    if (click->window == mFieldWindow && mEditField != nullptr) {
        const SRect32 field = mEditField->CalcPortFrameRect();
        const SPoint32& at = click->wherePort;
        if (at.h >= field.left && at.h < field.right && at.v >= field.top && at.v < field.bottom) {
            return;
        }
    }
    mClickOutside = true;
    SetExecuteHost(false);
}
