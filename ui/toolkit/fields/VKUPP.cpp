/*
 * Finds a pane in a view by its id, checks its class and then reads or changes it through one or
 * two calls. The Fetch helpers do the lookup and hand failures to CErr::CheckNull, so the callers
 * use the returned pointer without testing it. Implementation settings go through FetchForSetting
 * instead, which reports a minor error and returns null, so those callers must test. Setters with
 * a quiet flag choose between telling listeners and staying silent, mostly in the shared SetValue
 * helper. No state is kept between calls.
 */
#include "ui/toolkit/fields/VKUPP.h"

#include "foundation/CErr/CErr.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LPopupGroupBox.h"
#include "platform/framework/LStaticText.h"
#include "platform/framework/LView.h"
#include "platform/qt/CQtControlImp.h"
#include "platform/system/MacRoman.h"
#include "ui/toolkit/fields/CDoubleEditText.h"

#include <QWidget>

#include <algorithm>
#include <cstdarg>

namespace
{
// What popup texts are compared on and what a help tag shows: a Pascal string's length.
constexpr std::size_t kMaxPascalText = 255;

// Counts bytes, which are characters for Mac Roman text; a text within the limit comes back
// unchanged.
std::string Cut(std::string text, std::size_t maxLength)
{
    if (text.size() > maxLength) {
        text.resize(maxLength);
    }
    return text;
}

// Must run before the view is used to look for a pane, since that call goes through the pointer.
void CheckView(const LView* view, const char* function)
{
    CErr::CheckNull(view, function, "NULL-Pointer to view");
}

// The pane of the id as the class, checked: a missing pane or one of another class ends the
// program with the message, formatted with the id.
template <class Pane> Pane* Fetch(LView* view, PaneIDT paneID, const char* function, const char* message)
{
    CheckView(view, function);
    // The cast gives null both for a missing pane and for one of another class, so the single
    // check below covers both.
    Pane* pane = dynamic_cast<Pane*>(view->FindPaneByID(paneID));
    // The message must hold exactly one "%d"; it is formatted on each call, even when the pane was
    // found.
    CErr::CheckNull(pane, function, VKUStr::Format(message, int(paneID)).c_str());
    return pane;
}

LPane* FetchPane(LView* view, PaneIDT paneID, const char* function)
{
    return Fetch<LPane>(view, paneID, function, "Can't get pane with ID '%d'");
}

LControl* FetchControl(LView* view, PaneIDT paneID, const char* function)
{
    return Fetch<LControl>(view, paneID, function, "Can't get LControl with ID '%d'");
}

CDoubleEditText* FetchDoubleField(LView* view, PaneIDT paneID, const char* function)
{
    // Looked up in two steps so that the report tells a pane that is no LControl from a control of
    // the wrong kind.
    LControl* control = FetchControl(view, paneID, function);
    auto* field = dynamic_cast<CDoubleEditText*>(control);
    CErr::CheckNull(field, function, "Not a CDoubleEditText control");
    return field;
}

// A pop-up button, or the pop-up of a pop-up group box.
LPopupButton* PopupOf(LPane* pane)
{
    if (auto* popup = dynamic_cast<LPopupButton*>(pane)) {
        return popup;
    }
    if (auto* box = dynamic_cast<LPopupGroupBox*>(pane)) {
        return &box->GetPopup();
    }
    // Null is left to the caller to judge: SetPopupItem goes on to other kinds of pane, while
    // GetPopupItemText treats it as an error.
    return nullptr;
}

// The control pane for the implementation settings, or a minor error and null.
template <class Pane> Pane* FetchForSetting(LView* view, PaneIDT paneID, const char* function, const char* message)
{
    // A null view counts as a missing pane here and gives the same minor error, unlike in Fetch.
    Pane* pane = view != nullptr ? dynamic_cast<Pane*>(view->FindPaneByID(paneID)) : nullptr;
    if (pane == nullptr) {
        CErr::MinorError(-1, function, message);
    }
    return pane;
}

void SetValue(LControl& control, std::int32_t value, bool quiet)
{
    if (quiet) {
        control.SetValueQuietly(value);
    } else {
        control.SetValue(value);
    }
}

std::int32_t SelectByIndex(LPopupButton& popup, std::int32_t value, const std::int32_t* values, std::int32_t count,
                           bool quiet)
{
    // Without an array there is nothing to match; a count of 0 or less ends the same way, because
    // the loop below does not run.
    if (values == nullptr) {
        return -1;
    }
    // Searches from the end, so the last of several equal elements wins: value 5 in {5, 7, 5}
    // gives index 2 and makes item 3 current.
    for (std::int32_t index = count - 1; index >= 0; --index) {
        if (values[index] == value) {
            SetValue(popup, index + 1, quiet);
            return index;
        }
    }
    return -1;
}

} // namespace

