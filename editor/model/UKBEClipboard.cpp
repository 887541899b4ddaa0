#include "editor/model/UKBEClipboard.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/UBIGFactory.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"
#include "editor/model/CGlobalEdData.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/services/IClipboard.h"

namespace
{
constexpr int kAlertList = 300;
constexpr int kMergeTitle = 143;
constexpr int kMergeNoPolygon = 144;
constexpr int kMergeNotNow = 145;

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

void PutOnly(FourCharCode flavour, const std::vector<std::uint8_t>& bytes)
{
    IClipboard& clipboard = Clipboard::Get();
    clipboard.Clear();
    clipboard.PutData(flavour, bytes);
}
} // namespace

std::vector<std::uint8_t> UKBEClipboard::ElementRecord(const CCompositeItemGeometry& element)
{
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
    if (raw.Remaining() != 0) {
        VKUAlerts::ShowInternalError("Copy/Paste operation failed due to damaged element data.");
        return nullptr;
    }
    return element;
}

std::unique_ptr<CBasicItemGeometry> UKBEClipboard::ComponentFromRecord(const std::vector<std::uint8_t>& bytes,
                                                                       SInt32* type)
{
    CRawBlockReader peek(bytes.data(), bytes.size());
    const SInt32 code = peek.ReadInt32();
    if (type) {
        *type = code;
    }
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

bool UKBEClipboard::PolyMerge(CPolyBIG& target)
{
    if (!HasAppropriateClipboardContents()) {
        VKUAlerts::ShowAlertStr(kAlertList, kMergeTitle, kMergeNotNow);
        return false;
    }
    if (const auto bytes = Clipboard::Get().GetData(kComponentFlavour)) {
        CRawBlockReader peek(bytes->data(), bytes->size());
        if (peek.ReadInt32() == CBasicItemGeometry::kPoly) {
            const std::unique_ptr<CBasicItemGeometry> pasted = ComponentFromRecord(*bytes);
            const auto* polygon = dynamic_cast<const CPolyBIG*>(pasted.get());
            if (!polygon) {
                return false;
            }
            target.Merge(polygon);
            return true;
        }
    }
    VKUAlerts::ShowAlertStr(kAlertList, kMergeTitle, kMergeNoPolygon);
    return false;
}
