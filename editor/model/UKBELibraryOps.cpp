/*
 * Holds the rules a library's elements must meet: unique names, no two components with coinciding
 * joints enabled, and one set of widths and gauge for all. The helpers that rename and disable
 * joints show no alert themselves, so ValidateRailset can go through the whole library and report
 * each kind of change once. ImportLibrary checks scale and gauge, then validates the other library
 * before merging it. ApplyProperties settles the gauge before the trackbed width, which is
 * measured against it, and then passes the widths on to the components.
 */
#include "editor/model/UKBELibraryOps.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/model/KitbenchModelIds.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace
{
constexpr double kMinGauge = 2.0;
constexpr double kMaxGauge = 650.0;
constexpr double kGaugeTolerance = 0.001;
// What the dialog's fields take.
constexpr std::size_t kPrefixLength = 7;
constexpr std::size_t kManufacturerLength = 127;

// The first name, from the name itself on, for which taken is false: stars are appended, and
// a name too long for them gives up its end. After kMaxNameLength stars the last one tried
// is returned. stars receives how many were added.
template <typename Taken> std::string MakeUnique(const std::string& name, Taken taken, int& stars)
{
    // Each try starts from name, not from the last candidate: with "A" and "A*" taken, the tries
    // are "A", "A*" and "A**", and stars ends as 2.
    std::string candidate = name;
    stars = 0;
    while (taken(candidate) && stars < static_cast<int>(UKBELibraryOps::kMaxNameLength)) {
        ++stars;
        // The loop condition keeps stars at or below kMaxNameLength, so this unsigned difference
        // goes down to 0 but never wraps. At 0 the candidate consists of stars alone.
        const std::size_t room = UKBELibraryOps::kMaxNameLength - static_cast<std::size_t>(stars);
        candidate = name.substr(0, room) + std::string(static_cast<std::size_t>(stars), '*');
    }
    return candidate;
}

std::string Cut(const std::string& text, std::size_t length)
{
    return text.substr(0, length);
}

std::string JoinNames(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names) {
        out += (out.empty() ? "\"" : ", \"") + name + "\"";
    }
    return out;
}

// The check without its alert; true when a joint was disabled.
bool DisableCoincidentJoints(CCompositeItemGeometry& element)
{
    const int count = element.GetNumberOfBIGs();
    // One list for each component: joints[i][a] is joint a of component i.
    std::vector<std::vector<CJoint*>> joints(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        element.GetBIGAtIndex(i)->GetJoints(element.GetPosition(), element.GetAngle(), element.GetGrade(),
                                            joints[static_cast<std::size_t>(i)], true);
    }
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        CBasicItemGeometry* first = element.GetBIGAtIndex(i);
        // Starting behind i takes each pair once and never compares a component with itself, so
        // the two ends of one component may meet.
        for (int j = i + 1; j < count; ++j) {
            CBasicItemGeometry* second = element.GetBIGAtIndex(j);
            for (int a = 0; a < 2; ++a) {
                for (int b = 0; b < 2; ++b) {
                    // Asked anew for every pair, because a joint disabled in an earlier round must
                    // not disable others. The test also comes before the lists are indexed, so an
                    // entry is needed only for an allowed joint.
                    if (!first->IsJointAllowed(a) || !second->IsJointAllowed(b)) {
                        continue;
                    }
                    const CJoint* ja = joints[static_cast<std::size_t>(i)][static_cast<std::size_t>(a)];
                    const CJoint* jb = joints[static_cast<std::size_t>(j)][static_cast<std::size_t>(b)];
                    if (ja->GetAbsolutePos().CalcDistance(jb->GetAbsolutePos()) <= UKBELibraryOps::kJointDistance) {
                        // The component earlier in the element keeps its joint and the later one
                        // gives it up, so one joint stays at the shared place.
                        second->DisableJoint(b);
                        changed = true;
                    }
                }
            }
        }
    }
    return changed;
}

// Each names the elements in quotes, separated by commas.
void ShowRenamed(const std::vector<std::string>& names)
{
    VKUAlerts::ShowAlertStr(txt_RenamedTitle, txt_RenamedText, JoinNames(names).c_str());
}

