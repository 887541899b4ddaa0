#pragma once

#include "importer/model/CGroupsManager/CGroupsManager.h"
#include "importer/model/ULog/ULog.h"

#include <algorithm>
#include <memory>
#include <vector>

// A group of the importer's build of the model: member elements, member groups and a parent,
// where the link from an element to its group lives in the worksheet's group manager. Parent
// and member-group links are always kept on both sides, and no group becomes its own ancestor.
template <class Element> class CManagedGroup
{
public:
    // manager may be null: such a group keeps its lists and asks no one.
    explicit CManagedGroup(CGroupsManager<Element>* manager);
    // Ungroups every member element, leaves the parent's member groups and the manager, and
    // leaves the member groups without parent.
    ~CManagedGroup();
    CManagedGroup(const CManagedGroup&) = delete;
    CManagedGroup& operator=(const CManagedGroup&) = delete;

    // Appends the element and records it with the manager, unless it has a group already.
    void AddMember(Element* element);
    // Makes sub a member group and this its parent; nothing when sub is this group or a
    // member at any depth already, or when this group lies below sub.
    void AddMember(CManagedGroup* sub);
    // Each ungrouped element becomes a member; for an element of another group, that
    // group's top-most ancestor becomes a member group instead.
    void Join(const std::vector<Element*>& elements);
    // A group that has another parent keeps it.
    void SetParentGroup(CManagedGroup* parent);

    CManagedGroup* GetRootGroup();
    // Whether group is a member group at any depth.
    bool IsMember(const CManagedGroup* group) const;
    const std::vector<Element*>& GetMemberItems() const { return mMembers; }
    const std::vector<CManagedGroup*>& GetMemberGroups() const { return mMemberGroups; }
    CManagedGroup* GetParentGroup() const { return mParent; }

private:
    std::shared_ptr<CGroupsManager<Element>> Manager() const { return mManager.lock(); }

    std::weak_ptr<CGroupsManager<Element>> mManager;
    std::vector<Element*> mMembers;
    std::vector<CManagedGroup*> mMemberGroups;
    CManagedGroup* mParent = nullptr;
};

template <class Element> CManagedGroup<Element>::CManagedGroup(CGroupsManager<Element>* manager)
{
    if (manager) {
        mManager = manager->mLifetime;
    }
}

template <class Element> CManagedGroup<Element>::~CManagedGroup()
{
    if (auto manager = Manager()) {
        for (const Element* element : mMembers) {
            manager->Ungroup(element);
        }
        manager->RemoveGroup(this);
    }
    if (mParent) {
        std::erase(mParent->mMemberGroups, this);
    }
    for (CManagedGroup* sub : mMemberGroups) {
        sub->mParent = nullptr;
    }
}

template <class Element> void CManagedGroup<Element>::AddMember(Element* element)
{
    auto manager = Manager();
    if (manager && manager->IsInGroup(element)) {
        ULog::Warn("%s: Inconsistency detected - element %s already in group", __PRETTY_FUNCTION__,
                   CGroupsManager<Element>::NameOf(element).c_str());
        return;
    }
    mMembers.push_back(element);
    if (manager) {
        manager->Group(element, this);
    }
}

template <class Element> void CManagedGroup<Element>::AddMember(CManagedGroup* sub)
{
    if (!sub || sub == this || IsMember(sub)) {
        return;
    }
    sub->SetParentGroup(this);
}

template <class Element> void CManagedGroup<Element>::Join(const std::vector<Element*>& elements)
{
    auto manager = Manager();
    for (Element* element : elements) {
        if (!manager || !manager->IsInGroup(element)) {
            AddMember(element);
            continue;
        }
        CManagedGroup* root = manager->GetRootGroup(element);
        if (!root) {
            ULog::Warn("%s: Inconsistency detected - no super group found for %s", __PRETTY_FUNCTION__,
                       CGroupsManager<Element>::NameOf(element).c_str());
            return;
        }
        AddMember(root);
    }
}

template <class Element> void CManagedGroup<Element>::SetParentGroup(CManagedGroup* parent)
{
    if (!parent || parent == mParent) {
        return;
    }
    if (mParent) {
        ULog::Warn("%s: Parent group already assigned!", __PRETTY_FUNCTION__);
        return;
    }
    // A parent from this group's own tree would close a loop that GetRootGroup never leaves.
    if (parent == this || IsMember(parent)) {
        return;
    }
    mParent = parent;
    parent->mMemberGroups.push_back(this);
}

template <class Element> CManagedGroup<Element>* CManagedGroup<Element>::GetRootGroup()
{
    CManagedGroup* root = this;
    while (root->mParent) {
        root = root->mParent;
    }
    return root;
}

template <class Element> bool CManagedGroup<Element>::IsMember(const CManagedGroup* group) const
{
    for (const CManagedGroup* sub : mMemberGroups) {
        if (sub == group || sub->IsMember(group)) {
            return true;
        }
    }
    return false;
}
