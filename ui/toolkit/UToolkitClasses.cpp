/*
 * Registers the toolkit's windows, controls, panes and balloon attachment with URegistrar, so that
 * objects in a layout file can be turned into C++ objects. Each registration pairs a class id with
 * its attribute definitions and a creator that reads those attributes from the SResourceObject.
 * Some classes register themselves through their own RegisterClass; the rest are registered by the
 * helpers here.
 */
#include "ui/toolkit/UToolkitClasses.h"

#include "platform/framework/ResourceFile.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "ui/toolkit/controls/CColorChooserControl.h"
#include "ui/toolkit/controls/CColorPaletteControl.h"
#include "ui/toolkit/controls/CIcnsBevelButton.h"
#include "ui/toolkit/controls/CRoundArrowControl.h"
#include "ui/toolkit/controls/CSmartURLCtrl.h"
#include "ui/toolkit/controls/CSysIconPane.h"
#include "ui/toolkit/dialogs/CAboutDialogWindow.h"
#include "ui/toolkit/dialogs/CAboutPane.h"
#include "ui/toolkit/dialogs/VKMsgWindow.h"
#include "ui/toolkit/fields/CDoubleEditText.h"
#include "ui/toolkit/help/ABalloon.h"
#include "ui/toolkit/lists/CSimpleListControl.h"
#include "ui/toolkit/toolbar/CGradientView.h"

#include <memory>

namespace
{
using O = const SResourceObject&;
using C = const SCreateContext&;

// Definitions shared by the button and colour registrations. The names must match the strings the
// creators read, since the two are connected only by that text.
const SAttributeDef kMessage{"message"};
const SAttributeDef kTitle{"title", EAttributeType::Text};
const SAttributeDef kTraits{"traits", EAttributeType::TextTraitsRef};
const SAttributeDef kImp{"imp", EAttributeType::Implementation};

// Builds the settings common to the push-button classes. The caller passes the implementation id
// to use when the layout gives none, which is how the link button and the round arrow can share
// this code and still differ by default.
SPushButtonInfo PushButtonInfoOf(O object, FourCharCode impID)
{
    SPushButtonInfo info;
    // The struct's own initial value is the fallback, so a layout without a message keeps the
    // SPushButtonInfo default.
    info.valueMessage = object.Number("message", info.valueMessage);
    info.title = object.Text("title");
    info.textTraitsID = std::int16_t(object.Number("traits"));
    info.impID = object.Code("imp", impID);
    return info;
}

// Serves every colour control whose constructor takes an SPaneInfo and an SControlInfo. The class
// id and the template argument must belong together, because nothing here checks that they match.
template <class Control> void RegisterColorControl(FourCharCode classID)
{
    // The numeric attributes fall back to SControlInfo's initial values, so a layout may leave out
    // any of them.
    URegistrar::RegisterPaneClass(classID, {kMessage, {"value"}, {"min"}, {"max"}}, [](O object, C) {
        SControlInfo info;
        info.valueMessage = object.Number("message", info.valueMessage);
        info.value = object.Number("value", info.value);
        info.minValue = object.Number("min", info.minValue);
        info.maxValue = object.Number("max", info.maxValue);
        return std::make_unique<Control>(object.paneInfo, info);
    });
}

void RegisterButtons()
{
    const std::vector<SAttributeDef> pushAttributes{kTitle, kMessage, kTraits, kImp};
    URegistrar::RegisterPaneClass(CSmartURLCtrl::kClassID, pushAttributes, [](O object, C) {
        return std::make_unique<CSmartURLCtrl>(object.paneInfo, PushButtonInfoOf(object, imp_PushButton));
    });
    URegistrar::RegisterPaneClass(CRoundArrowControl::class_ID, pushAttributes, [](O object, C) {
        return std::make_unique<CRoundArrowControl>(object.paneInfo, PushButtonInfoOf(object, imp_RoundArrow));
    });
    // The round arrow's creator falls back to this id and layouts may name it in "imp", so the id
    // is registered along with the class.
    URegistrar::RegisterImplementation(imp_RoundArrow);
    URegistrar::RegisterPaneClass(CIcnsBevelButton::class_ID, {kTitle, kMessage, {"value"}, kTraits, kImp},
                                  [](O object, C) {
                                      // Filled in separately because a bevel button uses its own
                                      // info struct and also reads a value. Its default
                                      // implementation id comes from that struct and not from an
                                      // argument.
                                      SBevelButtonInfo info;
                                      info.valueMessage = object.Number("message", info.valueMessage);
                                      info.title = object.Text("title");
                                      info.value = object.Number("value", info.value);
                                      info.textTraitsID = std::int16_t(object.Number("traits"));
                                      info.impID = object.Code("imp", info.impID);
                                      return std::make_unique<CIcnsBevelButton>(object.paneInfo, info);
                                  });
}

void RegisterPanes()
{
    // The upper limit of 32767 is the largest std::int16_t, so a number within the declared range
    // survives the cast in the creator. The list also takes the super-commander from the context,
    // which the other panes registered here do not need.
    URegistrar::RegisterPaneClass(
        CSimpleListControl::class_ID, {{"strings", EAttributeType::Integer, 0, 32767}}, [](O object, C context) {
            auto list = std::make_unique<CSimpleListControl>(object.paneInfo, std::int16_t(object.Number("strings")),
                                                             context.superCommander);
            // Its column and items come once it is made.
            list->FinishCreateSelf();
            return list;
        });
    RegisterColorControl<CColorPaletteControl>(CColorPaletteControl::kClassID);
    RegisterColorControl<CColorChooserControl>(CColorChooserControl::kClassID);
    // Registered as a view, not a pane, so its creator needs the view settings from ViewInfoOf as
    // well as the pane's.
    URegistrar::RegisterViewClass(CGradientView::kClassID, {}, [](O object, C) {
        return std::make_unique<CGradientView>(object.paneInfo, UReanimator::ViewInfoOf(object));
    });
    // A missing icon code becomes 0, which matches none of the codes CSysIconPane knows, so such a
    // pane draws nothing.
    URegistrar::RegisterPaneClass(CSysIconPane::kClassID, {{"icon", EAttributeType::Code}}, [](O object, C) {
        return std::make_unique<CSysIconPane>(object.paneInfo, object.Code("icon", 0));
    });
    // An attachment has no frame of its own, so the creator passes only the text and no pane
    // settings.
    URegistrar::RegisterAttachmentClass(ABalloon::class_ID, {{"text", EAttributeType::Text}},
                                        [](O object, C) { return std::make_unique<ABalloon>(object.Text("text")); });
}
} // namespace

void UToolkitClasses::RegisterClasses()
{
    VKMsgWindow::RegisterClass();
    CAboutDialogWindow::RegisterClass();
    CAboutPane::RegisterClass();
    CDoubleEditText::RegisterClass();
    RegisterButtons();
    RegisterPanes();
}
