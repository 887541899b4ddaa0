#pragma once

// Stand-ins for the layout planner's own layout classes (the canvas, its overlay, the rulers,
// the height profile, the element list of the part-list and stock dialogs, the layer
// palette's list and the preferences' snap-region preview), for tests that read the
// bundle's layout file without linking the canvas: the same class ids, kinds and
// attributes, made as plain views and panes.
#include "platform/framework/LPane.h"
#include "platform/framework/LView.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"

#include <memory>

// The planner's own dialog panes alone, for tests that register the canvas's classes
// themselves: the snap-region preview of the preferences, the 3D view's pane and the
// output-size picture of the print-settings and image-export dialog.
inline void RegisterPlannerDialogStandIns()
{
    const auto pane = [](const SResourceObject& o, const SCreateContext&) {
        return std::make_unique<LPane>(o.paneInfo);
    };
    URegistrar::RegisterPaneClass(MakeFourCharCode("SnRg"), {}, pane);
    URegistrar::RegisterPaneClass(MakeFourCharCode("VkGl"), {}, pane);
    URegistrar::RegisterPaneClass(MakeFourCharCode("PSzP"), {}, pane);
    // The printout's layout: the printout, its print view and its footline.
    const auto view = [](const SResourceObject& o, const SCreateContext&) {
        return std::make_unique<LView>(o.paneInfo, UReanimator::ViewInfoOf(o));
    };
    URegistrar::RegisterViewClass(MakeFourCharCode("QVpo"), {}, view);
    URegistrar::RegisterViewClass(MakeFourCharCode("BFPv"), {}, view);
    URegistrar::RegisterPaneClass(MakeFourCharCode("hrJC"),
                                  {{"text", EAttributeType::Text}, {"traits", EAttributeType::TextTraitsRef}}, pane);
}

inline void RegisterPlannerClassStandIns()
{
    using O = const SResourceObject&;
    using C = const SCreateContext&;
    URegistrar::RegisterViewClass(MakeFourCharCode("BgVw"), {}, [](O o, C) {
        return std::make_unique<LView>(o.paneInfo, UReanimator::ViewInfoOf(o));
    });
    const auto pane = [](O o, C) { return std::make_unique<LPane>(o.paneInfo); };
    URegistrar::RegisterPaneClass(MakeFourCharCode("Ovly"), {}, pane);
    // The element preview of the information dialog.
    URegistrar::RegisterPaneClass(MakeFourCharCode("CigP"), {}, pane);
    URegistrar::RegisterPaneClass(MakeFourCharCode("HiPr"), {}, pane);
    URegistrar::RegisterPaneClass(MakeFourCharCode("RlrP"),
                                  {{"linkedView", EAttributeType::PaneRef},
                                   {"orientation", EAttributeType::Integer, 0, 1},
                                   {"cornerSize", EAttributeType::Integer, 0, 32767},
                                   {"corner", EAttributeType::Boolean}},
                                  pane);
    URegistrar::RegisterPaneClass(MakeFourCharCode("CigB"), {{"message"}}, pane);
    URegistrar::RegisterPaneClass(MakeFourCharCode("LyLs"), {}, pane);
    RegisterPlannerDialogStandIns();
}
