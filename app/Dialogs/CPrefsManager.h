#pragma once

#include "platform/framework/LListener.h"
#include "platform/framework/LPane.h"

#include <map>
#include <memory>

class CPrefsSetting;

// The preferences dialog's bindings by pane id: it fills the controls of a panel when the
// panel is shown and takes a control's value back whenever the control reports a change.
class CPrefsManager : public LListener
{
public:
    CPrefsManager();
    ~CPrefsManager() override;

    // Keys the setting by its pane id; a second setting for a pane gives an internal-error
    // alert and is dropped (false).
    bool Register(std::unique_ptr<CPrefsSetting> setting);
    // ApplyValueToControl of every setting of the panel.
    void UpdateControlsInPanel(int panel);
    // A registered pane's message: its setting takes the control's value.
    void ListenToMessage(MessageT message, void* ioParam) override;

    CPrefsSetting* Find(PaneIDT paneID) const;

private:
    std::map<PaneIDT, std::unique_ptr<CPrefsSetting>> mSettings;
};
