#pragma once

#include "platform/framework/FrameworkMessages.h"
#include "platform/framework/FrameworkTypes.h"
#include "platform/framework/LPane.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The program's window layouts, menus, colour tables and text traits as the layout file
// reader hands them out (platform/system/CLayoutResources; the file format is described in
// docs/language-resources.md). Plain values only: the reader checked everything, so the
// reanimator and the menu bar build from them without checking again. Every text is named
// by its key in the language file and carries the text the language file gave it when
// the file was read (Mac Roman).

// A four-character class id ('push', 'QvCM').
using ClassIDT = FourCharCode;

// A text of the language file: item `item` of string list `listID` ("600/2"), and that
// item's text in the language the layout file was read with (Mac Roman).
struct SResourceText
{
    std::int16_t listID = 0;
    std::int16_t item = 0;
    std::string text{};
    friend bool operator==(const SResourceText&, const SResourceText&) = default;
};

// What an object of a layout is, by the element that describes it and the class it names.
enum class EResourceKind
{
    Window,     // <window>: the root of a window's layout
    View,       // <pane> of a view class: holds subpanes
    Pane,       // <pane> of any other class
    Attachment, // <attachment>: attached to the pane, view or window it stands in
    RadioGroup, // <group>: the controls made inside are its members
    TabGroup    // <group>: the commanders made inside are its sub-commanders
};

// One attribute of an object beyond the ones every pane has, as its class declares it
// (URegistrar): numbers for integers, flags (0 or 1), codes, choices (the index of the
// word), pane, layout, menu, text-traits and colour-table references; texts for texts.
struct SResourceAttribute
{
    std::string name;
    std::string word; // the value as written (choices are compared by it)
    std::vector<std::int32_t> numbers;
    std::vector<SResourceText> texts;
};

// A listener link: the object it stands in listens to the broadcaster with this pane id
// (a pane of the same layout).
struct SListenerLink
{
    PaneIDT broadcasterID = 0;
    std::int32_t line = 0;
};

// One object of a layout: a window, a pane or view, an attachment or a group.
struct SResourceObject
{
    EResourceKind kind = EResourceKind::Pane;
    ClassIDT classID = 0;
    // The pane settings every pane, view and window has. A window's frame is its content
    // rectangle in global coordinates, its pane id the layout's id.
    SPaneInfo paneInfo;
    // Views: the image size (the frame's size unless given) and the scroll position.
    SDimension32 imageSize;
    SPoint32 scrollPosition;
    // The class's own attributes, in the order written.
    std::vector<SResourceAttribute> attributes;
    // Subpanes, attachments and groups, in the order written (the order they are made).
    std::vector<SResourceObject> children;
    std::vector<SListenerLink> listensTo;
    std::int32_t line = 0; // of the element in the file

    // The attribute, or null when the layout does not give it.
    const SResourceAttribute* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    // The attribute's first number (integers, flags, codes, references), or the fallback.
    std::int32_t Number(std::string_view name, std::int32_t fallback = 0) const;
    bool Flag(std::string_view name, bool fallback) const { return Number(name, fallback ? 1 : 0) != 0; }
    FourCharCode Code(std::string_view name, FourCharCode fallback) const;
    const std::vector<std::int32_t>& Numbers(std::string_view name) const;
    // The two numbers of a pair ("300 200"); false (both left as they were) when not given.
    bool Pair(std::string_view name, std::int32_t& first, std::int32_t& second) const;
    // A choice's word, or the fallback.
    std::string Word(std::string_view name, const std::string& fallback) const;
    // The text (Mac Roman) of a text attribute, empty when not given; the texts of a list.
    std::string Text(std::string_view name) const;
    std::vector<std::string> Texts(std::string_view name) const;
};

// One window (root kind Window) or view (root kind View, for panels and CreateView).
struct SLayoutResource
{
    std::int16_t layoutID = 0;
    SResourceObject root;
    std::int32_t line = 0;

