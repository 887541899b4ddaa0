#pragma once

#include "app/QuorvelCommands.h"
#include "foundation/VKUStr/STextKey.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <memory>

class CDDItem;
class CFontMenuManager;
class CResizingMLTEPane;
class CTextBIG;
class LCommander;
class LListener;
class LWindow;

// Edits a text element in place: its pane is hidden, a text field with its text takes its
// place on the canvas and a small window above it offers style, font and size. Every change
// goes into the text component at once; when the edit ends the change becomes one undoable
// action (or, for a text element being created, is simply kept).
//
// It is also an attachment of the application: while an edit runs it watches the clicks in
// every window, and a click outside the field and the window ends the edit.
class CTextEditor : public LAttachment
{
public:
    static constexpr std::int32_t kWindowID = kTextEditorWindow;
    static constexpr PaneIDT kPlain = 15006;
    static constexpr PaneIDT kBold = 15007;
    static constexpr PaneIDT kItalic = 15008;
    static constexpr PaneIDT kUnderline = 15009;
    static constexpr PaneIDT kTEFontPop = 15010;
    static constexpr PaneIDT kSizePopup = 15011;
    static constexpr PaneIDT kMakeDefaultFont = 15012;
    static constexpr PaneIDT kEditField = 15002;
    static constexpr std::int32_t kMaxTextLength = 4096;
    // String list 300.
    static constexpr int kEditingStatus = 109;

    static CTextEditor& Instance();

    // The text sizes of the size pop-up's items 1 to 18.
    static std::int32_t SizeOfItem(std::int32_t item);

    // Runs the edit until it ends (a click outside, Done, or the window closed).
    void EditTextInPlace(LCommander* application, LWindow* worksheetWindow, CDDItem* pane, bool newElement);

    void PrepareDialog(CTextBIG* text);
    void PositionTextControlWindow(CDDItem* pane);
    void InitEditTextControl(LCommander* commander, LListener* listener, CDDItem* pane, LWindow* window,
                             CTextBIG* text);
    void ApplyTextStyle(CTextBIG* text);
    void CloseEditor();

    // While an edit runs, else null.
    LWindow* GetWindow() const { return mWindow; }
    CResizingMLTEPane* GetEditField() const { return mEditField; }

protected:
    // msg_Event: the clicks of every window while an edit runs.
    void ExecuteSelf(MessageT message, void* ioParam) override;

private:
    CTextEditor();
    ~CTextEditor() override;
    template <class T> friend class TNeverDestroyed;

    // The message's change of the component; false for a message that changes nothing.
    bool TakeMessage(MessageT message, CTextBIG* text);
    bool EndIfInside(CDDItem* pane);

    // Owned by the worksheet window while it shows it; removed and deleted when the edit ends.
    CResizingMLTEPane* mEditField = nullptr;
    LWindow* mFieldWindow = nullptr;
    LWindow* mWindow = nullptr;
    bool mClickOutside = false;
    std::unique_ptr<CFontMenuManager> mFontMenuManager;
};
