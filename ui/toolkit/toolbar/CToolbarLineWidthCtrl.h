#pragma once

#include "ui/toolkit/toolbar/CToolbarColorCtrl.h"

#include <vector>

// The toolbar's line-width button: shows a bar of the current width; a held press opens
// the line-width pop-up, whose chosen width the owner reads after the value message. A
// plain click acts as the colour button's.
class CToolbarLineWidthCtrl : public CToolbarColorCtrl
{
public:
    CToolbarLineWidthCtrl(const SPaneInfo& paneInfo, MessageT valueMessage, std::int32_t iconSizeCode,
                          std::int16_t stringListID, std::int16_t itemNumber);

    std::int32_t GetCurrentWidth() const { return mCurrentWidth; }
    void SetCurrentWidth(std::int32_t width);
    const std::vector<std::int32_t>& GetWidths() const { return mWidths; }
    // The item of the current width, searched from the end of the list; the first when the
    // width is not in it.
    std::int32_t CurrentItem() const;

protected:
    void DrawSelf() override;
    void OpenHoldPopup() override;

private:
    std::vector<std::int32_t> mWidths{1, 2, 3, 4, 6, 8, 10};
    std::int32_t mCurrentWidth = 1;
};
