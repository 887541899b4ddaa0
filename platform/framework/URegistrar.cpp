/*
 * Keeps a table, shared by the whole program, that maps each four-character class ID to its kind,
 * the attributes its layout objects are described with and a typed creator function. The public
 * Register functions all fill it through one helper; GetClassDefinition hands back the description
 * and FindCreator the function. The second half fills the table with the standard classes: each
 * creator copies a layout object's attributes into a settings struct and constructs the object
 * from it. An attribute's name ties the two halves together, so the string in a class's attribute
 * list and the one its creator reads must match exactly. Lookups find a standard class only after
 * RegisterStandardClasses has run.
 */
#include "platform/framework/URegistrar.h"

#include "platform/framework/LBevelButton.h"
#include "platform/framework/LChasingArrows.h"
#include "platform/framework/LCheckBox.h"
#include "platform/framework/LCheckBoxGroupBox.h"
#include "platform/framework/LDialogBox.h"
#include "platform/framework/LDisclosureTriangle.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/LIconControl.h"
#include "platform/framework/LImageWell.h"
#include "platform/framework/LLittleArrows.h"
#include "platform/framework/LMLTEPane.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LPicture.h"
#include "platform/framework/LPlacard.h"
#include "platform/framework/LPlaceHolder.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LPopupGroupBox.h"
#include "platform/framework/LProgressBar.h"
#include "platform/framework/LPushButton.h"
#include "platform/framework/LRadioButton.h"
#include "platform/framework/LRadioGroup.h"
#include "platform/framework/LScrollBar.h"
#include "platform/framework/LScrollerView.h"
#include "platform/framework/LSeparatorLine.h"
#include "platform/framework/LSheet.h"
#include "platform/framework/LStaticText.h"
#include "platform/framework/LTabGroup.h"
#include "platform/framework/LTabsControl.h"
#include "platform/framework/LTextGroupBox.h"
#include "platform/framework/LWindowHeader.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"

#include <map>
#include <set>
#include <utility>
#include <variant>

namespace
{
using TCreator =
    std::variant<URegistrar::TWindowCreator, URegistrar::TViewCreator, URegistrar::TPaneCreator,
                 URegistrar::TAttachmentCreator, URegistrar::TRadioGroupCreator, URegistrar::TTabGroupCreator>;

// One registered class. The kind and the alternative held by the creator must agree, since
// GetClassDefinition answers from the first and FindCreator from the second; the public Register
// functions keep them paired by passing both together.
struct SClassEntry
{
    EResourceKind kind = EResourceKind::Pane;
    std::vector<SAttributeDef> attributes;
    TCreator creator;
};

// The registry of the class library: main thread only.
struct SRegistry
{
    // A std::map keeps an entry at the same address while others are added, so pointers handed out
    // by GetClassDefinition and FindCreator survive later registrations of other classes.
    std::map<ClassIDT, SClassEntry> classes;
    std::set<FourCharCode> implementations;
};

// The registry is built on the first call, not at program start, so it exists for whichever caller
// comes first, even one that runs during static initialisation.
SRegistry& Registry()
{
    static SRegistry registry;
    return registry;
}

// Shared by the six class registrations. Creator is deduced as one of the alternatives of
// TCreator, and that type is what FindCreator later asks for, so a creator must arrive here
// already converted to its URegistrar type and not as a bare lambda.
template <class Creator>
void Register(ClassIDT classID, EResourceKind kind, std::vector<SAttributeDef> attributes, Creator creator)
{
    // Assignment through operator[] replaces an earlier entry with the same ID, kind and
    // attributes included, so the last registration wins. The entry object stays in place, but the
    // contents behind pointers given out earlier change.
    Registry().classes[classID] = SClassEntry{kind, std::move(attributes), TCreator(std::move(creator))};
}

SAttributeDef Flag(const char* name)
{
    return SAttributeDef{name, EAttributeType::Boolean};
}

// A pair of numbers with 0 and 32767 as its limits. Pairs that need a negative value, such as the
// scroll bar indents of the scroller view, spell out their own definition.
SAttributeDef Size(const char* name)
{
    return SAttributeDef{name, EAttributeType::IntegerPair, 0, 32767};
}
} // namespace

