#pragma once

#include "platform/framework/ResourceFile.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class LAttachment;
class LCommander;
class LPane;
class LRadioGroup;
class LTabGroup;
class LView;
class LWindow;

// The kinds of values an attribute of a class may hold in the layout file (the file's
// notation is in docs/language-resources.md).
enum class EAttributeType
{
    Integer,        // a decimal number within the definition's range
    Boolean,        // true or false
    Code,           // four characters ('TEXT')
    Implementation, // a registered implementation id ('ipus')
    Choice,         // one of the definition's words
    IntegerPair,    // two numbers within the range ("15 0")
    IntegerList,    // numbers within the range, blank-separated
    Text,           // a key of the language file ("600/2")
    TextList,       // keys, blank-separated ("-" stands for a separator line)
    PaneRef,        // the pane id of another object of the same layout
    LayoutRef,      // the id of a layout of the same file
    LayoutList,     // ids of layouts of the same file
    MenuRef,        // the id of a menu of the same file
    TextTraitsRef,  // the id of text traits of the same file; 0: the system font
    ColorTableRef   // the id of a colour table of the same file
};

struct SAttributeDef
{
    std::string name;
    EAttributeType type = EAttributeType::Integer;
    std::int32_t minValue = std::numeric_limits<std::int32_t>::min();
    std::int32_t maxValue = std::numeric_limits<std::int32_t>::max();
    std::vector<std::string> choices{}; // Choice
};

// What the creators get besides their object: the file it comes from (menus and text
// traits by id), its layout (other objects by pane id), and the commander that commanders
// made now go below (the window, or the tab group they stand in).
struct SCreateContext
{
    const SResourceFile& file;
    const SLayoutResource& layout;
    LCommander* superCommander = nullptr;
};

// The registry of the classes a layout file may name: class id -> its kind, the attributes
// its objects may have beyond the pane settings, and the creator that makes an object from
// its description. The programs register every class their layout files use before the
// file is read (the reader refuses a class id nobody registered), the class library's own
// with RegisterStandardClasses. Implementation ids ('ipus', 'ietx', ...) are registered
// apart: they pick the control implementation the factory service makes for a control.
//
// Program-wide, used on the main thread; tests start from Reset.
class URegistrar
{
public:
    using TWindowCreator = std::function<std::unique_ptr<LWindow>(const SResourceObject&, const SCreateContext&)>;
    using TViewCreator = std::function<std::unique_ptr<LView>(const SResourceObject&, const SCreateContext&)>;
    using TPaneCreator = std::function<std::unique_ptr<LPane>(const SResourceObject&, const SCreateContext&)>;
    using TAttachmentCreator =
        std::function<std::unique_ptr<LAttachment>(const SResourceObject&, const SCreateContext&)>;
    using TRadioGroupCreator =
        std::function<std::unique_ptr<LRadioGroup>(const SResourceObject&, const SCreateContext&)>;
    using TTabGroupCreator = std::function<std::unique_ptr<LTabGroup>(const SResourceObject&, const SCreateContext&)>;

    // Registering an id again replaces its entry. The attribute lists come on top of what
    // each kind has anyway (WindowAttributes for windows; the pane settings for panes).
    static void RegisterWindowClass(ClassIDT classID, std::vector<SAttributeDef> attributes, TWindowCreator creator);
    static void RegisterViewClass(ClassIDT classID, std::vector<SAttributeDef> attributes, TViewCreator creator);
    static void RegisterPaneClass(ClassIDT classID, std::vector<SAttributeDef> attributes, TPaneCreator creator);
    static void RegisterAttachmentClass(ClassIDT classID, std::vector<SAttributeDef> attributes,
                                        TAttachmentCreator creator);
    static void RegisterRadioGroupClass(ClassIDT classID, TRadioGroupCreator creator);
    static void RegisterTabGroupClass(ClassIDT classID, TTabGroupCreator creator);
    static void RegisterImplementation(FourCharCode impID);

    static bool IsRegistered(ClassIDT classID);
    // Every registered class id, in the order of their codes.
    static std::vector<ClassIDT> GetRegisteredClasses();
    static bool IsImplementationRegistered(FourCharCode impID);
    // The kind and attributes of a registered class; false when it is not registered.
    static bool GetClassDefinition(ClassIDT classID, EResourceKind& outKind,
                                   const std::vector<SAttributeDef>*& outAttributes);

    // The creator of a class (one of the creator types above); null when the class is not
    // registered with that kind.
    template <class Creator> static const Creator* FindCreator(ClassIDT classID);

    // The class library's standard windows, views, controls and groups ('wind', 'dlog',
    // 'shet', 'view', 'push', 'etxt', 'radg', 'tabg', ...) and the implementation ids of its
    // controls, with the attributes docs/language-resources.md lists.
    static void RegisterStandardClasses();

    // What every window class takes besides the pane settings (title, kind, sizes, box
    // flags); dialog classes add DialogAttributes (default and cancel buttons).
    static std::vector<SAttributeDef> WindowAttributes();
    static std::vector<SAttributeDef> DialogAttributes();

    // Forgets every class and implementation id.
    static void Reset();
};

// The four-character code as text ("push"), for messages.
std::string FourCharCodeText(FourCharCode code);