void ShowJointsDisabled(const std::vector<std::string>& names)
{
    VKUAlerts::ShowAlertStr(txt_JointsTitle, txt_JointsText, UKBELibraryOps::kJointDistance, JoinNames(names).c_str());
}

double ReadNumber(const std::string& text)
{
    // Text that is no number counts as 0, which ApplyProperties then handles as a value that is
    // too small.
    return UDisplayFormat::ReadNumber(text).value_or(0.0);
}
} // namespace

bool UKBELibraryOps::CheckCurveRadius(double radius)
{
    // The limit itself is still accepted.
    if (radius > kMaxCurveRadius) {
        VKUAlerts::ShowAlertStr(txt_RadiusTooLargeTitle, txt_RadiusTooLarge);
        return false;
    }
    return true;
}

bool UKBELibraryOps::CheckArcAngle(double arcAngle)
{
    if (arcAngle > kMaxArcAngle) {
        VKUAlerts::ShowAlertStr(txt_ArcTooLargeTitle, txt_ArcTooLarge);
        return false;
    }
    return true;
}

std::string UKBELibraryOps::GetUniqueElementName(const CRailSet& library, const std::string& name, bool& changed)
{
    // An empty name is replaced by "-", which counts as a change but brings no alert; only added
    // stars do.
    changed = name.empty();
    int stars = 0;
    // Made unique as it is stored, so that the cut cannot make it a copy of another.
    const std::string unique = MakeUnique(
        name.empty() ? std::string("-") : Cut(name, kMaxNameLength),
        [&](const std::string& candidate) { return library.FindGeometry(candidate) != nullptr; }, stars);
    if (stars > 0) {
        ShowRenamed({unique});
        changed = true;
    }
    return unique;
}

std::string UKBELibraryOps::GetFreeElementName(const CRailSet& library, const std::string& name)
{
    // A name is also taken when its "/L" or "/R" form exists, so both forms can be made from the
    // result without meeting another element.
    const auto taken = [&](const std::string& candidate) {
        return library.FindGeometry(candidate) != nullptr ||
               library.FindGeometry(HandName(candidate, "/L")) != nullptr ||
               library.FindGeometry(HandName(candidate, "/R")) != nullptr;
    };
    const std::string base = name.empty() ? std::string("-") : Cut(name, kMaxNameLength);
    if (!taken(base)) {
        return base;
    }
    // A library holds at most as many names as elements: one of the next that many is free.
    const std::size_t count = library.GetElements().size();
    for (std::size_t n = 2; n <= count + 2; ++n) {
        const std::string number = " " + std::to_string(n);
        // The number always fits: the end of the base gives way to it. With "Curve" taken the
        // tries are "Curve 2", "Curve 3" and so on.
        const std::string candidate = Cut(base, kMaxNameLength - number.size()) + number;
        if (!taken(candidate)) {
            return candidate;
        }
    }
    return base;
}

std::string UKBELibraryOps::HandName(const std::string& name, const std::string& suffix)
{
    // The name is shortened, never the suffix, so "/L" and "/R" stay distinct even on a name of
    // full length. The min keeps the unsigned difference from wrapping when the suffix is longer
    // than the limit.
    return Cut(name, kMaxNameLength - std::min(suffix.size(), kMaxNameLength)) + suffix;
}

std::string UKBELibraryOps::GetUniqueNameForElement(const CRailSet& library, const CCompositeItemGeometry& element,
                                                    bool& changed)
{
    const std::string& name = element.GetName();
    changed = name.empty();
    const auto taken = [&](const std::string& candidate) {
        // Here the element may already be in the library, so it is left out by its address;
        // FindGeometry would report the element's own name as taken.
        return std::any_of(library.GetElements().begin(), library.GetElements().end(),
                           [&](const auto& other) { return other.get() != &element && other->GetName() == candidate; });
    };
    int stars = 0;
    const std::string unique = MakeUnique(name.empty() ? std::string("-") : name, taken, stars);
    if (stars > 0) {
        ShowRenamed({unique});
        changed = true;
    }
    return unique;
}

bool UKBELibraryOps::ValidateElementJoints(CCompositeItemGeometry& element)
{
    if (!DisableCoincidentJoints(element)) {
        return false;
    }
    ShowJointsDisabled({element.GetName()});
    return true;
}

