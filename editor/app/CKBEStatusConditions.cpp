#include "editor/app/CKBEStatusConditions.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/windows/CKBEMainWindow.h"

bool CKBEStatusConditions::Lib() const
{
    return CGlobalEdData::gdRailSet != nullptr;
}

bool CKBEStatusConditions::Elem() const
{
    return Lib() && CGlobalEdData::gdActiveCIG != nullptr;
}

bool CKBEStatusConditions::Comp() const
{
    return Elem() && CGlobalEdData::gdActiveBIG != nullptr;
}

bool CKBEStatusConditions::Mod() const
{
    // What a field holds but has not taken yet is a change too: the command takes it first.
    return CGlobalEdData::gdModified || CKBEMainWindow::HasUntakenEdit();
}

bool CKBEStatusConditions::Flex()
{
    if (mFlex < 0) {
        mFlex = 0;
        if (Elem()) {
            const CCompositeItemGeometry& element = *CGlobalEdData::gdActiveCIG;
            for (int i = 0; i < element.GetNumberOfBIGs() && mFlex == 0; ++i) {
                const CBasicItemGeometry* component = element.GetBIGAtIndex(i);
                mFlex = component != nullptr && component->GetType() == CBasicItemGeometry::kFlexTrack ? 1 : 0;
            }
        }
    }
    return mFlex == 1;
}

bool CKBEStatusConditions::Track() const
{
    return Elem() && CGlobalEdData::gdActiveCIG->GetFirstTrackBIG() != nullptr;
}

bool CKBEStatusConditions::Multi() const
{
    return Elem() && CGlobalEdData::gdActiveCIG->GetNumberOfBIGs() > 1;
}

bool CKBEStatusConditions::All(std::uint32_t needs)
{
    const struct
    {
        std::uint32_t condition;
        bool (*holds)(CKBEStatusConditions&);
    } tests[] = {{kLib, [](CKBEStatusConditions& is) { return is.Lib(); }},
                 {kElem, [](CKBEStatusConditions& is) { return is.Elem(); }},
                 {kComp, [](CKBEStatusConditions& is) { return is.Comp(); }},
                 {kMod, [](CKBEStatusConditions& is) { return is.Mod(); }},
                 {kNotFlex, [](CKBEStatusConditions& is) { return !is.Flex(); }},
                 {kNotTrack, [](CKBEStatusConditions& is) { return !is.Track(); }},
                 {kMulti, [](CKBEStatusConditions& is) { return is.Multi(); }}};
    for (const auto& test : tests) {
        if ((needs & test.condition) != 0 && !test.holds(*this)) {
            return false;
        }
    }
    return true;
}
