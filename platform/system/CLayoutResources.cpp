/*
 * Turns a layout file (windows and views, menus, menu bars, colour tables, text traits) into one
 * SResourceFile, or gives one error with its line and place. The Read functions make tokens of
 * their input and run a CParser over them, whose functions follow the nesting of the elements and
 * stop at the first failure. References may point forwards, so they are collected while reading
 * and checked later: those to panes at the end of their layout, the others at the end of the file.
 * Last comes the search for layouts whose panels lead back to themselves.
 */
#include "platform/system/CLayoutResources.h"

#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CResourceTokens.h"
#include "platform/system/MacRoman.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace
{
// Splits at blanks, tabs and line ends. Several in a row count as one, and a text of nothing else
// gives an empty list. The words are views into text and must not outlive it.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = text.find_first_of(" \t\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// A name or value of the file in a message: cut when long (it may be anything), and not
// inside a UTF-8 character.
std::string Cut(std::string_view text)
{
    constexpr std::size_t kMost = 40;
    if (text.size() <= kMost) {
        return std::string(text);
    }
    std::size_t cut = kMost;
    // In UTF-8 a byte of the form 10xxxxxx continues a character. If the first byte to be cut off
    // is one, the cut moves back to the start of that character: with a two-byte character at
    // bytes 39 and 40, it is left out whole and 39 bytes stay.
    while (cut > 0 && (std::uint8_t(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "...";
}

std::string Quoted(std::string_view text)
{
    return "\"" + Cut(text) + "\"";
}

// A decimal number within [min, max]: an optional minus sign and digits, nothing else.
bool ParseNumber(std::string_view text, std::int32_t min, std::int32_t max, std::int32_t& value)
{
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '+') {
        return false;
    }
    // Read as 64 bits, so that 2147483648 is still parsed and then refused by the range check; far
    // larger numbers fail in from_chars itself. Comparing ptr with end refuses trailing
    // characters, as in "12px". The caller's value is written only on success.
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (ec != std::errc() || ptr != end || number < min || number > max) {
        return false;
    }
    value = std::int32_t(number);
    return true;
}

// Reads numbers separated by blanks, each within [min, max]. A count of 0 allows any number of
// them, so an empty text passes with an empty list; otherwise there must be exactly count. After a
// failure values may hold the numbers read up to then.
bool ParseNumbers(std::string_view text, std::size_t count, std::int32_t min, std::int32_t max,
                  std::vector<std::int32_t>& values)
{
    // Word by word, without a list of the words: a layout file holds thousands of these.
    values.clear();
    std::size_t at = 0;
    for (;;) {
        const std::size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = text.find_first_of(" \t\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::int32_t value = 0;
        // The count is tested before the word is added, so a fifth number in a frame of four fails
        // at once, even when it is a valid number.
        if ((count != 0 && values.size() == count) || !ParseNumber(text.substr(start, end - start), min, max, value)) {
            return false;
        }
        values.push_back(value);
        at = end;
    }
    return count == 0 || values.size() == count;
}

// A colour: "#RRGGBB" (8 bits a component) or "#RRRRGGGGBBBB" (16 bits).
bool ParseColor(std::string_view text, RGBColor& color)
{
    if (text.size() != 7 && text.size() != 13) {
        return false;
    }
    if (text.front() != '#') {
        return false;
    }
    // The lengths 7 and 13 give 2 or 4 hexadecimal digits a component.
    const std::size_t digits = (text.size() - 1) / 3;
    std::array<std::uint16_t, 3> components{};
    for (std::size_t i = 0; i < 3; ++i) {
        std::string_view part = text.substr(1 + i * digits, digits);
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value, 16);
        // All digits of the part must be used up: "1G" stops at the G and is refused.
        if (ec != std::errc() || ptr != part.data() + part.size() || part.front() == '+' || part.front() == '-') {
            return false;
        }
        // Multiplying by 257 repeats the byte in both halves, which spreads the 8-bit range over
        // the whole 16-bit one: 0x80 becomes 0x8080 and 0xFF becomes 0xFFFF. Four digits are taken
        // as they stand.
        components[i] = std::uint16_t(digits == 2 ? value * 257 : value);
    }
    color = RGBColor{components[0], components[1], components[2]};
    return true;
}

// A set of words, each giving a bit; false on a word that is not one of them.
bool ParseWordBits(std::string_view text, const std::vector<std::pair<std::string_view, unsigned>>& table,
                   unsigned& bits)
{
    // A text without words is valid and gives no bits, and a word written twice changes nothing.
    bits = 0;
    for (std::string_view word : Words(text)) {
        bool known = false;
        for (const auto& [name, bit] : table) {
            if (word == name) {
                bits |= bit;
                known = true;
            }
        }
        if (!known) {
            return false;
        }
    }
    return true;
}

// A key the file writes by name, with the two codes MenuKey puts into the menu item.
struct SNamedKey
{
    std::string_view name;
    std::uint8_t keyChar;
    std::uint8_t keyCode;
};

// MenuKey compares these names exactly, capitals included. The function keys share one character
// code, so only the key code tells F1 from F2. A longer text that is not listed here ends as a bad
// key, since otherwise just one character is allowed.
constexpr SNamedKey kNamedKeys[] = {
    {"F1", char_FunctionKey, vkey_F1},
    {"F2", char_FunctionKey, vkey_F2},
    {"F3", char_FunctionKey, vkey_F3},
    {"F4", char_FunctionKey, vkey_F4},
    {"F5", char_FunctionKey, vkey_F5},
    {"F6", char_FunctionKey, vkey_F6},
    {"F7", char_FunctionKey, vkey_F7},
    {"F8", char_FunctionKey, vkey_F8},
    {"F9", char_FunctionKey, vkey_F9},
    {"F10", char_FunctionKey, vkey_F10},
    {"F11", char_FunctionKey, vkey_F11},
    {"F12", char_FunctionKey, vkey_F12},
    {"F13", char_FunctionKey, vkey_F13},
    {"F14", char_FunctionKey, vkey_F14},
    {"F15", char_FunctionKey, vkey_F15},
    {"Return", char_Return, vkey_Return},
    {"Enter", char_Enter, vkey_Enter},
    {"Tab", char_Tab, vkey_Tab},
    {"Space", char_Space, vkey_Space},
    {"Escape", char_Escape, vkey_Escape},
    {"Delete", char_Backspace, vkey_Backspace},
    {"ForwardDelete", char_FwdDelete, vkey_FwdDelete},
    {"Home", char_Home, vkey_Home},
    {"End", char_End, vkey_End},
    {"PageUp", char_PageUp, vkey_PageUp},
    {"PageDown", char_PageDown, vkey_PageDown},
    {"Left", char_LeftArrow, vkey_LeftArrow},
    {"Right", char_RightArrow, vkey_RightArrow},
    {"Up", char_UpArrow, vkey_UpArrow},
    {"Down", char_DownArrow, vkey_DownArrow},
    {"Help", char_Help, vkey_Help},
};

// The word tables serve ParseWordBits; Bits also lists their words, in this order, in the message
// for a value it refuses.
const std::vector<std::pair<std::string_view, unsigned>> kStyleWords = {
    {"bold", kStyleBold},     {"italic", kStyleItalic},     {"underline", kStyleUnderline}, {"outline", kStyleOutline},
    {"shadow", kStyleShadow}, {"condense", kStyleCondense}, {"extend", kStyleExtend},
};

const std::vector<std::pair<std::string_view, unsigned>> kModifierWords = {
    {"command", cmdKey}, {"shift", shiftKey}, {"option", optionKey}, {"control", controlKey}};

// These bits have a meaning only between this table and ReadPaneSettings, which takes them apart
// into an SBooleanRect. A change here needs the same change there.
const std::vector<std::pair<std::string_view, unsigned>> kBindingWords = {
    {"left", 1}, {"top", 2}, {"right", 4}, {"bottom", 8}};

// A reference to check once the whole file (or layout) has been read.
struct SReference
{
    // The type decides where the id is looked up: PaneRef among the panes of the layout just read,
    // the others in the whole file.
    EAttributeType type = EAttributeType::PaneRef;
    std::int32_t id = 0;
    // Line and place are noted while reading, because the reader has long moved on when the check
    // is made.
    std::int32_t line = 0;
    std::string where{};
};

// Reads one file once. Parse comes first; when it returns true, TakeFile moves the result out, so
// it can be taken a single time. When it returns false, Error tells the first failure. The
// language texts are held by reference and must outlive the parser.
class CParser
{
public:
    CParser(const CResourceTokens& tokens, const std::string& fileName, const CLanguageResources& texts)
        : mReader(tokens), mTexts(texts), mWindowAttributes(URegistrar::WindowAttributes())
    {
        mFile.fileName = fileName;
    }

    bool Parse()
    {
        bool sawRoot = false;
        // Goes on behind the root's end, so that a second root element or a late error in the
        // tokens is noticed too.
        while (!mReader.AtEnd() && !Failed()) {
            const CResourceTokens::EType token = mReader.ReadNext();
            if (token == CResourceTokens::EType::DTD) {
                // Our own format needs none, and a document type could declare entities.
                Fail("a document type declaration is not allowed");
            } else if (token == CResourceTokens::EType::StartElement) {
                if (sawRoot || mReader.Name() != "qvlayouts") {
                    Fail("the root element is not <qvlayouts>");
                    break;
                }
                sawRoot = true;
                if (CheckNoAttributes()) {
                    ReadTop();
                }
            }
        }
        if (!Failed() && !sawRoot) {
            Fail("the file holds no <qvlayouts> element");
        }
        // Cycles are sought only when all references of the file resolve, so VisitPanels follows
        // ids of layouts that exist.
        if (!Failed() && CheckReferences(mFileReferences)) {
            CheckPanelCycles();
        }
        // Failures have two sources: Fail fills mError by itself, while an error of the token
        // reader stays in the reader. It is carried over here, with the resource being read at
        // that moment, so that Error can tell it.
        if (mReader.HasError() && mError.what.empty()) {
            mError.line = mReader.LineNumber();
            mError.where = mWhere;
            mError.what = mReader.ErrorString();
        }
        return !Failed();
    }

    std::shared_ptr<const SResourceFile> TakeFile() { return std::make_shared<const SResourceFile>(std::move(mFile)); }
    const CLayoutResources::SError& Error() const { return mError; }

private:
    // --- Errors

    bool Failed() const { return mFailed || mReader.HasError(); }

    bool Fail(const std::string& what, std::int32_t line = 0)
    {
        if (!Failed()) {
            mFailed = true;
            mError.line = line != 0 ? line : mReader.LineNumber();
            mError.where = mWhere;
            mError.what = what;
        }
        return false;
    }

    std::int32_t Line() const { return mReader.LineNumber(); }

    // --- Elements and attributes

    // Reads on to the next child element of the current element: false at its end (or on
    // an error). Only blanks and comments may stand between elements.
    bool NextChild()
    {
        // A caller must have used up the child it was given, down to its end tag, before asking
        // for the next. Otherwise the child's end tag would be taken for the end of the parent and
        // the remaining children would be read at the wrong level.
        while (!Failed()) {
            switch (mReader.ReadNext()) {
            case CResourceTokens::EType::StartElement:
                return true;
            case CResourceTokens::EType::EndElement:
                return false;
            case CResourceTokens::EType::Characters:
                if (!mReader.IsWhitespace()) {
                    return Fail("text outside an attribute");
                }
                break;
            case CResourceTokens::EType::Comment:
            case CResourceTokens::EType::ProcessingInstruction:
                break;
            case CResourceTokens::EType::DTD:
                return Fail("a document type declaration is not allowed");
            default:
                return Fail("unexpected content in " + ElementText());
            }
        }
        return false;
    }

    std::string ElementName() const { return std::string(mReader.Name()); }
    // The element's name for a message.
    std::string ElementText() const { return "<" + Cut(ElementName()) + ">"; }

    // The attributes of the current element, each to be taken once; what is left over is
    // an unknown attribute. Values become UTF-8 only when taken.
    class CAttributes
    {
    public:
        // Notes the reader's present element, so that later lookups stay with it even after the
        // reader has moved on to its children.
        explicit CAttributes(const CResourceTokenReader& reader)
            : mTokens(reader.Tokens()), mElement(reader.Current()), mValues(reader.AttributeCount()),
              mTaken(reader.AttributeCount(), false), mLeft(reader.AttributeCount())
        {
        }
        // The value (UTF-8), or null when the element has no such attribute (or it was taken).
        const std::string* Take(std::string_view name)
        {
            // Nothing is left to find, so the walk over the attributes can be spared.
            if (mLeft == 0) {
                return nullptr;
            }
            for (std::size_t i = 0; i < mTaken.size(); ++i) {
                const CResourceTokens::SAttribute attribute = mTokens.Attribute(mElement, i);
                if (!mTaken[i] && attribute.name == name) {
                    mTaken[i] = true;
                    --mLeft;
                    // mValues got its full size in the constructor and does not grow, so the
                    // pointers handed out before stay valid as long as this object lives.
                    mValues[i] = std::string(attribute.value);
                    return &mValues[i];
                }
            }
            return nullptr;
        }
        // The name of the first attribute not taken, or nothing.
        std::optional<std::string> Leftover() const
        {
            for (std::size_t i = 0; i < mTaken.size(); ++i) {
                if (!mTaken[i]) {
                    return std::string(mTokens.Attribute(mElement, i).name);
                }
            }
            return std::nullopt;
        }

    private:
        const CResourceTokens& mTokens;
        const std::size_t mElement;
        std::vector<std::string> mValues;
        std::vector<bool> mTaken;
        std::size_t mLeft;
    };

    // To be called when every attribute the element knows has been taken. What remains is misspelt
    // or foreign, and it fails the file instead of being passed over in silence.
    bool CheckNoneLeft(const CAttributes& attributes, const std::string& of)
    {
        if (std::optional<std::string> left = attributes.Leftover()) {
            return Fail("unknown attribute '" + Cut(*left) + "' of " + of);
        }
        return true;
    }

    bool CheckNoAttributes()
    {
        CAttributes attributes(mReader);
        return CheckNoneLeft(attributes, ElementText());
    }

    // Needed after every element without children, not only as a check: it reads on to the
    // element's end tag. Without it the parent's next call of NextChild would meet that end tag
    // and stop too early.
    bool CheckNoChildren()
    {
        if (NextChild()) {
            return Fail(ElementText() + " is not allowed here");
        }
        return !Failed();
    }

    // The functions from here to Bits each parse one value and turn a malformed one into a message
    // that quotes it, shortened, and names the attribute.
    bool Number(const std::string& text, const std::string& name, std::int32_t min, std::int32_t max,
                std::int32_t& value)
    {
        if (!ParseNumber(text, min, max, value)) {
            return Fail("bad number " + Quoted(text) + " for '" + name + "' (" + std::to_string(min) + " to " +
                        std::to_string(max) + ")");
        }
        return true;
    }

    bool RequiredNumber(CAttributes& attributes, const std::string& name, std::int32_t min, std::int32_t max,
                        std::int32_t& value)
    {
        const std::string* text = attributes.Take(name);
        if (text == nullptr) {
            return Fail(ElementText() + " lacks '" + name + "'");
        }
        return Number(*text, name, min, max, value);
    }

    bool Boolean(const std::string& text, const std::string& name, bool& value)
    {
        if (text != "true" && text != "false") {
            return Fail("bad value " + Quoted(text) + " for '" + name + "' (true or false)");
        }
        value = text == "true";
        return true;
    }

    // A four-character code, written in UTF-8, each character one Mac Roman character.
    bool Code(const std::string& text, const std::string& name, FourCharCode& code)
    {
        bool lossless = false;
        std::string macRoman = MacRoman::FromUtf8(text, &lossless);
        // The length is counted after the conversion, so a code with an accented letter has more
        // than four bytes in the file and still passes. A character that Mac Roman lacks makes the
        // conversion lossy and is refused.
        if (!lossless || macRoman.size() != 4) {
            return Fail("bad four-character code " + Quoted(text) + " for '" + name + "'");
        }
        code = 0;
        for (char c : macRoman) {
            // The first character ends in the highest byte: "abcd" becomes 0x61626364. The cast to
            // an unsigned byte keeps a character above 127 from spreading its sign bit over the
            // ones before it.
            code = (code << 8) | std::uint8_t(c);
        }
        return true;
    }

    // A text key "list/item" of the language file, with the text it names there.
    bool TextKey(std::string_view key, const std::string& name, SResourceText& text)
    {
        // "128/3" is item 3 of list 128. Only the first slash divides, so "1/2/3" fails because
        // "2/3" is no number.
        std::size_t slash = key.find('/');
        std::int32_t list = 0;
        std::int32_t item = 0;
        if (slash == std::string_view::npos || !ParseNumber(key.substr(0, slash), -32768, 32767, list) ||
            !ParseNumber(key.substr(slash + 1), 1, 32767, item)) {
            return Fail("bad text key " + Quoted(key) + " for '" + name + "' (list/item)");
        }
        // The text is fetched while reading and stored beside its key. The language texts must
        // therefore be loaded before the layout file, and a key they lack makes the whole file
        // fail. Selecting another language later does not change a file already read.
        std::optional<std::string> found = mTexts.GetString(list, item);
        if (!found) {
            return Fail("text " + std::to_string(list) + "/" + std::to_string(item) + " is not in the language file");
        }
        text = SResourceText{std::int16_t(list), std::int16_t(item), std::move(*found)};
        return true;
    }

    bool Color(const std::string& text, const std::string& name, RGBColor& color)
    {
        if (!ParseColor(text, color)) {
            return Fail("bad colour " + Quoted(text) + " for '" + name + "' (#RRGGBB or #RRRRGGGGBBBB)");
        }
        return true;
    }

    bool Bits(const std::string& text, const std::string& name,
              const std::vector<std::pair<std::string_view, unsigned>>& table, unsigned& bits)
    {
        if (!ParseWordBits(text, table, bits)) {
            std::string words;
            for (const auto& [word, bit] : table) {
                words += (words.empty() ? "" : ", ") + std::string(word);
            }
            return Fail("bad value " + Quoted(text) + " for '" + name + "' (any of " + words + ")");
        }
        return true;
    }

    // Starts a resource with an id: 16 bits, once in the file for its kind.
    template <class Map>
    bool StartResource(CAttributes& attributes, Map& map, const std::string& kindName, std::int16_t& id)
    {
        std::int32_t number = 0;
        if (!RequiredNumber(attributes, "id", -32768, 32767, number)) {
            return false;
        }
        id = std::int16_t(number);
        // Set before the check for duplicates, so that this error and the later ones inside the
        // resource name it, as in "menu 128".
        mWhere = kindName + " " + std::to_string(number);
        // The map gets its entry from the caller when the resource has been read. Each kind has a
        // map of its own, so a menu and a layout may both have the id 128.
        if (map.count(id) != 0) {
            return Fail(mWhere + " appears twice");
        }
        return true;
    }

    // --- The file

    void ReadTop()
    {
        while (NextChild()) {
            const std::string name = ElementName();
            if (name == "layout") {
                ReadLayout();
            } else if (name == "menu") {
                ReadMenu();
            } else if (name == "menubar") {
                ReadMenuBar();
            } else if (name == "colortable") {
                ReadColorTable();
            } else if (name == "texttraits") {
                ReadTextTraits();
            } else {
                Fail("unknown element <" + Cut(name) + ">");
            }
            // After a failure the place is kept, because Parse still needs it for an error that
            // came from the token reader.
            if (!Failed()) {
                mWhere.clear();
            }
        }
    }

    // Reads the id, then the one root object with everything in it, makes sure that nothing
    // follows the root, checks the references between panes and at last puts the layout into the
    // file.
    void ReadLayout()
    {
        SLayoutResource layout;
        layout.line = Line();
        CAttributes attributes(mReader);
        if (!StartResource(attributes, mFile.layouts, "layout", layout.layoutID) ||
            !CheckNoneLeft(attributes, "<layout>")) {
            return;
        }
        // Pane ids count within one layout, so those of the former layout are dropped; two layouts
        // may both have a pane 1.
        mPaneIDs.clear();
        mPaneReferences.clear();
        mLayoutID = layout.layoutID;
        if (!NextChild()) {
            Fail("the layout holds no window or view");
            return;
        }
        const std::string root = ElementName();
        if (root != "window" && root != "pane") {
            Fail("<" + Cut(root) + "> cannot be the root of a layout (a <window> or a <pane> of a view class)");
            return;
        }
        if (!ReadObject(layout.root, layout.layoutID, 0)) {
            return;
        }
        // Views and plain panes share the element name "pane", so the kind is known only after
        // ReadObject has looked the class up. The root's own line is passed, as the reader has
        // reached the root's end by now.
        if (layout.root.kind == EResourceKind::Pane) {
            Fail("class '" + FourCharCodeText(layout.root.classID) + "' is not a view: a layout's root holds panes",
                 layout.root.line);
            return;
        }
        // Besides finding a second root, this takes the reader to the layout's end tag, where
        // ReadTop expects it.
        if (NextChild()) {
            Fail("a layout holds one window or view");
            return;
        }
        // Not possible any earlier, because a listener or an attribute may name a pane that stands
        // further down in the layout.
        if (!CheckReferences(mPaneReferences)) {
            return;
        }
        mFile.layouts.emplace(layout.layoutID, std::move(layout));
    }

    // The registered class decides the kind of an object, and the element it is written as must
    // agree. Two kinds share the element "pane" and two the element "group", so the element alone
    // does not settle the kind.
    static bool ElementFits(const std::string& element, EResourceKind kind)
    {
        switch (kind) {
        case EResourceKind::Window:
            return element == "window";
        case EResourceKind::View:
        case EResourceKind::Pane:
            return element == "pane";
        case EResourceKind::Attachment:
            return element == "attachment";
        case EResourceKind::RadioGroup:
        case EResourceKind::TabGroup:
            return element == "group";
        }
        return false;
    }

    static const char* KindName(EResourceKind kind)
    {
        switch (kind) {
        case EResourceKind::Window:
            return "a window class";
        case EResourceKind::View:
            return "a view class";
        case EResourceKind::Pane:
            return "a pane class";
        case EResourceKind::Attachment:
            return "an attachment class";
        case EResourceKind::RadioGroup:
        case EResourceKind::TabGroup:
            return "a group class";
        }
        return "";
    }

    // The child elements an object of the kind may hold.
    static bool ChildAllowed(EResourceKind kind, const std::string& child)
    {
        // Views and windows take all four sorts of children, while a plain pane holds no other
        // panes. Groups can be nested, but take neither attachments nor listeners.
        switch (kind) {
        case EResourceKind::Window:
        case EResourceKind::View:
            return child == "pane" || child == "attachment" || child == "group" || child == "listener";
        case EResourceKind::Pane:
            return child == "attachment" || child == "listener";
        case EResourceKind::Attachment:
            return child == "listener";
        case EResourceKind::RadioGroup:
        case EResourceKind::TabGroup:
            return child == "pane" || child == "group";
        }
        return false;
    }

    // One object; the reader stands on its start element (window, pane, attachment, group).
    bool ReadObject(SResourceObject& object, std::int16_t layoutID, int depth)
    {
        // Line and element name are taken now, since the reader stands elsewhere once the children
        // are being read.
        object.line = Line();
        const std::string element = ElementName();
        // The root has depth 0 and each level of children one more, so the depths from 0 to
        // kMaxNesting - 1 are accepted. This bounds the recursion, which a deeply nested file
        // could otherwise drive until the stack is used up.
        if (depth >= CLayoutResources::kMaxNesting) {
            return Fail("objects nested more than " + std::to_string(CLayoutResources::kMaxNesting) + " deep");
        }
        CAttributes attributes(mReader);
        const std::string* classText = attributes.Take("class");
        if (classText == nullptr) {
            return Fail("<" + element + "> lacks 'class'");
        }
        if (!Code(*classText, "class", object.classID)) {
            return false;
        }
        const std::string className = "class '" + FourCharCodeText(object.classID) + "'";
        const std::vector<SAttributeDef>* definitions = nullptr;
        // The kind and the list of attributes come from the registrar, so a class must be
        // registered before a file that uses it is read.
        if (!URegistrar::GetClassDefinition(object.classID, object.kind, definitions)) {
            return Fail("unknown class id '" + FourCharCodeText(object.classID) + "'");
        }
        if (!ElementFits(element, object.kind)) {
            return Fail(className + " is " + KindName(object.kind) + ", not a <" + element + ">");
        }
        // Each attribute can be taken only once, so the order of these steps decides who gets it:
        // a name the pane settings have taken does not reach a class that defines the same name.
        // What none of the steps took is unknown and fails the object.
        if (!ReadPaneSettings(attributes, object, layoutID)) {
            return false;
        }
        // A window takes the attributes common to windows and then those of its class; both go
        // into the same list of the object.
        if (object.kind == EResourceKind::Window) {
            if (!ReadClassAttributes(attributes, mWindowAttributes, object)) {
                return false;
            }
        }
        if (!ReadClassAttributes(attributes, *definitions, object) || !CheckNoneLeft(attributes, className)) {
            return false;
        }
        while (NextChild()) {
            const std::string child = ElementName();
            if (!ChildAllowed(object.kind, child)) {
                return Fail("<" + Cut(child) + "> is not allowed in " + className);
            }
            // A listener is a link and no object: it goes into listensTo and gets no entry among
            // the children.
            if (child == "listener") {
                if (!ReadListener(object)) {
                    return false;
                }
                continue;
            }
            // The child is made in its final place and filled there. The reference holds during
            // the recursion, because the nested calls add to the child's own list and not to this
            // one.
            SResourceObject& made = object.children.emplace_back();
            if (!ReadObject(made, layoutID, depth + 1)) {
                return false;
            }
        }
        // NextChild gives false at the end tag and after an error alike; this tells the two apart.
        return !Failed();
    }

    bool ReadListener(SResourceObject& object)
    {
        CAttributes attributes(mReader);
        SListenerLink link;
        // Taken before CheckNoChildren moves the reader on to the end tag, which may stand on a
        // later line.
        link.line = Line();
        if (!RequiredNumber(attributes, "broadcaster", std::numeric_limits<std::int32_t>::min(),
                            std::numeric_limits<std::int32_t>::max(), link.broadcasterID) ||
            !CheckNoneLeft(attributes, "<listener>") || !CheckNoChildren()) {
            return false;
        }
        // The same line goes into the reference, so a broadcaster that does not exist is reported
        // where the listener stands.
        mPaneReferences.push_back(SReference{EAttributeType::PaneRef, link.broadcasterID, link.line, mWhere});
        object.listensTo.push_back(link);
        return true;
    }

    // The settings of the pane kinds: id, frame, bindings, states, user constant, and the
    // image of views. A window's id is its layout's, and it is hidden unless it says visible.
    bool ReadPaneSettings(CAttributes& attributes, SResourceObject& object, std::int16_t layoutID)
    {
        const bool window = object.kind == EResourceKind::Window;
        const bool pane = object.kind == EResourceKind::View || object.kind == EResourceKind::Pane;
        // Attachments and groups have no frame or states. Their attributes stay untaken here and
        // are left to ReadClassAttributes.
        if (!window && !pane) {
            return true;
        }
        SPaneInfo& info = object.paneInfo;
        if (window) {
            // The window's id is not entered in mPaneIDs, so a pane in it may have the same
            // number, and references find panes only.
            info.paneID = layoutID;
            info.visible = false;
        } else if (const std::string* id = attributes.Take("id")) {
            if (!Number(*id, "id", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                        info.paneID)) {
                return false;
            }
            // Id 0 may be used by any number of panes. It does not enter the set, so a reference
            // to pane 0 does not resolve.
            if (info.paneID != 0 && !mPaneIDs.insert(info.paneID).second) {
                return Fail("pane id " + std::to_string(info.paneID) + " appears twice");
            }
        }
        const std::string* frame = attributes.Take("frame");
        std::vector<std::int32_t> numbers;
        if (frame == nullptr) {
            return Fail(ElementText() + " lacks 'frame'");
        }
        // A window needs at least one pixel each way, while a pane may be empty: "10 20 0 0" is a
        // good frame for a pane and a bad one for a window.
        const std::int32_t minSize = window ? 1 : 0;
        // The sizes are tested behind ParseNumbers in the same condition, because numbers is sure
        // to have four entries only after it has succeeded.
        if (!ParseNumbers(*frame, 4, -1000000, 1000000, numbers) || numbers[2] < minSize || numbers[3] < minSize) {
            return Fail("bad frame " + Quoted(*frame) + " (left top width height, sizes " + std::to_string(minSize) +
                        " or more)");
        }
        info.left = numbers[0];
        info.top = numbers[1];
        info.width = numbers[2];
        info.height = numbers[3];
        // The image is as large as the frame, unless a view gives an image size of its own further
        // down.
        object.imageSize = SDimension32{info.width, info.height};
        // An attribute left out keeps the value that info already has; for a window that is the
        // false set above.
        if (const std::string* visible = attributes.Take("visible");
            visible && !Boolean(*visible, "visible", info.visible)) {
            return false;
        }
        if (const std::string* userCon = attributes.Take("usercon");
            userCon && !Number(*userCon, "usercon", std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), info.userCon)) {
            return false;
        }
        // Windows know neither "enabled" nor "bind" here. If one is given, it stays untaken and
        // ends as an unknown attribute, unless the attribute lists for the window define it.
        if (window) {
            return true;
        }
        if (const std::string* enabled = attributes.Take("enabled");
            enabled && !Boolean(*enabled, "enabled", info.enabled)) {
            return false;
        }
        if (const std::string* bind = attributes.Take("bind")) {
            unsigned bits = 0;
            if (!Bits(*bind, "bind", kBindingWords, bits)) {
                return false;
            }
            // The flags stand in the order left, top, right, bottom: "left right" gives the bits 1
            // and 4, together 5, and sets the first and the third. An attribute with no words in
            // it clears all four.
            info.bindings = SBooleanRect{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
        }
        if (object.kind != EResourceKind::View) {
            return true;
        }
        if (const std::string* image = attributes.Take("image")) {
            // numbers is used again for each attribute; ParseNumbers empties it at the start. The
            // image size allows 0 but nothing negative, unlike the scroll position below.
            if (!ParseNumbers(*image, 2, 0, 1000000000, numbers)) {
                return Fail("bad image size " + Quoted(*image) + " (width height)");
            }
            object.imageSize = SDimension32{numbers[0], numbers[1]};
        }
        if (const std::string* scroll = attributes.Take("scroll")) {
            if (!ParseNumbers(*scroll, 2, -1000000000, 1000000000, numbers)) {
                return Fail("bad scroll position " + Quoted(*scroll) + " (h v)");
            }
            object.scrollPosition = SPoint32{numbers[0], numbers[1]};
        }
        return true;
    }

    // Goes through the definitions and not through the attributes as written, so the values stand
    // in the order of the definitions whatever the order in the file. An attribute the file leaves
    // out gets no entry, and no default is filled in for it.
    bool ReadClassAttributes(CAttributes& attributes, const std::vector<SAttributeDef>& definitions,
                             SResourceObject& object)
    {
        for (const SAttributeDef& definition : definitions) {
            const std::string* text = attributes.Take(definition.name);
            if (text == nullptr) {
                continue;
            }
            SResourceAttribute& attribute = object.attributes.emplace_back();
            attribute.name = definition.name;
            // The text is kept as written beside what ReadValue makes of it, so a Choice can be
            // read by its word as well as by its index.
            attribute.word = *text;
            if (!ReadValue(definition, *text, attribute)) {
                return false;
            }
        }
        return true;
    }

    // Fills numbers or texts according to the type in the definition: a Boolean as 0 or 1, a
    // Choice as an index, text keys as the texts they name. Types that refer to something else
    // also note a reference for the later checks.
    bool ReadValue(const SAttributeDef& definition, const std::string& text, SResourceAttribute& attribute)
    {
        std::vector<std::int32_t>& numbers = attribute.numbers;
        std::int32_t number = 0;
        switch (definition.type) {
        case EAttributeType::Integer:
            if (!Number(text, definition.name, definition.minValue, definition.maxValue, number)) {
                return false;
            }
            numbers.push_back(number);
            return true;
        case EAttributeType::Boolean: {
            bool flag = false;
            if (!Boolean(text, definition.name, flag)) {
                return false;
            }
            numbers.push_back(flag ? 1 : 0);
            return true;
        }
        case EAttributeType::Code:
        case EAttributeType::Implementation: {
            FourCharCode code = 0;
            if (!Code(text, definition.name, code)) {
                return false;
            }
            // Implementations are looked up at once and not collected like the other references,
            // since they come from the registrar and not from the file.
            if (definition.type == EAttributeType::Implementation && !URegistrar::IsImplementationRegistered(code)) {
                return Fail("unknown implementation id '" + FourCharCodeText(code) + "'");
            }
            // The cast keeps all 32 bits, so a code that begins with a character above 127 is
            // stored as a negative number. Cast it back to FourCharCode before comparing it.
            numbers.push_back(std::int32_t(code));
            return true;
        }
        case EAttributeType::Choice:
            // With the choices "none", "single" and "double" the text "single" gives 1. The stored
            // index depends on the order in the definition, so reordering the choices changes what
            // readers of the object get.
            for (std::size_t i = 0; i < definition.choices.size(); ++i) {
                if (definition.choices[i] == text) {
                    numbers.push_back(std::int32_t(i));
                    return true;
                }
            }
            return Fail("unknown value " + Quoted(text) + " for '" + definition.name + "'");
        case EAttributeType::IntegerPair:
        case EAttributeType::IntegerList:
            if (!ParseNumbers(text, definition.type == EAttributeType::IntegerPair ? 2 : 0, definition.minValue,
                              definition.maxValue, numbers)) {
                return Fail("bad numbers " + Quoted(text) + " for '" + definition.name + "' (" +
                            std::to_string(definition.minValue) + " to " + std::to_string(definition.maxValue) + ")");
            }
            return true;
        case EAttributeType::Text:
            return TextKey(text, definition.name, attribute.texts.emplace_back());
        case EAttributeType::TextList:
            for (std::string_view key : Words(text)) {
                // A lone "-" is an entry of its own, stored with list 0 and item 0 and not looked
                // up in the language texts: "100/1 - 100/2" gives three texts, the second of them
                // a dash.
                if (key == "-") {
                    attribute.texts.push_back(SResourceText{0, 0, "-"});
                } else if (!TextKey(key, definition.name, attribute.texts.emplace_back())) {
                    return false;
                }
            }
            return true;
        case EAttributeType::PaneRef:
            if (!Number(text, definition.name, std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max(), number)) {
                return false;
            }
            numbers.push_back(number);
            mPaneReferences.push_back(SReference{definition.type, number, Line(), mWhere});
            return true;
        case EAttributeType::LayoutRef:
        case EAttributeType::LayoutList:
        case EAttributeType::MenuRef:
        case EAttributeType::TextTraitsRef:
        case EAttributeType::ColorTableRef:
            // A LayoutList may name several layouts or none; each of the other types needs exactly
            // one id.
            if (!ParseNumbers(text, definition.type == EAttributeType::LayoutList ? 0 : 1, -32768, 32767, numbers)) {
                return Fail("bad id " + Quoted(text) + " for '" + definition.name + "' (-32768 to 32767)");
            }
            for (std::int32_t id : numbers) {
                // Text traits 0 cannot be defined in a file, as ReadTextTraits refuses that id, so
                // a reference to them would fail every time. It is let through without a check.
                if (definition.type != EAttributeType::TextTraitsRef || id != 0) {
                    mFileReferences.push_back(SReference{definition.type, id, Line(), mWhere});
                }
                if (definition.type == EAttributeType::LayoutRef || definition.type == EAttributeType::LayoutList) {
                    // Filed under the layout being read, so that CheckPanelCycles can walk from a
                    // layout to the panels it names. The same reference is also in
                    // mFileReferences, which proves that the panel exists.
                    mPanels.emplace(mLayoutID, SReference{definition.type, id, Line(), mWhere});
                }
            }
            return true;
        }
        return Fail("unknown attribute '" + definition.name + "'");
    }

    // --- Menus, menu bars, colour tables, text traits

    void ReadMenu()
    {
        SMenuResource menu;
        menu.line = Line();
        CAttributes attributes(mReader);
        if (!StartResource(attributes, mFile.menus, "menu", menu.menuID)) {
            return;
        }
        const std::string* title = attributes.Take("title");
        if (title == nullptr) {
            Fail("<menu> lacks 'title'");
            return;
        }
        if (!TextKey(*title, "title", menu.title) || !CheckNoneLeft(attributes, "<menu>")) {
            return;
        }
        while (NextChild()) {
            const std::string name = ElementName();
            // Separators are items too and count in the order of the menu. The reference is used
            // only until the next turn, when the list may move as it grows.
            SMenuItemResource& item = menu.items.emplace_back();
            item.line = Line();
            if (name == "separator") {
                item.separator = true;
                if (!CheckNoAttributes() || !CheckNoChildren()) {
                    return;
                }
            } else if (name == "item") {
                // ReadMenuItem deals with the attributes only; CheckNoChildren then takes the
                // reader to the item's end tag.
                if (!ReadMenuItem(item) || !CheckNoChildren()) {
                    return;
                }
            } else {
                Fail("<" + Cut(name) + "> is not allowed in a menu");
                return;
            }
        }
        // The loop also ends on an error, and a menu cut short by one is not stored.
        if (!Failed()) {
            mFile.menus.emplace(menu.menuID, std::move(menu));
        }
    }

    bool ReadMenuItem(SMenuItemResource& item)
    {
        CAttributes attributes(mReader);
        const std::string* text = attributes.Take("text");
        if (text == nullptr) {
            return Fail("<item> lacks 'text'");
        }
        if (!TextKey(*text, "text", item.text)) {
            return false;
        }
        if (const std::string* command = attributes.Take("command");
            command && !Number(*command, "command", std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), item.command)) {
            return false;
        }
        const std::string* key = attributes.Take("key");
        // Must come before the modifiers are read, because MenuKey sets Command and the attribute
        // then replaces it. Key "S" alone is Command-S; with the modifiers "command shift" both
        // apply, and with "shift" Command is gone.
        if (key != nullptr && !MenuKey(*key, item)) {
            return false;
        }
        if (const std::string* modifiers = attributes.Take("modifiers")) {
            unsigned bits = 0;
            if (key == nullptr) {
                return Fail("'modifiers' without a 'key'");
            }
            if (!Bits(*modifiers, "modifiers", kModifierWords, bits)) {
                return false;
            }
            item.modifiers = std::uint16_t(bits);
        }
        if (const std::string* mark = attributes.Take("mark")) {
            if (*mark == "check") {
                item.mark = kMenuCheckMark;
            } else if (*mark == "diamond") {
                item.mark = kMenuDiamondMark;
            } else if (*mark == "bullet") {
                // The last word allowed, "none", passes the test below and leaves the mark the
                // item was made with.
                item.mark = kMenuBulletMark;
            } else if (*mark != "none") {
                return Fail("unknown value " + Quoted(*mark) + " for 'mark' (check, diamond, bullet or none)");
            }
        }
        if (const std::string* style = attributes.Take("style")) {
            unsigned bits = 0;
            if (!Bits(*style, "style", kStyleWords, bits)) {
                return false;
            }
            item.style = std::uint8_t(bits);
        }
        if (const std::string* enabled = attributes.Take("enabled");
            enabled && !Boolean(*enabled, "enabled", item.enabled)) {
            return false;
        }
        if (const std::string* submenu = attributes.Take("submenu")) {
            std::int32_t id = 0;
            if (!Number(*submenu, "submenu", -32768, 32767, id)) {
                return false;
            }
            // The range check above makes the cast to 16 bits lossless. The submenu may stand
            // further down in the file, so its existence is checked when the whole file has been
            // read.
            item.submenuID = std::int16_t(id);
            mFileReferences.push_back(SReference{EAttributeType::MenuRef, id, Line(), mWhere});
        }
        return CheckNoneLeft(attributes, "<item>");
    }

    // A key equivalent: one character, or the name of a special key; Command unless the
    // item names its modifiers.
    bool MenuKey(const std::string& text, SMenuItemResource& item)
    {
        item.modifiers = cmdKey;
        // The names are tried first, so a text such as "Tab" is settled before the rule of a
        // single character is applied.
        for (const SNamedKey& named : kNamedKeys) {
            if (text == named.name) {
                item.keyChar = named.keyChar;
                item.keyCode = named.keyCode;
                return true;
            }
        }
        bool lossless = false;
        std::string macRoman = MacRoman::FromUtf8(text, &lossless);
        // Refuses the control characters, the blank and the forward delete character. These keys
        // are written by name, as "Return", "Space" or "ForwardDelete".
        if (!lossless || macRoman.size() != 1 || std::uint8_t(macRoman[0]) <= char_Space ||
            std::uint8_t(macRoman[0]) == char_FwdDelete) {
            return Fail("bad key " + Quoted(text) + " (one character or the name of a key)");
        }
        char c = macRoman[0];
        // Small letters are stored as capitals, so "s" and "S" mean the same key. This holds for a
        // to z only; an accented small letter stays as it is. No key code is set for a single
        // character, so the item keeps its initial one.
        item.keyChar = std::uint8_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return true;
    }

    void ReadMenuBar()
    {
        SMenuBarResource bar;
        bar.line = Line();
        CAttributes attributes(mReader);
        if (!StartResource(attributes, mFile.menuBars, "menu bar", bar.menuBarID)) {
            return;
        }
        const std::string* menus = attributes.Take("menus");
        std::vector<std::int32_t> ids;
        if (menus == nullptr) {
            Fail("<menubar> lacks 'menus'");
            return;
        }
        // An attribute without any ids is accepted and gives a bar without menus; a missing
        // attribute is not.
        if (!ParseNumbers(*menus, 0, -32768, 32767, ids)) {
            Fail("bad menu ids " + Quoted(*menus) + " for 'menus'");
            return;
        }
        for (std::int32_t id : ids) {
            bar.menuIDs.push_back(std::int16_t(id));
            mFileReferences.push_back(SReference{EAttributeType::MenuRef, id, bar.line, mWhere});
        }
        if (CheckNoneLeft(attributes, "<menubar>") && CheckNoChildren()) {
            mFile.menuBars.emplace(bar.menuBarID, std::move(bar));
        }
    }

    void ReadColorTable()
    {
        SColorTableResource table;
        table.line = Line();
        CAttributes attributes(mReader);
        if (!StartResource(attributes, mFile.colorTables, "colour table", table.tableID) ||
            !CheckNoneLeft(attributes, "<colortable>")) {
            return;
        }
        while (NextChild()) {
            if (ElementName() != "color") {
                Fail(ElementText() + " is not allowed in a colour table");
                return;
            }
            CAttributes color(mReader);
            const std::string* rgb = color.Take("rgb");
            if (rgb == nullptr) {
                Fail("<color> lacks 'rgb'");
                return;
            }
            // The new entry is filled in place, so the table keeps the order of the file. After a
            // bad colour the entry stays behind, but the table is then not stored.
            if (!Color(*rgb, "rgb", table.colors.emplace_back()) || !CheckNoneLeft(color, "<color>") ||
                !CheckNoChildren()) {
                return;
            }
        }
        if (!Failed() && table.colors.empty()) {
            // The table's first line is passed, because the reader already stands at its end tag.
            Fail("the colour table holds no colour", table.line);
        }
        if (!Failed()) {
            mFile.colorTables.emplace(table.tableID, std::move(table));
        }
    }

    void ReadTextTraits()
    {
        STextTraitsResource traits;
        traits.line = Line();
        CAttributes attributes(mReader);
        if (!StartResource(attributes, mFile.textTraits, "text traits", traits.traitsID)) {
            return;
        }
        if (traits.traitsID == 0) {
            Fail("text traits 0 are the system font's and cannot be given");
            return;
        }
        // All attributes but the id are optional; one left out keeps the initial value of the
        // resource.
        if (const std::string* font = attributes.Take("font")) {
            bool lossless = false;
            traits.fontName = MacRoman::FromUtf8(*font, &lossless);
            // The length is that of the converted name, so an accented letter counts once.
            if (!lossless || traits.fontName.size() > 255) {
                Fail("bad font name " + Quoted(*font));
                return;
            }
        }
        std::int32_t number = 0;
        if (const std::string* size = attributes.Take("size")) {
            if (!Number(*size, "size", 0, 32767, number)) {
                return;
            }
            traits.size = std::int16_t(number);
        }
        if (const std::string* style = attributes.Take("style")) {
            unsigned bits = 0;
            if (!Bits(*style, "style", kStyleWords, bits)) {
                return;
            }
            traits.style = std::uint8_t(bits);
        }
        if (const std::string* justification = attributes.Take("justification")) {
            const std::pair<std::string_view, std::int16_t> kinds[] = {
                {"default", teFlushDefault}, {"left", teFlushLeft}, {"center", teCenter}, {"right", teFlushRight}};
            bool known = false;
            for (const auto& [word, value] : kinds) {
                if (*justification == word) {
                    traits.justification = value;
                    known = true;
                }
            }
            if (!known) {
                Fail("unknown value " + Quoted(*justification) +
                     " for 'justification' (default, left, center or right)");
                return;
            }
        }
        if (const std::string* color = attributes.Take("color"); color && !Color(*color, "color", traits.color)) {
            return;
        }
        if (CheckNoneLeft(attributes, "<texttraits>") && CheckNoChildren()) {
            mFile.textTraits.emplace(traits.traitsID, std::move(traits));
        }
    }

    // --- References

    bool Resolves(const SReference& reference) const
    {
        // mPaneIDs holds the ids of the layout read last, so pane references must be checked
        // before ReadLayout starts on the next one and empties the set.
        switch (reference.type) {
        case EAttributeType::PaneRef:
            return mPaneIDs.count(reference.id) != 0;
        case EAttributeType::LayoutRef:
        case EAttributeType::LayoutList: {
            const SLayoutResource* layout = mFile.FindLayout(reference.id);
            // It is not enough that the layout exists: its root must be a view, so a window's
            // layout cannot be named as a panel.
            return layout != nullptr && layout->root.kind == EResourceKind::View;
        }
        case EAttributeType::MenuRef:
            return mFile.FindMenu(reference.id) != nullptr;
        case EAttributeType::TextTraitsRef:
            return mFile.FindTextTraits(reference.id) != nullptr;
        case EAttributeType::ColorTableRef:
            return mFile.FindColorTable(reference.id) != nullptr;
        default:
            return true;
        }
    }

    // Should treat the same types as Resolves. One that is handled there but not here would be
    // told only as "no" and a number.
    static std::string Missing(const SReference& reference)
    {
        const std::string id = std::to_string(reference.id);
        switch (reference.type) {
        case EAttributeType::PaneRef:
            return "no pane " + id + " in the layout";
        case EAttributeType::LayoutRef:
        case EAttributeType::LayoutList:
            return "no view layout " + id + " in the file";
        case EAttributeType::MenuRef:
            return "no menu " + id + " in the file";
        case EAttributeType::TextTraitsRef:
            return "no text traits " + id + " in the file";
        case EAttributeType::ColorTableRef:
            return "no colour table " + id + " in the file";
        default:
            return "no " + id;
        }
    }

    bool CheckReferences(const std::vector<SReference>& references)
    {
        for (const SReference& reference : references) {
            if (!Resolves(reference)) {
                // Place and line come from the reference, as the reader is past the resource by
                // now. mWhere must be set first, because Fail copies it into the error.
                mWhere = reference.where;
                return Fail(Missing(reference), reference.line);
            }
        }
        return true;
    }

    // A view layout whose panels lead back to it would be built without end.
    bool CheckPanelCycles()
    {
        // done is shared by all the starts and holds the layouts whose panels are known not to
        // lead back, so each is walked through once. path is new for each start and holds just the
        // layouts on the way from it down to the present one.
        std::set<std::int16_t> done;
        for (const auto& [layoutID, reference] : mPanels) {
            std::set<std::int16_t> path;
            if (!VisitPanels(layoutID, path, done)) {
                return false;
            }
        }
        return true;
    }

    // Goes through the panels depth first; a panel that is still on path closes a cycle. If 10
    // names 11 and 11 names 10, the visit to 11 finds 10 on path and fails. If 10 names 11 and 12
    // and both name 13, the second visit to 13 finds it in done, which is no error.
    bool VisitPanels(std::int16_t layoutID, std::set<std::int16_t>& path, std::set<std::int16_t>& done)
    {
        if (done.count(layoutID) != 0) {
            return true;
        }
        path.insert(layoutID);
        auto [first, last] = mPanels.equal_range(layoutID);
        for (auto it = first; it != last; ++it) {
            const SReference& reference = it->second;
            // The ids were read within the 16-bit range, so the cast loses nothing.
            const auto panel = std::int16_t(reference.id);
            if (path.count(panel) != 0) {
                mWhere = reference.where;
                return Fail("panel layout " + std::to_string(panel) + " holds itself", reference.line);
            }
            if (!VisitPanels(panel, path, done)) {
                return false;
            }
        }
        // Taken off path again, so that another branch may name the same layout. Without this a
        // panel used in two places could be mistaken for one that holds itself.
        path.erase(layoutID);
        done.insert(layoutID);
        return true;
    }

    CResourceTokenReader mReader;
    const CLanguageResources& mTexts;
    // Taken by windows of every class, before the attributes of their own class; see ReadObject.
    const std::vector<SAttributeDef> mWindowAttributes;
    SResourceFile mFile;
    CLayoutResources::SError mError;
    // Set by Fail alone. An error of the token reader does not set it, which is why Failed asks
    // for both.
    bool mFailed = false;
    // The resource being read, as in "layout 128", for messages; empty between two resources.
    std::string mWhere;
    // Of the layout being read: its pane ids and the references to them.
    std::set<PaneIDT> mPaneIDs;
    std::vector<SReference> mPaneReferences;
    // To layouts, menus, text traits and colour tables, checked once the file is read.
    std::vector<SReference> mFileReferences;
    // The panels each layout names (multi-panel views), by the naming layout's id.
    std::int16_t mLayoutID = 0;
    std::multimap<std::int16_t, SReference> mPanels;
};
} // namespace

std::shared_ptr<const SResourceFile> CLayoutResources::Read(std::string_view data, const std::string& fileName,
                                                            const CLanguageResources& texts, SError* error)
{
    const CResourceTokens tokens = CResourceTokens::FromXml(data);
    return Read(tokens, fileName, texts, error);
}

// A null result means failure, with the reason in error if one was given. After a success error is
// left as it was.
std::shared_ptr<const SResourceFile> CLayoutResources::Read(const CResourceTokens& tokens, const std::string& fileName,
                                                            const CLanguageResources& texts, SError* error)
{
    CParser parser(tokens, fileName, texts);
    if (!parser.Parse()) {
        if (error) {
            *error = parser.Error();
        }
        return nullptr;
    }
    return parser.TakeFile();
}

std::shared_ptr<const SResourceFile> CLayoutResources::ReadFile(const std::filesystem::path& file,
                                                                const CLanguageResources& texts, SError* error)
{
    QFile in(QFile::decodeName(QByteArray(file.c_str())));
    std::string problem;
    QByteArray data;
    if (!in.open(QIODevice::ReadOnly)) {
        problem = "the file cannot be opened (" + in.errorString().toStdString() + ")";
    } else {
        data = in.readAll();
        if (in.error() != QFileDevice::NoError) {
            problem = "the file cannot be read (" + in.errorString().toStdString() + ")";
        }
    }
    if (!problem.empty()) {
        if (error) {
            *error = SError{0, std::string(), problem};
        }
        return nullptr;
    }
    // The view points into data, which therefore has to live until Read has returned.
    const std::string_view text(data.constData(), std::size_t(data.size()));
    return Read(CResourceTokens::ForFile(file, text), file.string(), texts, error);
}

std::string CLayoutResources::Describe(const std::string& fileName, const SError& error)
{
    const std::string ending = ", so none of its windows and menus can be opened.";
    if (error.line <= 0) {
        // The file itself could not be had.
        return "The layout file \"" + fileName + "\" cannot be used: " + error.what + ending;
    }
    std::string place = "line " + std::to_string(error.line);
    if (!error.where.empty()) {
        place += ", " + error.where;
    }
    return "The layout file \"" + fileName + "\" is damaged (" + place + ": " + error.what + ")" + ending;
}
