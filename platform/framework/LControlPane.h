#pragma once

#include "platform/framework/IControlImp.h"
#include "platform/framework/LControl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A standard control of the window system: the state lives here (value, range, title in
// Mac Roman), the look and the feel in its implementation (IControlImp), made by the
// factory service from the implementation id. Each standard control class is built from
// the pane's settings and a settings struct of its own, which names the implementation id
// ('ipus' for a push button, ...), so a layout may pick another.
class LControlPane : public LControl
{
public:
    LControlPane(const SPaneInfo& paneInfo, const SControlInfo& controlInfo, FourCharCode impID,
                 const std::string& macRomanTitle = std::string(), std::int16_t textTraitsID = 0);
    ~LControlPane() override;

    IControlImp& GetControlImp() const { return *mImp; }
    FourCharCode GetImpID() const { return mImpID; }

    // The title (or text), Mac Roman.
    std::string GetDescriptor() const override { return mDescriptor; }
    void SetDescriptor(const std::string& macRomanText) override;
    std::int16_t GetTextTraitsID() const { return mTextTraitsID; }
    void SetTextTraitsID(std::int16_t textTraitsID) { mTextTraitsID = textTraitsID; }

    void SetMinValue(std::int32_t minValue) override;
    void SetMaxValue(std::int32_t maxValue) override;

    // The implementation's settings without fields here (IControlImp::SetDataTag); false
    // when the implementation does not know the tag.
    bool SetDataTag(std::int16_t partCode, FourCharCode tag, const std::vector<std::uint8_t>& data);
    bool GetDataTag(std::int16_t partCode, FourCharCode tag, std::vector<std::uint8_t>& outData) const;

    void SimulateHotSpotClick(std::int16_t hotSpot) override;

    // --- Reports of the implementation: what the user did in the widget. Each is an entry
    // point of the window system, run by the implementation under UEntryGuard.

    // A click the widget tracked ended inside the hot spot.
    void ImpClicked(std::int16_t hotSpot);
    // The user chose a value in the widget (a menu item, a tab, a scroll bar position).
    void ImpValueChosen(std::int32_t value);
    // The user edited the text in the widget (pasted, cut, typed through the widget).
    void ImpTextEdited(const std::string& macRomanText);

    // Sets the text without telling the implementation (the implementation's own edits).
    void StoreDescriptor(const std::string& macRomanText) { mDescriptor = macRomanText; }

protected:
    // The text was changed by the user (typed, pasted); default: nothing.
    virtual void UserChangedText() {}

    void DrawSelf() override;
    void ClickSelf(const SMouseDownEvent& mouseDown) override;
    void HotSpotAction(std::int16_t hotSpot, bool currInside, bool prevInside) override;
    void DoneTracking(std::int16_t hotSpot, bool goodClick) override;
    void ValueChanged() override;
    void ShowSelf() override;
    void HideSelf() override;
    void EnableSelf() override;
    void DisableSelf() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;
    void SuperViewChanged() override;

public:
    void MoveBy(std::int32_t dh, std::int32_t dv, bool refresh) override;
    void ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh) override;
    void AdaptToSuperFrameSize(std::int32_t dWidth, std::int32_t dHeight, bool refresh) override;
    void AdaptToSuperScroll(std::int32_t dh, std::int32_t dv) override;

private:
    FourCharCode mImpID;
    std::string mDescriptor;
    std::int16_t mTextTraitsID;
    std::unique_ptr<IControlImp> mImp;
};

// Implementation ids of the standard controls.
inline constexpr FourCharCode imp_PushButton = MakeFourCharCode("ipus");
inline constexpr FourCharCode imp_CheckBox = MakeFourCharCode("icbx");
inline constexpr FourCharCode imp_RadioButton = MakeFourCharCode("irad");
inline constexpr FourCharCode imp_EditText = MakeFourCharCode("ietx");
inline constexpr FourCharCode imp_StaticText = MakeFourCharCode("istx");
inline constexpr FourCharCode imp_PopupButton = MakeFourCharCode("ipop");
inline constexpr FourCharCode imp_PopupGroupBox = MakeFourCharCode("ipgb");
inline constexpr FourCharCode imp_TextGroupBox = MakeFourCharCode("itgb");
inline constexpr FourCharCode imp_CheckBoxGroupBox = MakeFourCharCode("icbg");
inline constexpr FourCharCode imp_ScrollBar = MakeFourCharCode("isba");
inline constexpr FourCharCode imp_Tabs = MakeFourCharCode("itab");
inline constexpr FourCharCode imp_ProgressBar = MakeFourCharCode("ipbr");
inline constexpr FourCharCode imp_BevelButton = MakeFourCharCode("ibbt");
inline constexpr FourCharCode imp_SeparatorLine = MakeFourCharCode("isep");
inline constexpr FourCharCode imp_LittleArrows = MakeFourCharCode("ilar");
inline constexpr FourCharCode imp_ChasingArrows = MakeFourCharCode("icar");
inline constexpr FourCharCode imp_DisclosureTriangle = MakeFourCharCode("idtr");
inline constexpr FourCharCode imp_IconControl = MakeFourCharCode("iicl");
inline constexpr FourCharCode imp_ImageWell = MakeFourCharCode("iiwl");
inline constexpr FourCharCode imp_Placard = MakeFourCharCode("iplc");
inline constexpr FourCharCode imp_WindowHeader = MakeFourCharCode("iwnh");
inline constexpr FourCharCode imp_MultiLineText = MakeFourCharCode("imlt");
// A round push button showing an arrow: left when the title starts with "<", else right.
inline constexpr FourCharCode imp_RoundArrow = MakeFourCharCode("iRAw");

// Data tags of the implementations.
inline constexpr FourCharCode tag_Truncation = MakeFourCharCode("trun");  // 2 bytes: truncation code
inline constexpr FourCharCode tag_MultiLine = MakeFourCharCode("stim");   // 1 byte: multi-line text
inline constexpr FourCharCode tag_ControlSize = MakeFourCharCode("size"); // 2 bytes: control size
inline constexpr FourCharCode tag_BevelKind = MakeFourCharCode("bebk");   // 2 bytes: bevel button kind
// A text field's font: the face bits (1 byte), the size in hundredths of a point (4 bytes,
// big-endian), then the family's name (Mac Roman).
inline constexpr FourCharCode tag_TextStyle = MakeFourCharCode("tsty");
inline constexpr std::int16_t kBevelKindRounded = 15;
inline constexpr std::int16_t kControlEntireControl = 0;
