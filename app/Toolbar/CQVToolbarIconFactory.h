#pragma once

#include "platform/framework/CDrawImage.h"
#include "ui/toolkit/toolbar/CToolbarIconFactory.h"

#include <array>
#include <cstdint>
#include <optional>

template <class T> class TNeverDestroyed;

// The toolbar's icons by button row, read from the bundle's "Icons" folder on first use
// (the PNG named as the row's icon file) and kept for the rest of the run. The toolbar
// buttons plot them through ToolbarIconFactory once Install has run.
class CQVToolbarIconFactory : public IToolbarIconFactory
{
public:
    static CQVToolbarIconFactory& Instance();
    static void Install();

    // The row's icon, or null: a row outside the table or an icon that cannot be read is
    // reported once, with the internal-error alert, and stays missing.
    const CDrawImage* GetIconFamily(std::int32_t row);

    // Into the box of the port, dimmed for a control that cannot be used,
    // over a soft shadow when asked. A row outside the table ends the program.
    void PlotIcon(std::int16_t iconIndex, const SRect32& box, bool dimmed, bool shadow, IDrawPort& port) override;

    // Forgets every icon read (tests change the bundle).
    void Reset();

private:
    friend class TNeverDestroyed<CQVToolbarIconFactory>;
    CQVToolbarIconFactory() = default;

    // Per row: not tried yet, or the image (null when it could not be read).
    std::array<std::optional<CDrawImage>, 40> mIcons;
};