void VKUPP::SetPaneDesc(LView* view, PaneIDT paneID, const char* format, ...)
{
    // FetchPane checks the view as well; doing it here reports a null view ahead of a null format.
    CheckView(view, __PRETTY_FUNCTION__);
    CErr::CheckNull(format, __PRETTY_FUNCTION__, "Pointer 'format' is invalid");
    LPane* pane = FetchPane(view, paneID, __PRETTY_FUNCTION__);
    va_list args;
    va_start(args, format);
    // The arguments are used up before the pane is touched, and the result is handed on as
    // finished text, so a percent sign in it has no further effect.
    std::string text = UDisplayFormat::FormatV(format, args);
    va_end(args);
    pane->SetDescriptor(text);
}

void VKUPP::SetPaneDescFromStrList(LView* view, PaneIDT paneID, STextKey format, ...)
{
    LPane* pane = FetchPane(view, paneID, __PRETTY_FUNCTION__);
    va_list args;
    va_start(args, format);
    // The temporary string from the list lives until the end of this statement, long enough for
    // its c_str() to serve as the format.
    std::string text = UDisplayFormat::FormatV(VKUStr::GetCStrFromIndString(format).c_str(), args);
    va_end(args);
    pane->SetDescriptor(text);
}

void VKUPP::SetPaneDescInt(LView* view, PaneIDT paneID, std::int32_t value)
{
    FetchPane(view, paneID, __PRETTY_FUNCTION__)->SetDescriptor(std::to_string(value));
}

void VKUPP::SetPaneCFDesc(LView* view, PaneIDT paneID, tTextEncoding encoding, const char* format, ...)
{
    CheckView(view, __PRETTY_FUNCTION__);
    CErr::CheckNull(format, __PRETTY_FUNCTION__, "Pointer 'format' is invalid");
    LPane* pane = FetchPane(view, paneID, __PRETTY_FUNCTION__);
    va_list args;
    va_start(args, format);
    std::string text = UDisplayFormat::FormatV(format, args);
    va_end(args);
    // Conversion comes after formatting, so for UTF-8 both the format and its string arguments
    // must be UTF-8. With another encoding value the text passes through unchanged.
    pane->SetDescriptor(encoding == kTextEncodingUTF8 ? MacRoman::FromUtf8(text) : text);
    pane->Refresh();
}

std::string VKUPP::GetPaneDesc(LView* view, PaneIDT paneID)
{
    return FetchPane(view, paneID, __PRETTY_FUNCTION__)->GetDescriptor();
}

void VKUPP::SetLStaticTextValue(LView* view, PaneIDT paneID, const std::string& text)
{
    Fetch<LStaticText>(view, paneID, __PRETTY_FUNCTION__, "Can't get LStaticText with ID '%d'")->SetText(text);
}

void VKUPP::SetLEditTextValue(LView* view, PaneIDT paneID, const std::string& text)
{
    Fetch<LEditText>(view, paneID, __PRETTY_FUNCTION__, "Can't get LEditText with ID '%d'")->SetText(text);
}

std::string VKUPP::GetLEditTextValue(LView* view, PaneIDT paneID)
{
    return Fetch<LEditText>(view, paneID, __PRETTY_FUNCTION__, "Can't get LEditText with ID '%d'")->GetText();
}

void VKUPP::GetLEditTextValue(LView* view, PaneIDT paneID, char* buffer, std::size_t size)
{
    // Fetched before the buffer is looked at, so a wrong pane id is reported even when the buffer
    // is null or has size 0.
    std::string text = GetLEditTextValue(view, paneID);
    if (buffer != nullptr && size > 0) {
        VKUStr::strncpy(buffer, text.c_str(), size);
    }
}

std::int32_t VKUPP::GetCtrlValue(LView* view, PaneIDT paneID)
{
    // Reading works for any LPane, whereas SetCtrlValue needs an LControl, the class that offers
    // the quiet setter.
    return FetchPane(view, paneID, __PRETTY_FUNCTION__)->GetValue();
}

void VKUPP::SetCtrlValue(LView* view, PaneIDT paneID, std::int32_t value, bool quiet)
{
    SetValue(*FetchControl(view, paneID, __PRETTY_FUNCTION__), value, quiet);
}