bool UKBELibraryOps::ValidateRailset(CRailSet& library)
{
    // How many elements carry each name now: a name is taken by the others when its count,
    // less the element's own, is above 0. One pass instead of a search of the library for
    // every element and every star.
    std::unordered_map<std::string, int> names;
    names.reserve(library.GetElements().size());
    for (const auto& e : library.GetElements()) {
        ++names[e->GetName()];
    }
    std::vector<std::string> renamed;
    bool unnamed = false;
    for (const auto& e : library.GetElements()) {
        const std::string name = e->GetName();
        unnamed = unnamed || name.empty();
        // The element's own name is taken out while a name is searched, and the final one is
        // counted again at the end of the round. With two elements "A" the first sees a count of 1
        // and becomes "A*"; the second then sees 0 and keeps "A". So the last of several equal
        // names stays unchanged.
        --names[name];
        int stars = 0;
        std::string unique = MakeUnique(
            name.empty() ? std::string("-") : name,
            [&](const std::string& candidate) {
                const auto found = names.find(candidate);
                return found != names.end() && found->second > 0;
            },
            stars);
        // A name that is free and not empty is not written back at all.
        if (name.empty() || stars > 0) {
            unique = Cut(unique, kMaxNameLength);
            e->SetName(unique);
            if (stars > 0) {
                renamed.push_back(e->GetName());
            }
        }
        ++names[e->GetName()];
    }
    std::vector<std::string> jointsDisabled;
    // A pass of its own after the renaming, so that the alert shows the names the elements have
    // now.
    for (const auto& e : library.GetElements()) {
        if (DisableCoincidentJoints(*e)) {
            jointsDisabled.push_back(e->GetName());
        }
    }
    if (!renamed.empty()) {
        ShowRenamed(renamed);
    }
    if (!jointsDisabled.empty()) {
        ShowJointsDisabled(jointsDisabled);
    }
    // A name replaced by a plain "-" is not in renamed, so unnamed has to report that change.
    return unnamed || !renamed.empty() || !jointsDisabled.empty();
}

bool UKBELibraryOps::CanImport(const CRailSet& open, const CRailSet& other)
{
    if (open.GetModelScale() != other.GetModelScale()) {
        VKUAlerts::ShowAlertStr(txt_ImportTitle, txt_ImportOtherScale);
        return false;
    }
    // Written as a negated "less than" so that a gauge that is not a number is refused too: the
    // comparison is then false.
    if (!(std::fabs(open.GetTrackGauge() - other.GetTrackGauge()) < kGaugeTolerance)) {
        VKUAlerts::ShowAlertStr(txt_ImportTitle, txt_ImportOtherGauge);
        return false;
    }
    return true;
}

int UKBELibraryOps::ImportLibrary(CRailSet& open, CRailSet& other)
{
    if (!CanImport(open, other)) {
        // Differs from 0, which is the count for a library without elements.
        return -1;
    }
    // This changes the other library itself: its names are made unique among themselves and its
    // joints are checked before its elements are taken over.
    ValidateRailset(other);
    open.ImportRailset(other);
    const int count = other.GetNumberOfElements();
    const std::string title = VKUStr::FormatIndString(txt_ImportedTitle, other.GetName().c_str());
    const std::string text = VKUStr::FormatIndString(VKUStr::ForCount(txt_ImportedText, txt_ImportedTextOne, count),
                                                     count, other.GetAuthor().c_str());
    // The text contains the author's name, so it is passed as an argument; as the format, a
    // percent sign in it would be read as a conversion.
    VKUAlerts::ShowAlert(title.c_str(), "%s", text.c_str());
    return count;
}

