#pragma once

#include "platform/framework/CDrawImage.h"
#include "ui/toolkit/toolbar/CToolbarIconFactory.h"

#include <cstdint>
#include <map>

template <class T> class TNeverDestroyed;

// The toolbar's icons by button pane, read from the bundle's "Icons" folder on first use
// (the PNG named as the button's icon file) and kept for the rest of the run. The toolbar
// buttons plot them through ToolbarIconFactory once Install has run.
class CQVToolbarIconFactory : public IToolbarIconFactory
{
public:
    static CQVToolbarIconFactory& Instance();
    static void Install();

    // The icon of the button of the pane, or null: a pane that is no button or an icon that
    // cannot be read is reported once, with the internal-error alert, and stays missing.
    const CDrawImage* GetIconFamily(std::int32_t pane);

    // The icon of the button whose pane is iconIndex into the box of the port, dimmed for a
    // control that cannot be used, over a soft shadow when asked. A pane that is no button
    // ends the program.
    void PlotIcon(std::int16_t iconIndex, const SRect32& box, bool dimmed, bool shadow, IDrawPort& port) override;

    // Forgets every icon read (tests change the bundle).
    void Reset();

private:
    friend class TNeverDestroyed<CQVToolbarIconFactory>;
    CQVToolbarIconFactory() = default;

    // Per pane tried: the image (null when it could not be read).
    std::map<std::int32_t, CDrawImage> mIcons;
};