void VKUPP::SetCtrlMaxValue(LView* view, PaneIDT paneID, std::int32_t maxValue)
{
    FetchControl(view, paneID, __PRETTY_FUNCTION__)->SetMaxValue(maxValue);
}

double VKUPP::GetCtrlDoubleValue(LView* view, PaneIDT paneID)
{
    return FetchDoubleField(view, paneID, __PRETTY_FUNCTION__)->GetDoubleValue();
}

void VKUPP::SetCtrlDoubleValue(LView* view, PaneIDT paneID, double value, bool quiet)
{
    CDoubleEditText* field = FetchDoubleField(view, paneID, __PRETTY_FUNCTION__);
    if (quiet) {
        // The guard must be a named local: it silences the field until the end of this block,
        // which covers the setter call below.
        StQuietBroadcaster silence(*field);
        field->SetDoubleValue(value);
    } else {
        field->SetDoubleValue(value);
    }
}

std::int32_t VKUPP::GetPopupItem(LView* view, PaneIDT paneID)
{
    return FetchPane(view, paneID, __PRETTY_FUNCTION__)->GetValue();
}

void VKUPP::SetPopupItem(LView* view, PaneIDT paneID, std::int32_t item, bool quiet)
{
    LPane* pane = FetchPane(view, paneID, __PRETTY_FUNCTION__);
    // The order of the tests matters: a pop-up group box has to be resolved to its inner pop-up
    // before the pane is tried as a control of its own.
    if (LPopupButton* popup = PopupOf(pane)) {
        SetValue(*popup, item, quiet);
    } else if (auto* control = dynamic_cast<LControl*>(pane)) {
        SetValue(*control, item, quiet);
    } else {
        // A pane that is neither a pop-up nor a control takes the value directly, and the quiet
        // flag has no effect on it.
        pane->SetValue(item);
    }
}

std::string VKUPP::GetPopupItemText(LView* view, PaneIDT paneID)
{
    LPopupButton* popup = PopupOf(FetchPane(view, paneID, __PRETTY_FUNCTION__));
    // A missing pane has already been reported by FetchPane; this check catches a pane that exists
    // but holds no pop-up.
    CErr::CheckNull(popup, __PRETTY_FUNCTION__, VKUStr::Format("Can't get popup with ID '%d'", int(paneID)).c_str());
    return popup->GetCurrentMenuItemText();
}

std::int32_t VKUPP::SelectPopupItemByIdxInArray(LView* view, PaneIDT paneID, std::int32_t value,
                                                const std::int32_t* values, std::int32_t count, bool quiet)
{
    // Accepts only the button class itself; a pop-up group box fails this check and needs
    // SelectPopupGroupBoxItemByIdxInArray.
    auto* popup = Fetch<LPopupButton>(view, paneID, __PRETTY_FUNCTION__, "Can't get popup with ID '%d'");
    return SelectByIndex(*popup, value, values, count, quiet);
}

std::int32_t VKUPP::SelectPopupGroupBoxItemByIdxInArray(LView* view, PaneIDT paneID, std::int32_t value,
                                                        const std::int32_t* values, std::int32_t count, bool quiet)
{
    auto* box = Fetch<LPopupGroupBox>(view, paneID, __PRETTY_FUNCTION__, "Can't get PopupGroupBox with ID '%d'");
    // Only the lookup differs from the button version; the inner pop-up goes through the same
    // search, with the same last-match rule.
    return SelectByIndex(box->GetPopup(), value, values, count, quiet);
}

std::int32_t VKUPP::SelectPopupItemByText(LView* view, PaneIDT paneID, const char* text, bool quiet)
{
    CheckView(view, __PRETTY_FUNCTION__);
    CErr::CheckNull(text, __PRETTY_FUNCTION__, "Itemtext is invalid");
    auto* popup = Fetch<LPopupButton>(view, paneID, __PRETTY_FUNCTION__, "Can't get popup with ID '%d'");
    // Both sides are cut alike, so a text of 300 characters still matches an item that has the
    // same first 255.
    std::string wanted = Cut(text, kMaxPascalText);
    // The maximum value serves as the number of items. Counting up makes the first equal item win,
    // the opposite of SelectByIndex.
    for (std::int32_t item = 1; item <= popup->GetMaxValue(); ++item) {
        if (Cut(popup->GetMenuItemText(item), kMaxPascalText) == wanted) {
            SetValue(*popup, item, quiet);
            return item;
        }
    }
    return -1;
}

void VKUPP::EnablePane(LView* view, PaneIDT paneID)
{
    FetchPane(view, paneID, __PRETTY_FUNCTION__)->Enable();
}

