#pragma once

#include "platform/framework/LView.h"
#include "platform/framework/ResourceFile.h"
#include "ui/toolkit/printing/UPanels.h"

// A view whose contents print at the same place on every page: unlike a plain view it never
// scrolls to the panel being printed.
class CMultiPrintView : public LView, public LPanelPrinting
{
public:
    static constexpr ClassIDT kClassID = MakeFourCharCode("MPVw");

    CMultiPrintView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    ~CMultiPrintView() override;

    bool ScrollsToPanels() const override { return false; }
    // A drawing that throws gives a beep; the other pages go on.
    void Draw(const SRect32* updatePortRect) override;
};