void URegistrar::RegisterWindowClass(ClassIDT classID, std::vector<SAttributeDef> attributes, TWindowCreator creator)
{
    Register(classID, EResourceKind::Window, std::move(attributes), std::move(creator));
}

void URegistrar::RegisterViewClass(ClassIDT classID, std::vector<SAttributeDef> attributes, TViewCreator creator)
{
    Register(classID, EResourceKind::View, std::move(attributes), std::move(creator));
}

void URegistrar::RegisterPaneClass(ClassIDT classID, std::vector<SAttributeDef> attributes, TPaneCreator creator)
{
    Register(classID, EResourceKind::Pane, std::move(attributes), std::move(creator));
}

void URegistrar::RegisterAttachmentClass(ClassIDT classID, std::vector<SAttributeDef> attributes,
                                         TAttachmentCreator creator)
{
    Register(classID, EResourceKind::Attachment, std::move(attributes), std::move(creator));
}

// Radio groups and tab groups are registered with an empty attribute list, so the creator is all a
// caller can supply for them.
void URegistrar::RegisterRadioGroupClass(ClassIDT classID, TRadioGroupCreator creator)
{
    Register(classID, EResourceKind::RadioGroup, {}, std::move(creator));
}

void URegistrar::RegisterTabGroupClass(ClassIDT classID, TTabGroupCreator creator)
{
    Register(classID, EResourceKind::TabGroup, {}, std::move(creator));
}

// Implementations live in a set of their own, apart from the classes, so registering one twice
// changes nothing and the order relative to class registration does not matter.
void URegistrar::RegisterImplementation(FourCharCode impID)
{
    Registry().implementations.insert(impID);
}

bool URegistrar::IsRegistered(ClassIDT classID)
{
    return Registry().classes.count(classID) != 0;
}

// The IDs come out in ascending order because the map is sorted by them, whatever the order of
// registration. The result is a copy and does not follow later changes.
std::vector<ClassIDT> URegistrar::GetRegisteredClasses()
{
    std::vector<ClassIDT> classes;
    for (const auto& [classID, entry] : Registry().classes) {
        classes.push_back(classID);
    }
    return classes;
}

bool URegistrar::IsImplementationRegistered(FourCharCode impID)
{
    return Registry().implementations.count(impID) != 0;
}

// Returns false for an unknown ID and then leaves both outputs as they were, so callers must test
// the result before using them. On success outAttributes points into the registry: it is not the
// caller's to delete, it shows new contents if the class is registered again, and it dangles after
// Reset.
bool URegistrar::GetClassDefinition(ClassIDT classID, EResourceKind& outKind,
                                    const std::vector<SAttributeDef>*& outAttributes)
{
    auto it = Registry().classes.find(classID);
    if (it == Registry().classes.end()) {
        return false;
    }
    outKind = it->second.kind;
    outAttributes = &it->second.attributes;
    return true;
}

// Gives null both for an unknown ID and for a class registered with another kind of creator:
// asking for a TPaneCreator under a view class's ID yields null, not a conversion. The pointer
// leads into the registry, so it must not be kept across Reset or a new registration of the same
// ID.
template <class Creator> const Creator* URegistrar::FindCreator(ClassIDT classID)
{
    auto it = Registry().classes.find(classID);
    return it == Registry().classes.end() ? nullptr : std::get_if<Creator>(&it->second.creator);
}

// The template's body is in this source file, so other files can link only against the versions
// instantiated here. Each line picks its Creator from the return type. A new creator type needs a
// line here as well as an alternative in TCreator.
template const URegistrar::TWindowCreator* URegistrar::FindCreator(ClassIDT);
template const URegistrar::TViewCreator* URegistrar::FindCreator(ClassIDT);
template const URegistrar::TPaneCreator* URegistrar::FindCreator(ClassIDT);
template const URegistrar::TAttachmentCreator* URegistrar::FindCreator(ClassIDT);
template const URegistrar::TRadioGroupCreator* URegistrar::FindCreator(ClassIDT);
template const URegistrar::TTabGroupCreator* URegistrar::FindCreator(ClassIDT);

