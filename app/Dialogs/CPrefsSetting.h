#pragma once

#include "platform/framework/LPane.h"

#include <cstdint>
#include <vector>

class CInputVerifierNumericLimits;
class LView;

// Binds one control of the preferences dialog to one field of the preferences being
// edited: the value goes into the control when its panel is shown, and comes back each time
// the control reports a change.
class CPrefsSetting
{
public:
    CPrefsSetting(LView* view, PaneIDT paneID, int panel);
    virtual ~CPrefsSetting();
    CPrefsSetting(const CPrefsSetting&) = delete;
    CPrefsSetting& operator=(const CPrefsSetting&) = delete;

    virtual void ApplyValueToControl() = 0;
    virtual void FetchValueFromControl() = 0;

    PaneIDT GetPaneID() const { return mPaneID; }
    int GetPanel() const { return mPanel; }

protected:
    // The control's pane; a missing one ends the program.
    LPane* FindPane(const char* function) const;

    LView* mView;
    PaneIDT mPaneID;
    int mPanel;
};

// A flag and a check box.
class CPrefsBoolSetting : public CPrefsSetting
{
public:
    CPrefsBoolSetting(LView* view, PaneIDT paneID, int panel, bool* value);
    void ApplyValueToControl() override;
    void FetchValueFromControl() override;

private:
    bool* mValue;
};

// A number that is a pop-up's item number (1 the first item).
class CPrefsMultiValueSetting : public CPrefsSetting
{
public:
    CPrefsMultiValueSetting(LView* view, PaneIDT paneID, int panel, int* value);
    void ApplyValueToControl() override;
    void FetchValueFromControl() override;

private:
    int* mValue;
};

// A value that a pop-up's items stand for: item i means table[i - 1]. A value not in the
// table leaves the pop-up as it is.
class CPrefsMappedMultiValSetting : public CPrefsSetting
{
public:
    CPrefsMappedMultiValSetting(LView* view, PaneIDT paneID, int panel, int* value, std::vector<int> table);
    CPrefsMappedMultiValSetting(LView* view, PaneIDT paneID, int panel, char* value, std::vector<int> table);
    void ApplyValueToControl() override;
    void FetchValueFromControl() override;

private:
    int* mIntValue = nullptr;
    char* mCharValue = nullptr;
    std::vector<int> mTable;
};

// A whole number in an edit field, kept within its limits by a verifier when the minimum is
// 0 or more and the maximum 1 or more.
class CPrefsIntSetting : public CPrefsSetting
{
public:
    CPrefsIntSetting(LView* view, PaneIDT paneID, int panel, int* value, int minimum, int maximum);
    ~CPrefsIntSetting() override;
    void ApplyValueToControl() override;
    void FetchValueFromControl() override;

private:
    int* mValue;
    // Owned by the field.
    CInputVerifierNumericLimits* mVerifier = nullptr;
};