void UKBELibraryOps::ApplyProperties(CRailSet& library, const tLibraryProperties& properties,
                                     std::string& lastManufacturer)
{
    library.SetAuthor(properties.author);
    library.SetManufacturer(properties.manufacturer);
    library.SetURL1(properties.url1);
    library.SetURL2(properties.url2);
    library.SetDescription(properties.description);
    // All the file's field holds: a field one shorter lost the last character of a library
    // that filled it, on OK without a change.
    library.SetAdditionalText(properties.additionalText);
    // Item numbers are stored with a fixed offset: currency item 1 becomes 129, scale item 1
    // becomes 11. The content type is stored as it is.
    library.SetCurrency(properties.currencyItem + 128);
    library.SetContentType(properties.contentTypeItem);
    library.SetModelScale(properties.scaleItem + 10);

    // The gauge field is disabled while the library has elements.
    if (library.GetNumberOfElements() == 0) {
        const double gauge = ReadNumber(properties.gauge);
        if (gauge < kMinGauge) {
            VKUAlerts::ShowAlertStr(txt_GaugeTitle, txt_GaugeTooSmall);
            library.SetTrackGauge(kMinGauge);
        } else if (gauge > kMaxGauge) {
            // No value is set here, so the library keeps the gauge it had, while a gauge that is
            // too small is replaced by kMinGauge. Both limits themselves are accepted.
            VKUAlerts::ShowAlertStr(txt_GaugeTitle, txt_GaugeTooLarge);
        } else {
            library.SetTrackGauge(gauge);
        }
    }

    double trackbed = ReadNumber(properties.trackbedWidth);
    // Compared with the gauge the library has now, not with the text of the field. With a gauge of
    // 16.5 a width of 10 becomes 16.5.
    if (library.GetTrackGauge() > trackbed) {
        VKUAlerts::ShowAlertStr(txt_GaugeTitle, txt_TrackbedTooSmall);
        trackbed = library.GetTrackGauge();
    }
    library.SetTrackbedWidth(trackbed);
    // Reads the width back from the library, so it has to follow SetTrackbedWidth.
    DoAll_SetTBW(library);

    const double railWidth = ReadNumber(properties.railWidth);
    // The lower limit is half the default rail width of scale Z, whatever scale the library has. A
    // smaller value is not stored.
    if (railWidth < URailConstants::GetDefaultRailWidth(kModelScaleZ) / 2.0) {
        VKUAlerts::ShowAlertStr(txt_RailWidthTitle, txt_RailWidthTooSmall);
    } else {
        library.SetRailWidth(railWidth);
    }
    // The components get the library's width and not the field's, so after a refused value they
    // receive the one that was kept.
    for (const auto& e : library.GetElements()) {
        for (int i = 0; i < e->GetNumberOfBIGs(); ++i) {
            e->GetBIGAtIndex(i)->SetRailWidth(library.GetRailWidth());
        }
    }

    library.SetPrefix(Cut(properties.prefix, kPrefixLength));
    // The caller's remembered manufacturer is cut to the field's length, while SetManufacturer
    // above was given the full text.
    lastManufacturer = Cut(properties.manufacturer, kManufacturerLength);
}

void UKBELibraryOps::DoAll_SetTBW(CRailSet& library)
{
    for (const auto& e : library.GetElements()) {
        for (int i = 0; i < e->GetNumberOfBIGs(); ++i) {
            e->GetBIGAtIndex(i)->SetTrackbedWidth(library.GetTrackbedWidth());
        }
        // Aligned once for each element, after all its components have the new width.
        e->AlignComponentsLeftTop(nullptr);
    }
}

int UKBELibraryOps::MoveElement(CRailSet& library, int index, SInt32 mode)
{
    CRailSet::Elements& elements = library.GetElements();
    const int count = static_cast<int>(elements.size());
    // Tested before the iterator is formed, as stepping outside the list would be undefined. The
    // results below are the element's index after the move, so a caller can follow it.
    if (index < 0 || index >= count) {
        VKUAlerts::ShowInternalError("Element selected, invalid index??");
        return -1;
    }
    const auto at = elements.begin() + index;
    switch (mode) {
    case kMoveToFront:
        // Rotating keeps the order of the others, which a swap would not: moving index 2 of A B C
        // D gives C A B D.
        std::rotate(elements.begin(), at, at + 1);
        return 0;
    case kMoveToEnd:
        // The same towards the end: moving index 1 of A B C D gives A C D B, and the new index is
        // 3.
        std::rotate(at, at + 1, elements.end());
        return count - 1;
    case kMoveUp:
        // The first element has no neighbour above, so it stays and its index is returned
        // unchanged; kMoveDown treats the last one likewise.
        if (index > 0) {
            std::iter_swap(at, at - 1);
            return index - 1;
        }
        return index;
    case kMoveDown:
        if (index < count - 1) {
            std::iter_swap(at, at + 1);
            return index + 1;
        }
        return index;
    default:
        return index;
    }
}
