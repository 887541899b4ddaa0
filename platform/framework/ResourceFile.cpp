#include "platform/framework/ResourceFile.h"

namespace
{
template <class Map> const typename Map::mapped_type* FindIn(const Map& map, std::int32_t id)
{
    if (id != std::int16_t(id)) {
        return nullptr;
    }
    auto it = map.find(std::int16_t(id));
    return it == map.end() ? nullptr : &it->second;
}

const SResourceObject* FindObjectIn(const SResourceObject& object, PaneIDT paneID)
{
    if (object.kind != EResourceKind::Attachment && object.kind != EResourceKind::RadioGroup &&
        object.kind != EResourceKind::TabGroup && object.paneInfo.paneID == paneID) {
        return &object;
    }
    for (const SResourceObject& child : object.children) {
        if (const SResourceObject* found = FindObjectIn(child, paneID)) {
            return found;
        }
    }
    return nullptr;
}
} // namespace

const SResourceAttribute* SResourceObject::Find(std::string_view name) const
{
    for (const SResourceAttribute& attribute : attributes) {
        if (attribute.name == name) {
            return &attribute;
        }
    }
    return nullptr;
}

std::int32_t SResourceObject::Number(std::string_view name, std::int32_t fallback) const
{
    const SResourceAttribute* attribute = Find(name);
    return attribute != nullptr && !attribute->numbers.empty() ? attribute->numbers.front() : fallback;
}

FourCharCode SResourceObject::Code(std::string_view name, FourCharCode fallback) const
{
    return FourCharCode(Number(name, std::int32_t(fallback)));
}

const std::vector<std::int32_t>& SResourceObject::Numbers(std::string_view name) const
{
    static const std::vector<std::int32_t> none;
    const SResourceAttribute* attribute = Find(name);
    return attribute != nullptr ? attribute->numbers : none;
}

bool SResourceObject::Pair(std::string_view name, std::int32_t& first, std::int32_t& second) const
{
    const std::vector<std::int32_t>& numbers = Numbers(name);
    if (numbers.size() != 2) {
        return false;
    }
    first = numbers[0];
    second = numbers[1];
    return true;
}

std::string SResourceObject::Word(std::string_view name, const std::string& fallback) const
{
    const SResourceAttribute* attribute = Find(name);
    return attribute != nullptr ? attribute->word : fallback;
}

std::string SResourceObject::Text(std::string_view name) const
{
    const SResourceAttribute* attribute = Find(name);
    return attribute != nullptr && !attribute->texts.empty() ? attribute->texts.front().text : std::string();
}

std::vector<std::string> SResourceObject::Texts(std::string_view name) const
{
    std::vector<std::string> texts;
    if (const SResourceAttribute* attribute = Find(name)) {
        texts.reserve(attribute->texts.size());
        for (const SResourceText& text : attribute->texts) {
            texts.push_back(text.text);
        }
    }
    return texts;
}

const SResourceObject* SLayoutResource::FindObject(PaneIDT paneID) const
{
    return paneID == 0 ? nullptr : FindObjectIn(root, paneID);
}

const SLayoutResource* SResourceFile::FindLayout(std::int32_t layoutID) const
{
    return FindIn(layouts, layoutID);
}

const SMenuResource* SResourceFile::FindMenu(std::int32_t menuID) const
{
    return FindIn(menus, menuID);
}

const SMenuBarResource* SResourceFile::FindMenuBar(std::int32_t menuBarID) const
{
    return FindIn(menuBars, menuBarID);
}

const SColorTableResource* SResourceFile::FindColorTable(std::int32_t tableID) const
{
    return FindIn(colorTables, tableID);
}

const STextTraitsResource* SResourceFile::FindTextTraits(std::int32_t traitsID) const
{
    return FindIn(textTraits, traitsID);
}