    // The object with the pane id anywhere in the layout (the first), or null; 0 finds none.
    const SResourceObject* FindObject(PaneIDT paneID) const;
};

// Marks of menu items (the old platform's characters).
inline constexpr std::uint8_t kMenuNoMark = 0;
inline constexpr std::uint8_t kMenuCheckMark = 0x12;
inline constexpr std::uint8_t kMenuDiamondMark = 0x13;
inline constexpr std::uint8_t kMenuBulletMark = 0xA5;

// Text styles of menu items and text traits (bits).
inline constexpr std::uint8_t kStyleBold = 0x01;
inline constexpr std::uint8_t kStyleItalic = 0x02;
inline constexpr std::uint8_t kStyleUnderline = 0x04;
inline constexpr std::uint8_t kStyleOutline = 0x08;
inline constexpr std::uint8_t kStyleShadow = 0x10;
inline constexpr std::uint8_t kStyleCondense = 0x20;
inline constexpr std::uint8_t kStyleExtend = 0x40;

// One item of a menu. A separator has nothing but its line.
//
// The key equivalent: keyChar is the character (Mac Roman; letters in upper case) or 0;
// keyCode the virtual key code (vkey_F1, vkey_LeftArrow, ...) of a key named in the file
// instead of a character, else 0. modifiers are the keys held with it (cmdKey, shiftKey,
// optionKey, controlKey): Command unless the file says otherwise. No key: all three 0.
struct SMenuItemResource
{
    bool separator = false;
    SResourceText text;
    CommandT command = cmd_Nothing;
    std::uint8_t keyChar = 0;
    std::uint8_t keyCode = 0;
    std::uint16_t modifiers = 0;
    std::uint8_t mark = kMenuNoMark;
    std::uint8_t style = 0;
    bool enabled = true;
    std::int16_t submenuID = 0; // a menu of the same file, 0: none
    std::int32_t line = 0;
};

struct SMenuResource
{
    std::int16_t menuID = 0;
    SResourceText title;
    std::vector<SMenuItemResource> items;
    std::int32_t line = 0;
};

// A menu bar: its menus from left to right (ids of menus of the same file).
struct SMenuBarResource
{
    std::int16_t menuBarID = 0;
    std::vector<std::int16_t> menuIDs;
    std::int32_t line = 0;
};

struct SColorTableResource
{
    std::int16_t tableID = 0;
    std::vector<RGBColor> colors;
    std::int32_t line = 0;
};

// Justifications of text traits, as the old platform numbered them.
inline constexpr std::int16_t teFlushDefault = 0;
inline constexpr std::int16_t teCenter = 1;
inline constexpr std::int16_t teFlushRight = -1;
inline constexpr std::int16_t teFlushLeft = -2;

// How a control draws its text. A size of 0 means the system font's size; an empty font
// name the system font.
struct STextTraitsResource
{
    std::int16_t traitsID = 0;
    std::string fontName; // Mac Roman, kept as named (substituted only for drawing)
    std::int16_t size = 0;
    std::uint8_t style = 0;
    std::int16_t justification = teFlushDefault;
    RGBColor color;
    std::int32_t line = 0;
};

// Everything one layout file holds, by id.
struct SResourceFile
{
    std::string fileName; // as given to the reader, for messages
    std::map<std::int16_t, SLayoutResource> layouts;
    std::map<std::int16_t, SMenuResource> menus;
    std::map<std::int16_t, SMenuBarResource> menuBars;
    std::map<std::int16_t, SColorTableResource> colorTables;
    std::map<std::int16_t, STextTraitsResource> textTraits;

    // Null when the file has none with the id (ids outside 16 bits find none).
    const SLayoutResource* FindLayout(std::int32_t layoutID) const;
    const SMenuResource* FindMenu(std::int32_t menuID) const;
    const SMenuBarResource* FindMenuBar(std::int32_t menuBarID) const;
    const SColorTableResource* FindColorTable(std::int32_t tableID) const;
    const STextTraitsResource* FindTextTraits(std::int32_t traitsID) const;
};
