/*
 * Turns elements and components into raw byte records and back, and carries them over the
 * clipboard. Pasting rebuilds the object from the bytes, compares it with the target library, and
 * only then gives its ownership to the library or element, so a refused object is simply
 * destroyed. PasteOperation takes its targets from the global editor data and makes the pasted
 * object the active one. PolyMerge reads components the same way, but adds to a polygon that
 * exists already.
 */
#include "editor/model/UKBEClipboard.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/UBIGFactory.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/KitbenchModelIds.h"
#include "editor/model/UKBELibraryOps.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/services/IClipboard.h"

#include <algorithm>
#include <cmath>

namespace
{
// kText is not among them, so a text component is refused by its type code before its data is
// read.
bool IsPastableType(SInt32 type)
{
    switch (type) {
    case CBasicItemGeometry::kStraight:
    case CBasicItemGeometry::kCurve:
    case CBasicItemGeometry::kPoly:
    case CBasicItemGeometry::kOval:
    case CBasicItemGeometry::kFlexTrack:
        return true;
    default:
        return false;
    }
}

// The test is a plain function pointer, so a lambda passed here must not capture anything.
bool HasComponentOf(const CCompositeItemGeometry& element, bool (*test)(SInt32))
{
    for (int i = 0; i < element.GetNumberOfBIGs(); ++i) {
        if (test(element.GetBIGAtIndex(i)->GetType())) {
            return true;
        }
    }
    return false;
}

// Gauges compare in whole tenths of a millimetre.
bool SameGauge(double a, double b)
{
    // Truncated, not rounded: 16.52 and 16.58 both give 165 and match, while 16.49 gives 164 and
    // does not match 16.51.
    return std::trunc(a * 10.0) == std::trunc(b * 10.0);
}

void PutOnly(FourCharCode flavour, const std::vector<std::uint8_t>& bytes)
{
    IClipboard& clipboard = Clipboard::Get();
    // Without clearing, an older element record could stay beside a newly copied component, and
    // PasteOperation, which looks for an element first, would paste that one.
    clipboard.Clear();
    clipboard.PutData(flavour, bytes);
}
} // namespace

std::vector<std::uint8_t> UKBEClipboard::ElementRecord(const CCompositeItemGeometry& element)
{
    // The buffer has exactly the size the element reports, so GetParameterRawSize and
    // GetParameterAsRaw must agree on the length, or the write would run past the end.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(element.GetParameterRawSize()));
    element.GetParameterAsRaw(bytes.data());
    return bytes;
}

std::vector<std::uint8_t> UKBEClipboard::ComponentRecord(const CBasicItemGeometry& component)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(component.GetParameterRawSize()));
    component.GetParameterAsRaw(bytes.data());
    return bytes;
}

std::unique_ptr<CCompositeItemGeometry> UKBEClipboard::ElementFromRecord(const std::vector<std::uint8_t>& bytes)
{
    CRawBlockReader raw(bytes.data(), bytes.size());
    auto element = std::make_unique<CCompositeItemGeometry>(raw);
    if (raw.Failed()) {
        // The element's reader has told the user.
        return nullptr;
    }
    // A block that read well but left bytes over is not exactly one element, and is refused like a
    // damaged one.
    if (raw.Remaining() != 0) {
        VKUAlerts::ShowInternalError("Copy/Paste operation failed due to damaged element data.");
        return nullptr;
    }
    return element;
}

std::unique_ptr<CBasicItemGeometry> UKBEClipboard::ComponentFromRecord(const std::vector<std::uint8_t>& bytes,
                                                                       SInt32* type)
{
    // This reader only looks at the type code. A second one starts again at the first byte,
    // because the code is part of the block that the factory reads.
    CRawBlockReader peek(bytes.data(), bytes.size());
    const SInt32 code = peek.ReadInt32();
    if (type) {
        *type = code;
    }
    // A record too short to hold a type code is not reported as an unsupported type; it goes on to
    // the full read below.
    if (!peek.Failed() && !IsPastableType(code)) {
        VKUAlerts::ShowInternalError(VKUStr::Format(
            "Paste operation failed due to an unsupported component type (0x%04X).", static_cast<unsigned>(code)));
        return nullptr;
    }
    CRawBlockReader raw(bytes.data(), bytes.size());
    std::unique_ptr<CBasicItemGeometry> component = UBIGFactory::NewFromRaw(raw);
    if (!component || raw.Failed() || raw.Remaining() != 0) {
        VKUAlerts::ShowInternalError("Copy/Paste operation failed due to damaged component data.");
        return nullptr;
    }
    return component;
}

bool UKBEClipboard::HasAppropriateClipboardContents()
{
    if (!CGlobalEdData::gdRailSet) {
        return false;
    }
    IClipboard& clipboard = Clipboard::Get();
    // An element needs only the library to go into, a component also needs an active element to
    // join.
    return clipboard.HasData(kElementFlavour) || (clipboard.HasData(kComponentFlavour) && CGlobalEdData::gdActiveCIG);
}

void UKBEClipboard::CopyElement(const CCompositeItemGeometry& element)
{
    PutOnly(kElementFlavour, ElementRecord(element));
}

void UKBEClipboard::CopyComponent(const CBasicItemGeometry& component)
{
    PutOnly(kComponentFlavour, ComponentRecord(component));
}

