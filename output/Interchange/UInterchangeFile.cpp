#include "output/Interchange/UInterchangeFile.h"

#include "output/Interchange/InterchangeIds.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/LayoutIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/CXMLTextNode.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale.h>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// A flex track longer than 1 km of 10 mm steps comes only from a damaged file; its points are
// not worth a document of millions of elements.
constexpr int kMaxCurveSteps = 100000;

locale_t CLocale()
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return cLocale;
}
} // namespace

UInterchangeFile::StCLocale::StCLocale() : mPrevious(nullptr)
{
    if (CLocale() != locale_t(nullptr)) {
        mPrevious = uselocale(CLocale());
    }
}

UInterchangeFile::StCLocale::~StCLocale()
{
    if (mPrevious != nullptr) {
        uselocale(static_cast<locale_t>(mPrevious));
    }
}

void UInterchangeFile::BuildItemToIDMap(const CWorksheet& worksheet, TItemToIDMap& map)
{
    map.clear();
    int next = 1;
    for (const CDDItem* pane : worksheet.GetElements()) {
        CErr::CheckNull(pane, __PRETTY_FUNCTION__, "Invalid CCompositeItemGeometry reference");
        const CCompositeItemGeometry* element = pane->GetElement();
        CErr::CheckNull(element, __PRETTY_FUNCTION__, "Invalid CCompositeItemGeometry reference");
        if (UElementInspector::IsTrackElement(element)) {
            map.emplace(element, next++);
        }
    }
}

int UInterchangeFile::IdentifierOf(const TItemToIDMap& map, const CCompositeItemGeometry* element)
{
    const auto found = map.find(element);
    return found == map.end() ? 0 : found->second;
}

bool UInterchangeFile::ConnectionOf(const CJoint* joint, const TItemToIDMap& map, int& id)
{
    const CJoint* peer = joint != nullptr ? joint->GetConnection() : nullptr;
    if (peer == nullptr) {
        return false;
    }
    const CDDItem* owner = peer->GetOwner();
    id = owner != nullptr ? IdentifierOf(map, owner->GetElement()) : 0;
    return true;
}

const char* UInterchangeFile::JunctionType(int straights, int curves, int joints)
{
    if (straights == 2 && curves == 0 && joints == 4) {
        return "TurnoutTypeCrossing";
    }
    if (straights == 2 && curves == 2 && joints == 4) {
        return "TurnoutTypeDoubleSlip";
    }
    if (straights >= 1 && curves == 1 && joints == 3) {
        return "TurnoutTypePlain";
    }
    if (curves == 2 && joints == 3) {
        return "TurnoutTypeCurved";
    }
    if (joints == 4) {
        return "TurnoutTypeTriple";
    }
    return "ComplexCompoundType";
}

int UInterchangeFile::CurveSteps(double length)
{
    // Also false for NaN: such a track writes its two ends.
    if (!(length >= 10.0)) {
        return 1;
    }
    const double steps = std::floor(length / 10.0);
    return steps >= double(kMaxCurveSteps) ? kMaxCurveSteps : int(steps);
}

void UInterchangeFile::AppendCoordinate(std::string& out, double value)
{
    char text[64];
    // The callers hold the C locale (StCLocale); the format fits any double.
    const int length = std::snprintf(text, sizeof text, "%.2f", value);
    if (length == 4 && text[0] == '0' && text[1] == '.' && text[2] == '0' && text[3] == '0') {
        out += '0';
        return;
    }
    out.append(text, length > 0 ? std::size_t(length) : 0);
}

std::string UInterchangeFile::FormatPoint(double x, double y, double z)
{
    std::string text;
    text.reserve(32);
    AppendCoordinate(text, x);
    text += ',';
    AppendCoordinate(text, y);
    text += ',';
    AppendCoordinate(text, z);
    return text;
}

std::string UInterchangeFile::ScaleFactorText(SInt32 scale)
{
    // The custom scale and unknown codes have the ratio 1.
    return VKUStr::Format("1:%G", 1.0 / URailConstants::GetModelScale(scale));
}

std::string UInterchangeFile::XMLSafeText(std::string_view macRoman)
{
    std::string text;
    text.reserve(macRoman.size());
    for (const char c : macRoman) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
            text += c;
        }
    }
    return text;
}