void VKUPP::DisablePane(LView* view, PaneIDT paneID)
{
    FetchPane(view, paneID, __PRETTY_FUNCTION__)->Disable();
}

void VKUPP::EnablePaneIf(LView* view, PaneIDT paneID, bool enable)
{
    LPane* pane = FetchPane(view, paneID, __PRETTY_FUNCTION__);
    enable ? pane->Enable() : pane->Disable();
}

void VKUPP::ShowPane(LView* view, PaneIDT paneID)
{
    FetchPane(view, paneID, __PRETTY_FUNCTION__)->Show();
}

void VKUPP::HidePane(LView* view, PaneIDT paneID)
{
    LPane* pane = FetchPane(view, paneID, __PRETTY_FUNCTION__);
    pane->Hide();
    pane->Refresh();
}

void VKUPP::SetStaticTextTruncTag(LView* view, PaneIDT paneID, std::int16_t truncation)
{
    auto* text = FetchForSetting<LStaticText>(view, paneID, __PRETTY_FUNCTION__, "Not a LStaticText control");
    if (text == nullptr) {
        return;
    }
    // Two bytes, high byte first: 0x4000 is sent as 40 00. The unsigned cast makes the shift work
    // on the plain 16 bits, so a negative value such as -1 gives FF FF.
    text->SetDataTag(kControlEntireControl, tag_Truncation,
                     {std::uint8_t(std::uint16_t(truncation) >> 8), std::uint8_t(truncation & 0xFF)});
    // Multi-line is switched off along with it, since the truncation is meant for text on a single
    // line.
    text->SetDataTag(kControlEntireControl, tag_MultiLine, {0});
}

void VKUPP::SetControlSize(LView* view, PaneIDT paneID, std::int16_t controlSize)
{
    auto* control = FetchForSetting<LControlPane>(view, paneID, __PRETTY_FUNCTION__, "Not a LControlPane instance");
    if (control == nullptr) {
        return;
    }
    // The same two-byte form, high byte first, as for the truncation tag.
    control->SetDataTag(kControlEntireControl, tag_ControlSize,
                        {std::uint8_t(std::uint16_t(controlSize) >> 8), std::uint8_t(controlSize & 0xFF)});
}

void VKUPP::SetIconRef(LView* view, PaneIDT paneID, const std::filesystem::path& iconFile)
{
    auto* control = FetchForSetting<LControlPane>(view, paneID, __PRETTY_FUNCTION__, "Not a LControlPane instance");
    if (control == nullptr) {
        return;
    }
    // Our icons are PNG files under the names the old icon files had.
    std::filesystem::path file = iconFile;
    // An ".icns" file that exists is used as it is; otherwise "a.icns" becomes "a.png" in the same
    // folder. The comparison is case-sensitive, so ".ICNS" is not replaced, and whether the ".png"
    // exists is not tested here.
    if (file.extension() == ".icns" && !std::filesystem::exists(file)) {
        file.replace_extension(".png");
    }
    control->GetControlImp().ShowIconFile(file);
}

void VKUPP::AddListenerToPane(LView* view, PaneIDT paneID, LListener* listener)
{
    // Nothing is reported here: a null view, a missing pane, one that does not broadcast and a
    // null listener all end without effect.
    auto* broadcaster = view != nullptr ? dynamic_cast<LBroadcaster*>(view->FindPaneByID(paneID)) : nullptr;
    if (broadcaster != nullptr && listener != nullptr) {
        broadcaster->AddListener(listener);
    }
}

void VKUPP::AddHMHelpTagToControl(LView* view, PaneIDT paneID, const char* text)
{
    LPane* pane = FetchPane(view, paneID, __PRETTY_FUNCTION__);
    auto* control = dynamic_cast<LControlPane*>(pane);
    CErr::CheckNull(control, __PRETTY_FUNCTION__, "Could't fetch control as a 'LControlPane *'");
    // A pane of the wrong class is an error above, but an implementation that is not a Qt one, or
    // has no widget yet, just gets no tag.
    auto* imp = dynamic_cast<CQtControlImp*>(&control->GetControlImp());
    if (imp == nullptr || imp->GetWidget() == nullptr) {
        return;
    }
    // Cut before the conversion, so the limit counts Mac Roman characters and no UTF-8 sequence is
    // split. A null text becomes an empty one, which leaves the widget without a tool tip.
    std::string tag = Cut(text != nullptr ? text : "", kMaxPascalText);
    imp->GetWidget()->setToolTip(QString::fromStdString(MacRoman::ToUtf8(tag)));
}