// The attributes common to windows, built afresh on each call so that a caller may extend its
// copy. The standard window classes below do not repeat them in their own lists. In the choice
// entries the two zeros only fill the limit fields that come before the list of words.
std::vector<SAttributeDef> URegistrar::WindowAttributes()
{
    return {
        SAttributeDef{"title", EAttributeType::Text},
        SAttributeDef{"kind", EAttributeType::Choice, 0, 0, {"document", "floating", "modal", "popup"}},
        SAttributeDef{"position", EAttributeType::Choice, 0, 0, {"frame", "center", "alert"}},
        Size("min"),
        Size("max"),
        Flag("closebox"),
        Flag("titlebar"),
        Flag("resizable"),
        Flag("zoomable"),
        Flag("targetable"),
        Flag("hideonsuspend"),
        Flag("selectclick"),
    };
}

// Added to the lists of the dialog and sheet classes. DialogInfoOf reads the same two names, so a
// change to one must be made in the other.
std::vector<SAttributeDef> URegistrar::DialogAttributes()
{
    return {SAttributeDef{"default", EAttributeType::PaneRef}, SAttributeDef{"cancel", EAttributeType::PaneRef}};
}

// Drops classes and implementations together. Pointers obtained earlier from GetClassDefinition or
// FindCreator become invalid, and the standard classes are gone until RegisterStandardClasses is
// called again.
void URegistrar::Reset()
{
    Registry() = SRegistry();
}

// Takes the bytes from the highest to the lowest: 0x77696E64 gives 0x77, 0x69, 0x6E and 0x64,
// which is "wind" in ASCII. The result always has four characters; a zero or unprintable byte is
// kept as it is, so the text may not be fit to display for an arbitrary code.
std::string FourCharCodeText(FourCharCode code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        text += char((code >> shift) & 0xFF);
    }
    return text;
}

// --- The class library's standard classes

