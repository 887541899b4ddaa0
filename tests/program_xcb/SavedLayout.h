#pragma once

// A layout file as the program's own reader gives it back: its tracks with their ends, for
// checking what the running program saved.
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SSavedElement
{
    std::string name;
    bool flex = false;
    // Its ends (millimetres, height in z), in the element's order.
    std::vector<CPoint> ends;
};

struct SSavedLayout
{
    std::vector<SSavedElement> elements;

    // Ends on the same point, at the same height (a helix passes over its start higher up).
    static bool Same(const CPoint& a, const CPoint& b, double tolerance = 0.05)
    {
        return std::hypot(a.x - b.x, a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
    }

    // The number of other elements with an end at the point.
    int EndsAt(const CPoint& at, std::size_t except) const
    {
        int count = 0;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (i == except) {
                continue;
            }
            for (const CPoint& end : elements[i].ends) {
                count += Same(end, at) ? 1 : 0;
            }
        }
        return count;
    }
};

// Reads the file as the program does (the layers' names resolved) and shows the worksheet read
// to the look; false when the reader does not take the file whole. The worksheet read is not
// the open one: nothing is installed or joined, the ends are the file's.
template <typename Look> bool LookAtLayoutFile(const std::filesystem::path& file, Look look)
{
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    bool loaded = false;
    {
        CWorksheet worksheet;
        loaded = worksheet.Load(file) == CWorksheet::ELoadResult::kLoaded;
        if (loaded) {
            look(worksheet);
        }
    }
    CLayer::ConfigureLayerNameResolver(nullptr);
    return loaded;
}

// Nothing when the reader does not take the file whole.
inline std::optional<SSavedLayout> ReadSavedLayout(const std::filesystem::path& file)
{
    SSavedLayout layout;
    const bool loaded = LookAtLayoutFile(file, [&layout](CWorksheet& worksheet) {
        for (CDDItem* item : worksheet.GetElements()) {
            SSavedElement element;
            element.name = item->GetElement()->GetName();
            element.flex = UElementInspector::HasFlexComponent(item->GetElement());
            std::vector<CJoint*> joints;
            item->GetJoints(joints, true);
            for (const CJoint* joint : joints) {
                element.ends.push_back(joint->GetAbsolutePos());
            }
            layout.elements.push_back(std::move(element));
        }
    });
    return loaded ? std::optional<SSavedLayout>(std::move(layout)) : std::nullopt;
}
