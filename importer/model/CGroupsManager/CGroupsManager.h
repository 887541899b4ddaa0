#pragma once

#include "importer/model/ULog/ULog.h"

#include <map>
#include <memory>
#include <set>
#include <string>

template <class Element> class CManagedGroup;

// The registry of one worksheet of which group holds each element directly. Every group of
// the worksheet is created with it and consults it whenever elements join or leave; the
// manager owns neither groups nor elements. Element is the model's element class, whose
// GetName() gives the product number that warnings name.
//
// Groups and manager may end in either order: a group that outlives its manager finds no
// manager any more (the old code used the freed one), and a manager never follows a group
// pointer after the group is gone, because a group leaves the manager when it ends.
template <class Element> class CGroupsManager
{
public:
    using TGroup = CManagedGroup<Element>;

    CGroupsManager() = default;
    CGroupsManager(const CGroupsManager&) = delete;
    CGroupsManager& operator=(const CGroupsManager&) = delete;

    // A new empty group without parent, made with this manager and recorded; the caller owns it.
    std::unique_ptr<TGroup> CreateGroup();
    // Forgets the group; does not delete it.
    void RemoveGroup(const TGroup* group);
    // Records that the group holds the element; an element that has a group keeps it.
    void Group(const Element* element, TGroup* group);
    void Ungroup(const Element* element);
    bool IsInGroup(const Element* element) const;
    // The group that holds the element directly, or null.
    TGroup* GetGroupForGeometry(const Element* element) const;
    // The top-most ancestor of the element's group, or null when it has none.
    TGroup* GetRootGroup(const Element* element) const;
    // The groups made through CreateGroup and not removed.
    const std::set<const TGroup*>& GetGroups() const { return mGroups; }

private:
    friend TGroup;

    static std::string NameOf(const Element* element) { return std::string(element->GetName()); }

    std::set<const TGroup*> mGroups;
    std::map<const Element*, TGroup*> mAssociations;
    // Owns nothing: it only lets groups see whether their manager still exists.
    std::shared_ptr<CGroupsManager> mLifetime{this, [](CGroupsManager*) {}};
};

template <class Element> std::unique_ptr<CManagedGroup<Element>> CGroupsManager<Element>::CreateGroup()
{
    auto group = std::make_unique<TGroup>(this);
    mGroups.insert(group.get());
    return group;
}

template <class Element> void CGroupsManager<Element>::RemoveGroup(const TGroup* group)
{
    mGroups.erase(group);
}

template <class Element> void CGroupsManager<Element>::Group(const Element* element, TGroup* group)
{
    auto [found, inserted] = mAssociations.try_emplace(element, group);
    if (!inserted) {
        ULog::Warn("%s: Failed to associate with group %p - Element %s already in group %p", __PRETTY_FUNCTION__,
                   static_cast<const void*>(group), NameOf(element).c_str(), static_cast<const void*>(found->second));
    }
}

template <class Element> void CGroupsManager<Element>::Ungroup(const Element* element)
{
    if (mAssociations.erase(element) == 0) {
        ULog::Warn("%s: Failed to disassociate - Element %s not grouped", __PRETTY_FUNCTION__, NameOf(element).c_str());
    }
}

template <class Element> bool CGroupsManager<Element>::IsInGroup(const Element* element) const
{
    return mAssociations.count(element) != 0;
}

template <class Element>
CManagedGroup<Element>* CGroupsManager<Element>::GetGroupForGeometry(const Element* element) const
{
    auto found = mAssociations.find(element);
    if (found == mAssociations.end()) {
        ULog::Warn("%s: Element %s not grouped", __PRETTY_FUNCTION__, NameOf(element).c_str());
        return nullptr;
    }
    return found->second;
}

template <class Element> CManagedGroup<Element>* CGroupsManager<Element>::GetRootGroup(const Element* element) const
{
    TGroup* group = GetGroupForGeometry(element);
    return group ? group->GetRootGroup() : nullptr;
}

#include "importer/model/CGroupsManager/CManagedGroup.h"