namespace
{
using O = const SResourceObject&;
using C = const SCreateContext&;

// Without explicit limits the whole 32-bit range is allowed. Giving only the first limit leaves
// the upper one open, as for the scroll bar's "line" and "page".
SAttributeDef Number(const char* name, std::int32_t minValue = std::numeric_limits<std::int32_t>::min(),
                     std::int32_t maxValue = std::numeric_limits<std::int32_t>::max())
{
    return SAttributeDef{name, EAttributeType::Integer, minValue, maxValue};
}

SAttributeDef Of(const char* name, EAttributeType type)
{
    return SAttributeDef{name, type};
}

SAttributeDef Choice(const char* name, std::vector<std::string> choices)
{
    return SAttributeDef{name, EAttributeType::Choice, 0, 0, std::move(choices)};
}

// Definitions shared by several classes, so a changed limit here reaches every class that lists
// the constant. They are built during static initialisation, so RegisterStandardClasses, which
// copies them, must not be called from another file's static initialiser.
const SAttributeDef kMessage = Number("message");
const SAttributeDef kTraits = Of("traits", EAttributeType::TextTraitsRef);
const SAttributeDef kImp = Of("imp", EAttributeType::Implementation);
const SAttributeDef kTitle = Of("title", EAttributeType::Text);
const SAttributeDef kText = Of("text", EAttributeType::Text);
const SAttributeDef kValue = Number("value");
const SAttributeDef kMin = Number("min");
const SAttributeDef kMax = Number("max");
// Same attribute name as kValue but limited to the button states from Button_Off to Button_Mixed.
// A class should list one of the two, not both.
const SAttributeDef kButtonValue = Number("value", Button_Off, Button_Mixed);
const SAttributeDef kItems = Of("items", EAttributeType::TextList);
const SAttributeDef kMenu = Of("menu", EAttributeType::MenuRef);
const SAttributeDef kInitial = Number("initial", 0, 32767);
const SAttributeDef kPrimary = Flag("primary");
const SAttributeDef kMaxChars = Number("maxchars", 0, 32767);

// References such as text traits, menus and panes are read as plain numbers. The settings hold the
// traits ID in 16 bits, so only IDs from -32768 to 32767 pass through unchanged.
std::int16_t TraitsOf(O object)
{
    return std::int16_t(object.Number("traits"));
}

// The fields most controls share, as far as the settings struct has them.
template <class Info> void ReadControl(O object, Info& info)
{
    // Each test is made at compile time for the given settings struct, so a block for a field it
    // lacks is dropped. Adding a field with one of these names to a struct is therefore enough to
    // have it filled. The field's current value is passed as the fallback, so the struct's own
    // default stands when the layout leaves the attribute out.
    if constexpr (requires { info.valueMessage; }) {
        info.valueMessage = object.Number("message", info.valueMessage);
    }
    if constexpr (requires { info.title; }) {
        // Title and text have no fallback argument, unlike the numbers and flags: whatever the
        // object returns replaces a default in the struct.
        info.title = object.Text("title");
    }
    if constexpr (requires { info.text; }) {
        info.text = object.Text("text");
    }
    if constexpr (requires { info.textTraitsID; }) {
        info.textTraitsID = TraitsOf(object);
    }
    if constexpr (requires { info.value; }) {
        info.value = object.Number("value", info.value);
    }
    // Only minValue is tested for, so a struct that has it must have maxValue too or this will not
    // compile.
    if constexpr (requires { info.minValue; }) {
        info.minValue = object.Number("min", info.minValue);
        info.maxValue = object.Number("max", info.maxValue);
    }
    if constexpr (requires { info.primary; }) {
        info.primary = object.Flag("primary", info.primary);
    }
    // Not guarded by a test: every settings struct passed here must have an impID. Its initial
    // value is the implementation used when the layout names none.
    info.impID = object.Code("imp", info.impID);
}

// A pop-up's items: its own list, else the texts of the menu it names.
std::vector<std::string> PopupItemsOf(O object, C context)
{
    // The menu takes precedence: when it is named, an "items" list on the same object is ignored,
    // even if the menu turns out not to be in the file, in which case the list is empty.
    if (!object.Has("menu")) {
        return object.Texts("items");
    }
    std::vector<std::string> items;
    if (const SMenuResource* menu = context.file.FindMenu(object.Number("menu"))) {
        for (const SMenuItemResource& item : menu->items) {
            // A separator keeps its place as "-" so that positions match the menu's. A menu of
            // Cut, a separator and Paste gives "Cut", "-", "Paste", and Paste stays the third
            // item.
            items.push_back(item.separator ? std::string("-") : item.text.text);
        }
    }
    return items;
}

SDialogBoxInfo DialogInfoOf(O object)
{
    return SDialogBoxInfo{object.Number("default"), object.Number("cancel")};
}

// Turns the layout's word into the filter. An absent word is read as "printing", and any word not
// tested below ends up there too, so a word added to the "filter" choices of the edit text class
// also needs a test here.
EKeyFilterKind KeyFilterOf(O object)
{
    const std::string filter = object.Word("filter", "printing");
    if (filter == "integer") {
        return EKeyFilterKind::Integer;
    }
    if (filter == "negative") {
        return EKeyFilterKind::NegativeInteger;
    }
    if (filter == "alphanumeric") {
        return EKeyFilterKind::AlphaNumeric;
    }
    return EKeyFilterKind::PrintingChar;
}

// Maps the word to the enum; "push" has no test of its own because it is the final case, shared
// with an absent attribute and any unknown word.
EBevelBehaviour BehaviourOf(O object)
{
    const std::string behaviour = object.Word("behaviour", "push");
    return behaviour == "toggle"   ? EBevelBehaviour::Toggle
           : behaviour == "sticky" ? EBevelBehaviour::Sticky
                                   : EBevelBehaviour::Push;
}

// Works like BehaviourOf, with "center" as the final case: "topleft" and "fill" are matched,
// everything else is centred.
EOccupantAlignment AlignmentOf(O object)
{
    const std::string align = object.Word("align", "center");
    return align == "topleft" ? EOccupantAlignment::TopLeft
           : align == "fill"  ? EOccupantAlignment::Fill
                              : EOccupantAlignment::Center;
}

// The three window classes differ mainly in the fallback kind they give WindowInfoOf, which
// applies when the layout names no kind: document for "wind", modal for "dlog". The dialog
// attribute list is passed by value, so the same variable can serve both dialog and sheet.
void RegisterStandardWindows()
{
    std::vector<SAttributeDef> dialog = URegistrar::DialogAttributes();
    URegistrar::RegisterWindowClass(MakeFourCharCode("wind"), {}, [](O o, C c) {
        return std::make_unique<LWindow>(UReanimator::WindowInfoOf(o, EWindowKind::Document), c.superCommander);
    });
    URegistrar::RegisterWindowClass(MakeFourCharCode("dlog"), dialog, [](O o, C c) {
        return std::make_unique<LDialogBox>(UReanimator::WindowInfoOf(o, EWindowKind::Modal), DialogInfoOf(o),
                                            c.superCommander);
    });
    // A sheet is always a sheet; it goes over the window of its super-commander, else over
    // the front regular window.
    URegistrar::RegisterWindowClass(MakeFourCharCode("shet"), dialog, [](O o, C c) -> std::unique_ptr<LWindow> {
        // The "kind" choices have no word for a sheet, so it comes from the fallback. A layout
        // that says "modal" would still override that fallback, which is why the kind is set once
        // more on the next line.
        SWindowInfo info = UReanimator::WindowInfoOf(o, EWindowKind::Sheet);
        info.kind = EWindowKind::Sheet;
        // The cast yields null both for a null super-commander and for one that is not itself a
        // window, and either case goes on to the front regular window.
        auto* parent = dynamic_cast<LWindow*>(c.superCommander);
        if (parent == nullptr) {
            parent = UDesktop::FetchTopRegular();
        }
        return std::make_unique<LSheet>(info, DialogInfoOf(o), c.superCommander, parent);
    });
}

// The creators here share one pattern: pane settings straight from the object, view settings
// through ViewInfoOf and, except for the plain view, a third struct with the class's own settings.
// The constructor gets no parent, as adoption into a superview happens after creation.
void RegisterStandardViews()
{
    URegistrar::RegisterViewClass(MakeFourCharCode("view"), {}, [](O o, C) {
        return std::make_unique<LView>(o.paneInfo, UReanimator::ViewInfoOf(o));
    });
    URegistrar::RegisterViewClass(MakeFourCharCode("pict"), {Number("picture")}, [](O o, C) {
        return std::make_unique<LPicture>(o.paneInfo, UReanimator::ViewInfoOf(o), SPictureInfo{o.Number("picture")});
    });
    URegistrar::RegisterViewClass(MakeFourCharCode("plac"), {Choice("align", {"topleft", "center", "fill"})},
                                  [](O o, C) {
                                      return std::make_unique<LPlaceHolder>(o.paneInfo, UReanimator::ViewInfoOf(o),
                                                                            SPlaceHolderInfo{AlignmentOf(o)});
                                  });
    // These indents accept -1 as well as 0 to 32767, which is why they are not made with Size.
    SAttributeDef hbar{"hbar", EAttributeType::IntegerPair, -1, 32767};
    SAttributeDef vbar{"vbar", EAttributeType::IntegerPair, -1, 32767};
    URegistrar::RegisterViewClass(MakeFourCharCode("sclv"),
                                  {Of("scrolling", EAttributeType::PaneRef), hbar, vbar, Number("thickness", 0, 255),
                                   Flag("live"), Number("unit", 1, 32767)},
                                  [](O o, C) {
                                      SScrollerViewInfo info;
                                      o.Pair("hbar", info.horizBarLeftIndent, info.horizBarRightIndent);
                                      o.Pair("vbar", info.vertBarTopIndent, info.vertBarBottomIndent);
                                      info.barThickness = o.Number("thickness", info.barThickness);
                                      // Only the pane ID is stored; the creator does not look the
                                      // view up, so it does not depend on that view having been
                                      // made already.
                                      info.scrollingViewID = o.Number("scrolling");
                                      info.liveScrolling = o.Flag("live", info.liveScrolling);
                                      info.scrollUnit = o.Number("unit", info.scrollUnit);
                                      return std::make_unique<LScrollerView>(o.paneInfo, UReanimator::ViewInfoOf(o),
                                                                             info);
                                  });
    URegistrar::RegisterViewClass(
        MakeFourCharCode("mpvw"), {Of("panels", EAttributeType::LayoutList), Number("initial", 1, 32767), kMessage},
        [](O o, C) {
            SMultiPanelViewInfo info;
            info.panelLayoutIDs = o.Numbers("panels");
            // The fallback is written out here instead of coming from the settings struct. It
            // matches the attribute's lower limit of 1, whereas the shared kInitial of the pop-ups
            // and tabs also admits 0.
            info.initialPanel = o.Number("initial", 1);
            info.switchMessage = o.Number("message", msg_Nothing);
            return std::make_unique<LMultiPanelView>(o.paneInfo, UReanimator::ViewInfoOf(o), info);
        });
    URegistrar::RegisterViewClass(
        MakeFourCharCode("pgbx"), {kTitle, kMessage, kItems, kMenu, kInitial, kTraits, kPrimary, kImp}, [](O o, C c) {
            SPopupGroupBoxInfo info;
            ReadControl(o, info);
            // The context is needed because a menu named by the object is looked up in the layout
            // file being built from, not in the program's file.
            info.items = PopupItemsOf(o, c);
            info.initialItem = o.Number("initial", info.initialItem);
            return std::make_unique<LPopupGroupBox>(o.paneInfo, UReanimator::ViewInfoOf(o), info);
        });
    URegistrar::RegisterViewClass(MakeFourCharCode("tgbx"), {kTitle, kTraits, kPrimary, kImp}, [](O o, C) {
        STextGroupBoxInfo info;
        ReadControl(o, info);
        return std::make_unique<LTextGroupBox>(o.paneInfo, UReanimator::ViewInfoOf(o), info);
    });
    URegistrar::RegisterViewClass(
        MakeFourCharCode("cbgb"), {kTitle, kMessage, kButtonValue, kTraits, kPrimary, kImp}, [](O o, C) {
            SCheckBoxGroupBoxInfo info;
            ReadControl(o, info);
            return std::make_unique<LCheckBoxGroupBox>(o.paneInfo, UReanimator::ViewInfoOf(o), info);
        });
    URegistrar::RegisterViewClass(MakeFourCharCode("plcd"), {kTitle, kTraits, kImp}, [](O o, C) {
        SPlacardInfo info;
        ReadControl(o, info);
        return std::make_unique<LPlacard>(o.paneInfo, UReanimator::ViewInfoOf(o), info);
    });
    URegistrar::RegisterViewClass(MakeFourCharCode("winh"), {Flag("listheader"), kImp}, [](O o, C) {
        SWindowHeaderInfo info;
        ReadControl(o, info);
        info.listViewHeader = o.Flag("listheader", info.listViewHeader);
        return std::make_unique<LWindowHeader>(o.paneInfo, UReanimator::ViewInfoOf(o), info);
    });
}

// A control class whose settings are those ReadControl reads.
template <class Control, class Info> void RegisterControl(ClassIDT classID, std::vector<SAttributeDef> attributes)
{
    // The lambda captures nothing; the control and settings types come from the template
    // arguments. Info must therefore be default-constructible with sensible member defaults, and
    // Control must be constructible from the pane settings and Info alone. A class that needs the
    // context, or settings with other names, registers its own creator, as the push button does.
    URegistrar::RegisterPaneClass(classID, std::move(attributes), [](O o, C) {
        Info info;
        ReadControl(o, info);
        return std::make_unique<Control>(o.paneInfo, info);
    });
}

void RegisterStandardButtons()
{
    RegisterControl<LCheckBox, SCheckBoxInfo>(MakeFourCharCode("chbx"),
                                              {kTitle, kMessage, kButtonValue, kTraits, kImp});
    RegisterControl<LRadioButton, SRadioButtonInfo>(MakeFourCharCode("rdbt"),
                                                    {kTitle, kMessage, kButtonValue, kTraits, kImp});
    URegistrar::RegisterPaneClass(MakeFourCharCode("push"), {kTitle, kMessage, kTraits, Flag("default"), kImp},
                                  [](O o, C) {
                                      SPushButtonInfo info;
                                      ReadControl(o, info);
                                      info.isDefault = o.Flag("default", info.isDefault);
                                      return std::make_unique<LPushButton>(o.paneInfo, info);
                                  });
    // Uses the open-ended kValue, not kButtonValue, so its value is not held to the range of
    // button states that check boxes and radio buttons have.
    URegistrar::RegisterPaneClass(
        MakeFourCharCode("bbut"),
        {kTitle, kMessage, Choice("behaviour", {"push", "toggle", "sticky"}), kValue, Number("icon"), kTraits, kImp},
        [](O o, C) {
            SBevelButtonInfo info;
            ReadControl(o, info);
            info.behaviour = BehaviourOf(o);
            info.iconID = o.Number("icon", info.iconID);
            return std::make_unique<LBevelButton>(o.paneInfo, info);
        });
    URegistrar::RegisterPaneClass(MakeFourCharCode("dtri"), {kMessage, Number("value", 0, 1), Flag("pointsleft"), kImp},
                                  [](O o, C) {
                                      SDisclosureTriangleInfo info;
                                      ReadControl(o, info);
                                      info.pointsLeft = o.Flag("pointsleft", info.pointsLeft);
                                      return std::make_unique<LDisclosureTriangle>(o.paneInfo, info);
                                  });
    URegistrar::RegisterPaneClass(
        MakeFourCharCode("ictl"),
        {kMessage, Number("icon"), Number("alignment", -32768, 32767), Flag("tracking"), kImp}, [](O o, C) {
            SIconControlInfo info;
            ReadControl(o, info);
            info.iconID = o.Number("icon", info.iconID);
            // The attribute's limits, -32768 to 32767, are exactly those of the 16-bit field, so a
            // value within them survives the cast. Widening the limits without the field would
            // break that.
            info.alignment = std::int16_t(o.Number("alignment", info.alignment));
            info.tracking = o.Flag("tracking", info.tracking);
            return std::make_unique<LIconControl>(o.paneInfo, info);
        });
    // A well shows the icon it names, else the picture it names, else nothing.
    URegistrar::RegisterPaneClass(MakeFourCharCode("iwel"), {kMessage, Number("icon"), Number("picture"), kImp},
                                  [](O o, C) {
                                      SImageWellInfo info;
                                      ReadControl(o, info);
                                      // Tests whether the attribute is present, not whether its ID
                                      // is non-zero. When both are given the icon wins and the
                                      // picture is never read; with neither, the struct's defaults
                                      // remain.
                                      if (o.Has("icon")) {
                                          info.content = EImageWellContent::Icon;
                                          info.contentID = o.Number("icon");
                                      } else if (o.Has("picture")) {
                                          info.content = EImageWellContent::Picture;
                                          info.contentID = o.Number("picture");
                                      }
                                      return std::make_unique<LImageWell>(o.paneInfo, info);
                                  });
}

// The two editable classes, "etxt" and "mlte", also hand the context's super-commander to the
// constructor, which places them in the chain of commanders. Static text takes no commander.
void RegisterStandardTextPanes()
{
    URegistrar::RegisterPaneClass(MakeFourCharCode("etxt"),
                                  {kText, kMessage, kTraits, kMaxChars, Flag("box"), Flag("password"),
                                   Choice("filter", {"printing", "integer", "negative", "alphanumeric"}), kImp},
                                  [](O o, C c) {
                                      SEditTextInfo info;
                                      ReadControl(o, info);
                                      info.maxChars = o.Number("maxchars", info.maxChars);
                                      info.hasBox = o.Flag("box", info.hasBox);
                                      info.passwordField = o.Flag("password", info.passwordField);
                                      info.keyFilter = KeyFilterOf(o);
                                      return std::make_unique<LEditText>(o.paneInfo, info, c.superCommander);
                                  });
    URegistrar::RegisterPaneClass(MakeFourCharCode("stxt"), {kText, kTraits, Flag("multiline"), kImp}, [](O o, C) {
        SStaticTextInfo info;
        ReadControl(o, info);
        info.multiLine = o.Flag("multiline", info.multiLine);
        return std::make_unique<LStaticText>(o.paneInfo, info);
    });
    URegistrar::RegisterPaneClass(
        MakeFourCharCode("mlte"),
        {kText, kMessage, kTraits, Flag("editable"), Flag("wrap"), Flag("box"), kMaxChars, kImp}, [](O o, C c) {
            SMLTEPaneInfo info;
            ReadControl(o, info);
            info.editable = o.Flag("editable", info.editable);
            info.wordWrap = o.Flag("wrap", info.wordWrap);
            info.hasBox = o.Flag("box", info.hasBox);
            info.maxChars = o.Number("maxchars", info.maxChars);
            return std::make_unique<LMLTEPane>(o.paneInfo, info, c.superCommander);
        });
}

void RegisterStandardValueControls()
{
    RegisterControl<LProgressBar, SProgressBarInfo>(MakeFourCharCode("pbar"),
                                                    {kValue, kMin, kMax, Flag("indeterminate"), kImp});
    RegisterControl<LSeparatorLine, SSeparatorLineInfo>(MakeFourCharCode("sepl"), {kImp});
    RegisterControl<LChasingArrows, SChasingArrowsInfo>(MakeFourCharCode("carr"), {kImp});
    URegistrar::RegisterPaneClass(
        MakeFourCharCode("popb"),
        {kTitle, kMessage, kItems, kMenu, kInitial, Number("titlewidth", 0, 32767), kTraits, kImp}, [](O o, C c) {
            SPopupButtonInfo info;
            // Fills the common fields first; the item list and initial item are not among the
            // names ReadControl knows, so they are read separately here, just as for the pop-up
            // group box.
            ReadControl(o, info);
            info.items = PopupItemsOf(o, c);
            info.initialItem = o.Number("initial", info.initialItem);
            info.titleWidth = o.Number("titlewidth", info.titleWidth);
            return std::make_unique<LPopupButton>(o.paneInfo, info);
        });
    URegistrar::RegisterPaneClass(
        MakeFourCharCode("sbar"),
        {kMessage, kValue, kMin, kMax, Number("line", 0), Number("page", 0), Flag("live"), kImp}, [](O o, C) {
            // The steps may be 0 or more, with no upper limit, and keep the struct's defaults when
            // left out.
            SScrollBarInfo info;
            ReadControl(o, info);
            info.lineStep = o.Number("line", info.lineStep);
            info.pageStep = o.Number("page", info.pageStep);
            info.liveTracking = o.Flag("live", info.liveTracking);
            return std::make_unique<LScrollBar>(o.paneInfo, info);
        });
    URegistrar::RegisterPaneClass(MakeFourCharCode("tabs"),
                                  {kMessage, Of("tabs", EAttributeType::TextList), kInitial, kTraits, kImp},
                                  [](O o, C) {
                                      STabsControlInfo info;
                                      ReadControl(o, info);
                                      info.tabTitles = o.Texts("tabs");
                                      info.initialTab = o.Number("initial", info.initialTab);
                                      return std::make_unique<LTabsControl>(o.paneInfo, info);
                                  });
    // The step starts at 1, unlike the scroll bar's steps, so a layout within the limits cannot
    // ask for arrows that change nothing.
    URegistrar::RegisterPaneClass(MakeFourCharCode("larr"), {kMessage, kValue, kMin, kMax, Number("step", 1), kImp},
                                  [](O o, C) {
                                      SLittleArrowsInfo info;
                                      ReadControl(o, info);
                                      info.step = o.Number("step", info.step);
                                      return std::make_unique<LLittleArrows>(o.paneInfo, info);
                                  });
}
} // namespace

