#pragma once

#include "platform/framework/LComparator.h"
#include "platform/framework/LDataBrowserItem.h"

#include <cstdlib>
#include <string>

// The rows of the data browser tests: a name and a count in two columns; the count may be
// edited, unless the row refuses edits; a row may be a container.
inline constexpr DataBrowserPropertyID kRowName = MakeFourCharCode("name");
inline constexpr DataBrowserPropertyID kRowCount = MakeFourCharCode("cnt ");

class CTestRow : public LDataBrowserItem
{
public:
    CTestRow(std::string name, int count, bool container = false)
        : name(std::move(name)), count(count), container(container)
    {
    }

    std::string name;
    int count;
    bool container;
    bool editable = true;
    bool refusesEdits = false;

    std::int32_t GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue) override
    {
        if (setValue) {
            if (property != kRowCount || refusesEdits) {
                return errDataBrowserPropertyNotSupported;
            }
            count = std::atoi(data.text.c_str());
            return kDataBrowserNoErr;
        }
        switch (property) {
        case kRowName:
            data.text = name;
            return kDataBrowserNoErr;
        case kRowCount:
            data.text = std::to_string(count);
            return kDataBrowserNoErr;
        case kDataBrowserItemIsEditableProperty:
            data.boolean = editable;
            return kDataBrowserNoErr;
        case kDataBrowserItemIsContainerProperty:
            data.boolean = container;
            return kDataBrowserNoErr;
        default:
            return errDataBrowserPropertyNotSupported;
        }
    }
};

// Orders by the sort column: counts by value, names by their bytes; ties are left to the
// browser.
class CTestRowComparator : public LComparator
{
public:
    std::int32_t Compare(const void* one, const void* two, std::uint32_t, std::uint32_t) const override
    {
        const auto& a = *static_cast<const CTestRow*>(static_cast<const LDataBrowserItem*>(one));
        const auto& b = *static_cast<const CTestRow*>(static_cast<const LDataBrowserItem*>(two));
        return mProperty == kRowCount ? a.count - b.count : a.name.compare(b.name);
    }
    std::int32_t CompareToKey(const void*, std::uint32_t, const void* key) override
    {
        mProperty = *static_cast<const DataBrowserPropertyID*>(key);
        return 0;
    }

private:
    DataBrowserPropertyID mProperty = 0;
};