std::string UInterchangeFile::LayoutName(const CWorksheet& worksheet)
{
    std::string name;
    if (!worksheet.GetFileName(name)) {
        return VKUStr::GetCStrFromIndString(kUntitledLayoutName);
    }
    constexpr std::string_view kLayoutExtension = ".wkst";
    if (name.size() > kLayoutExtension.size() && name.ends_with(kLayoutExtension)) {
        name.resize(name.size() - kLayoutExtension.size());
    }
    return name;
}

fs::path UInterchangeFile::WithSuffix(const fs::path& file, std::string_view suffix)
{
    if (file.has_extension() && file.extension().string() == "." + std::string(suffix)) {
        return file;
    }
    fs::path named = file;
    named += ".";
    named += std::string(suffix);
    return named;
}

bool UInterchangeFile::MayReplace(const fs::path& file, const fs::path& chosen)
{
    std::error_code error;
    if (file == chosen || !fs::exists(fs::symlink_status(file, error))) {
        return true;
    }
    const std::string name = MacRoman::FromUtf8(file.filename().string());
    return VKUAlerts::AskWithButtonsStr(InterchangeIds::kReplaceTitle, InterchangeIds::kReplaceButton,
                                        InterchangeIds::kCancelButton, InterchangeIds::kReplaceText, name.c_str());
}

bool UInterchangeFile::WriteDocument(const CXMLDocument& document, const fs::path& file)
{
    const std::error_code failed = document.WriteToFile(file);
    if (failed) {
        const std::string reason = MacRoman::FromUtf8(failed.message());
        VKUAlerts::ShowAlertStr(InterchangeIds::kNotWrittenTitle, InterchangeIds::kFileNotWrittenText,
                                DisplayPath(file).c_str(), reason.c_str());
        return false;
    }
    return true;
}

std::string UInterchangeFile::DisplayPath(const fs::path& file)
{
    return MacRoman::FromUtf8(file.string());
}

CXMLElementNode* UInterchangeFile::AddElement(CXMLDocument& document, CXMLNode* parent, std::string_view name)
{
    CXMLNode* added = document.AddNode(parent, std::make_unique<CXMLElementNode>(name, kTextEncodingMacRoman));
    CErr::CheckNull(added, __PRETTY_FUNCTION__, "Failed to create CXMLElementNode instance");
    return static_cast<CXMLElementNode*>(added);
}

void UInterchangeFile::AddInteger(CXMLDocument& document, CXMLNode* parent, std::string_view name, int value)
{
    document.AddNode(AddElement(document, parent, name), std::make_unique<CXMLTextNode>(value));
}

void UInterchangeFile::AddReal(CXMLDocument& document, CXMLNode* parent, std::string_view name, double value)
{
    document.AddNode(AddElement(document, parent, name), std::make_unique<CXMLTextNode>(value));
}

void UInterchangeFile::AddText(CXMLDocument& document, CXMLNode* parent, std::string_view name,
                               std::string_view macRoman)
{
    document.AddNode(AddElement(document, parent, name),
                     std::make_unique<CXMLTextNode>(XMLSafeText(macRoman), kTextEncodingMacRoman));
}

void UInterchangeFile::AddPoint(CXMLDocument& document, CXMLNode* parent, std::string_view name, double x, double y,
                                double z)
{
    document.AddNode(AddElement(document, parent, name),
                     std::make_unique<CXMLTextNode>(FormatPoint(x, y, z), kTextEncodingMacRoman));
}

CXMLElementNode* UInterchangeFile::AppendElement(CXMLNode* parent, std::string_view name)
{
    auto* tree = dynamic_cast<CXMLTreeNode*>(parent);
    CErr::CheckNull(tree, __PRETTY_FUNCTION__, "Parent node not a CXMLTreeNode");
    return static_cast<CXMLElementNode*>(
        tree->AddChild(std::make_unique<CXMLElementNode>(name, kTextEncodingMacRoman)));
}

void UInterchangeFile::AppendPoint(CXMLNode* parent, std::string_view name, double x, double y, double z)
{
    AppendElement(parent, name)->AddChild(std::make_unique<CXMLTextNode>(FormatPoint(x, y, z), kTextEncodingMacRoman));
}