// The order of these calls does not matter, since every class has a different ID. Calling this
// again only rewrites the same entries. A program that wants its own version of a standard class
// must register it afterwards, or this call replaces it.
void URegistrar::RegisterStandardClasses()
{
    RegisterStandardWindows();
    RegisterStandardViews();
    RegisterStandardButtons();
    RegisterStandardTextPanes();
    RegisterStandardValueControls();
    RegisterRadioGroupClass(MakeFourCharCode("radg"), [](O, C) { return std::make_unique<LRadioGroup>(); });
    // The tab group takes its super-commander at construction, while the radio group needs nothing
    // from the object or the context.
    RegisterTabGroupClass(MakeFourCharCode("tabg"),
                          [](O, C c) { return std::make_unique<LTabGroup>(c.superCommander); });
    // An "imp" code counts as registered only if it is in this list or added by the program, so a
    // new standard implementation has to be added here besides its class.
    for (FourCharCode impID : {imp_ChasingArrows, imp_CheckBox,         imp_DisclosureTriangle, imp_IconControl,
                               imp_ImageWell,     imp_Placard,          imp_RadioButton,        imp_SeparatorLine,
                               imp_Tabs,          imp_LittleArrows,     imp_ProgressBar,        imp_ScrollBar,
                               imp_BevelButton,   imp_CheckBoxGroupBox, imp_EditText,           imp_PopupButton,
                               imp_PopupGroupBox, imp_PushButton,       imp_StaticText,         imp_TextGroupBox,
                               imp_WindowHeader,  imp_MultiLineText}) {
        RegisterImplementation(impID);
    }
}
