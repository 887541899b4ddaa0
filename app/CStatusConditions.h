#pragma once

#include "Source/Layers/CLayer.h"
#include "Source/Layers/CLayerList.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "ui/canvas/Layers/CLayerPalette.h"

#include <cstdint>

// The conditions of the command table's status rules, each worked out when first asked. The
// selection is only counted as far as a rule needs (up to two), so a pass over every command
// stays cheap on a large worksheet.
class CStatusConditions
{
public:
    // The conditions a rule may need all of (Needs).
    enum : std::uint32_t
    {
        kOpen = 1U << 0,            // a worksheet is open
        kNotDrawing = 1U << 1,      // no polygon or line is being drawn
        kAnySelected = 1U << 2,     // at least one element selected
        kOneSelected = 1U << 3,     // exactly one
        kSeveralSelected = 1U << 4, // more than one
        kLayerUsable = 1U << 5,     // the active layer is unlocked and visible
        kHasElements = 1U << 6,     // the worksheet holds an element
        kModified = 1U << 7,        // the document is modified
        kHasFile = 1U << 8,         // the worksheet has a file
        kHasGroups = 1U << 9,       // the worksheet holds a group
        kMayAddLayer = 1U << 10     // another layer may be added
    };

    // W: a worksheet is open.
    bool W() const { return Open() != nullptr; }
    // N: no polygon or line is being drawn.
    bool N() const { return CDDItem::sActiveItem == nullptr; }
    // n compared: at least one, exactly one, more than one selected.
    bool AnySelected() { return CountSelected() >= 1; }
    bool OneSelected() { return CountSelected() == 1; }
    bool SeveralSelected() { return CountSelected() >= 2; }
    // L: the active layer is unlocked and visible.
    bool L() const
    {
        const CWorksheet* worksheet = Open();
        const CLayerList* layers = worksheet != nullptr ? worksheet->GetLayerList() : nullptr;
        const CLayer* layer = layers != nullptr ? layers->GetActiveLayer() : nullptr;
        return layer != nullptr && !layer->GetLocked() && layer->GetIsVisible();
    }
    // E: the worksheet holds an element.
    bool E() const { return W() && !Open()->GetElements().empty(); }
    // M: the document is modified.
    bool M() const { return EData.edModified; }
    // F: the worksheet has a file.
    bool F() const { return W() && Open()->GetFSSpec() != nullptr; }
    // G1: the selection is one group.
    bool G1() const { return W() && UElementSelection::SelectionConsistsOfSingleGroup(Open()->GetElements()); }
    // G: the worksheet holds a group.
    bool G() const { return W() && Open()->GetNumberOfGroups() > 0; }
    // The worksheet's layers (0 without one).
    int Layers() const
    {
        const CLayerList* layers = W() ? Open()->GetLayerList() : nullptr;
        return layers != nullptr ? layers->GetNumberOfLayers() : 0;
    }
    // K: another layer may be added.
    bool K() const { return Layers() <= CLayerPalette::kMaxLayersForAdd; }

    // Every condition of the set holds (an empty set always does).
    bool All(std::uint32_t needs)
    {
        const struct
        {
            std::uint32_t condition;
            bool (*holds)(CStatusConditions&);
        } tests[] = {{kOpen, [](CStatusConditions& is) { return is.W(); }},
                     {kNotDrawing, [](CStatusConditions& is) { return is.N(); }},
                     {kAnySelected, [](CStatusConditions& is) { return is.AnySelected(); }},
                     {kOneSelected, [](CStatusConditions& is) { return is.OneSelected(); }},
                     {kSeveralSelected, [](CStatusConditions& is) { return is.SeveralSelected(); }},
                     {kLayerUsable, [](CStatusConditions& is) { return is.L(); }},
                     {kHasElements, [](CStatusConditions& is) { return is.E(); }},
                     {kModified, [](CStatusConditions& is) { return is.M(); }},
                     {kHasFile, [](CStatusConditions& is) { return is.F(); }},
                     {kHasGroups, [](CStatusConditions& is) { return is.G(); }},
                     {kMayAddLayer, [](CStatusConditions& is) { return is.K(); }}};
        for (const auto& test : tests) {
            if ((needs & test.condition) != 0 && !test.holds(*this)) {
                return false;
            }
        }
        return true;
    }

private:
    static CWorksheet* Open() { return EData.edWorksheet.get(); }

    int CountSelected()
    {
        if (mSelected < 0) {
            mSelected = 0;
            if (W()) {
                for (const CDDItem* item : Open()->GetElements()) {
                    if (item->IsSelected() && ++mSelected == 2) {
                        break;
                    }
                }
            }
        }
        return mSelected;
    }

    int mSelected = -1;
};
