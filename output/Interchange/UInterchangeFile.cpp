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
#include "foundation/CXMLDocument/CXMLDocumentNode.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/CXMLTextNode.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
// A flex track longer than 1 km of 10 mm steps comes only from a damaged file; its points are
// not worth a document of millions of elements.
constexpr int kMaxCurveSteps = 100000;
} // namespace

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

namespace
{
// A coordinate written at out (which has room for 400 characters); its end.
char* PutCoordinate(char* out, double value)
{
    char* end = std::to_chars(out, out + 400, value, std::chars_format::fixed, 2).ptr;
    if (end - out == 4 && std::memcmp(out, "0.00", 4) == 0) {
        *out = '0';
        return out + 1;
    }
    return end;
}

struct SPointText
{
    char text[3 * 400 + 2];
    std::size_t size;

    SPointText(double x, double y, double z)
    {
        char* end = PutCoordinate(text, x);
        *end++ = ',';
        end = PutCoordinate(end, y);
        *end++ = ',';
        end = PutCoordinate(end, z);
        size = std::size_t(end - text);
    }
    std::string_view View() const { return {text, size}; }
};
} // namespace

void UInterchangeFile::AppendCoordinate(std::string& out, double value)
{
    char text[400];
    out.append(text, PutCoordinate(text, value));
}

std::string UInterchangeFile::FormatPoint(double x, double y, double z)
{
    return std::string(SPointText(x, y, z).View());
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

CXMLElementNode* UInterchangeFile::AddRoot(CXMLDocument& document)
{
    CXMLNode* added = document.AddNode(document.GetNodeByKey(CXMLDocumentNode::kName),
                                       std::make_unique<CXMLElementNode>(kRootName, kTextEncodingMacRoman));
    CErr::CheckNull(added, __PRETTY_FUNCTION__, "Failed to create CXMLElementNode instance");
    return static_cast<CXMLElementNode*>(added);
}

// The format's names are ASCII, which is UTF-8 as it stands.
CXMLElementNode* UInterchangeFile::AddElement(CXMLNode* parent, std::string_view name)
{
    auto* tree = dynamic_cast<CXMLTreeNode*>(parent);
    CErr::CheckNull(tree, __PRETTY_FUNCTION__, "Failed to create CXMLElementNode instance");
    return static_cast<CXMLElementNode*>(tree->AddChild(std::make_unique<CXMLElementNode>(name, kTextEncodingUTF8)));
}

namespace
{
// An empty text adds no node, as the document's own adding does.
void AddTextNode(CXMLElementNode* element, std::string_view text, tTextEncoding encoding)
{
    if (!text.empty()) {
        element->AddChild(std::make_unique<CXMLTextNode>(text, encoding));
    }
}
} // namespace

// Numbers are ASCII, which is UTF-8 as it stands.
void UInterchangeFile::AddInteger(CXMLNode* parent, std::string_view name, int value)
{
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    AddTextNode(AddElement(parent, name), std::string_view(text, std::size_t(end - text)), kTextEncodingUTF8);
}

void UInterchangeFile::AddReal(CXMLNode* parent, std::string_view name, double value)
{
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 5).ptr;
    AddTextNode(AddElement(parent, name), std::string_view(text, std::size_t(end - text)), kTextEncodingUTF8);
}

void UInterchangeFile::AddText(CXMLNode* parent, std::string_view name, std::string_view macRoman)
{
    AddTextNode(AddElement(parent, name), XMLSafeText(macRoman), kTextEncodingMacRoman);
}

void UInterchangeFile::AddPoint(CXMLNode* parent, std::string_view name, double x, double y, double z)
{
    const SPointText text(x, y, z);
    AddTextNode(AddElement(parent, name), text.View(), kTextEncodingUTF8);
}