CCompositeItemGeometry* UKBEClipboard::PasteElement(CRailSet& library, const std::vector<std::uint8_t>& record)
{
    std::unique_ptr<CCompositeItemGeometry> element = ElementFromRecord(record);
    if (!element) {
        return nullptr;
    }
    // Only track components tie an element to a scale. One without track is accepted from any
    // scale and takes the library's below.
    if (HasComponentOf(*element, &CCompositeItemGeometry::IsTrackType) &&
        element->GetModelScale() != library.GetModelScale()) {
        VKUAlerts::ShowAlertStr(txt_PasteOtherScaleTitle, txt_PasteOtherScale);
        return nullptr;
    }
    if (HasComponentOf(*element, [](SInt32 type) { return type == CBasicItemGeometry::kText; })) {
        VKUAlerts::ShowAlertStr(txt_PasteTextTitle, txt_PasteText);
        return nullptr;
    }
    bool changed = false;
    // Done while the element is still outside the library; once appended, the search for its name
    // would find the element itself.
    element->SetName(UKBELibraryOps::GetUniqueElementName(library, element->GetName(), changed));
    element->SetPosition({0.0, 0.0, element->GetPosition().z});
    element->SetAngle(0.0);
    const std::string name = library.GetName();
    element->SetRailsetName(name.substr(0, CRailSet::kElementRailsetNameLength));
    element->SetModelScale(library.GetModelScale());
    library.GiveLibraryWidths(*element);
    // The library owns the element from here on. The returned pointer stays valid when the list
    // grows or is reordered, because the list holds owning pointers and not the elements
    // themselves.
    library.GetElements().push_back(std::move(element));
    return library.GetElements().back().get();
}

CBasicItemGeometry* UKBEClipboard::PasteComponent(const CRailSet& library, CCompositeItemGeometry& element,
                                                  const std::vector<std::uint8_t>& record)
{
    SInt32 type = 0;
    std::unique_ptr<CBasicItemGeometry> component = ComponentFromRecord(record, &type);
    if (!component) {
        return nullptr;
    }
    if (CCompositeItemGeometry::IsTrackType(type) && !SameGauge(component->GetGauge(), library.GetTrackGauge())) {
        VKUAlerts::ShowAlertStr(txt_PasteOtherGaugeTitle, txt_PasteOtherGauge);
        return nullptr;
    }
    // Kept before the hand-over, as component may no longer hold the object once the element has
    // taken it.
    CBasicItemGeometry* pasted = component.get();
    if (!element.AppendBIG(component)) {
        VKUAlerts::ShowInternalError("Paste operation failed: the element holds as many components as it can.");
        return nullptr;
    }
    library.GiveLibraryWidths(element);
    return pasted;
}

bool UKBEClipboard::PasteOperation()
{
    if (!HasAppropriateClipboardContents()) {
        return false;
    }
    IClipboard& clipboard = Clipboard::Get();
    bool pasted = false;
    // The element flavour has priority. When its record is refused, a component on the clipboard
    // is not tried instead.
    if (const auto element = clipboard.GetData(kElementFlavour)) {
        if (CCompositeItemGeometry* e = PasteElement(*CGlobalEdData::gdRailSet, *element)) {
            CGlobalEdData::gdActiveCIG = e;
            CGlobalEdData::gdActiveBIG = e->GetBIGAtIndex(0);
            pasted = true;
        }
    } else if (const auto component = clipboard.GetData(kComponentFlavour); component && CGlobalEdData::gdActiveCIG) {
        if (CBasicItemGeometry* c =
                PasteComponent(*CGlobalEdData::gdRailSet, *CGlobalEdData::gdActiveCIG, *component)) {
            CGlobalEdData::gdActiveBIG = c;
            pasted = true;
        }
    } else {
        VKUAlerts::ShowInternalError("No approriate clipboard contents found ?");
    }
    // Runs after a refused paste too, then for the element that was active before.
    if (CGlobalEdData::gdActiveCIG) {
        CGlobalEdData::gdActiveCIG->AlignComponentsLeftTop(nullptr);
    }
    return pasted;
}

bool UKBEClipboard::PolyMerge(CPolyBIG& target)
{
    if (!HasAppropriateClipboardContents()) {
        VKUAlerts::ShowAlertStr(txt_MergeTitle, txt_MergeNotNow);
        return false;
    }
    // The check above also passes when only an element is on the clipboard; that case ends at the
    // alert for a missing polygon.
    if (const auto bytes = Clipboard::Get().GetData(kComponentFlavour)) {
        CRawBlockReader peek(bytes->data(), bytes->size());
        // The type is looked at here first, so that another kind of component gets the merge alert
        // and not an alert of ComponentFromRecord.
        if (peek.ReadInt32() == CBasicItemGeometry::kPoly) {
            const std::unique_ptr<CBasicItemGeometry> pasted = ComponentFromRecord(*bytes);
            const auto* polygon = dynamic_cast<const CPolyBIG*>(pasted.get());
            // For a refused record the cast is given null and yields null; ComponentFromRecord has
            // shown its alert by then, so none is added.
            if (!polygon) {
                return false;
            }
            target.Merge(polygon);
            return true;
        }
    }
    VKUAlerts::ShowAlertStr(txt_MergeTitle, txt_MergeNoPolygon);
    return false;
}
