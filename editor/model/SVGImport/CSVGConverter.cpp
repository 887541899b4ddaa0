#include "editor/model/SVGImport/CSVGConverter.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/SVGImport/CSVGCircleElementToOvalBIG.h"
#include "editor/model/SVGImport/CSVGLineElementToPolyBIG.h"
#include "editor/model/SVGImport/CSVGPathElementToPolyBIG.h"
#include "editor/model/SVGImport/CSVGPolyElementToPolyBIG.h"
#include "editor/model/SVGImport/CSVGRectElementToPolyBIG.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLDocumentNode.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/CXMLTextNode.h"
#include "foundation/CXMLDocument/UXML.h"
#include "foundation/VKUFiles/VKUFiles.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace
{
constexpr const char* kImportedDescription = "Imported from SVG";

char ToUpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

// Only ASCII letters change, so positions in the copy are positions in the text.
std::string UpperAscii(std::string text)
{
    for (char& c : text) {
        c = ToUpperAscii(c);
    }
    return text;
}

// Reads the file whole: kSuccess, kCannotRead, or kTooLarge for a file larger than the
// import reads, which is not read at all when its size says so (and is read no further than
// the most when it grows meanwhile).
CSVGConverter::EResult ReadWholeFile(const std::filesystem::path& file, std::string& data)
{
    std::FILE* in = VKUFiles::OpenFSRefAsFileHandle(file, "rb");
    if (!in) {
        return CSVGConverter::kCannotRead;
    }
    struct stat info;
    if (fstat(fileno(in), &info) == 0 && std::uint64_t(info.st_size) > CSVGConverter::kMaxFileSize) {
        std::fclose(in);
        return CSVGConverter::kTooLarge;
    }
    char chunk[65536];
    size_t read = 0;
    while (data.size() <= CSVGConverter::kMaxFileSize && (read = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
        data.append(chunk, read);
    }
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed || data.empty()) {
        return CSVGConverter::kCannotRead;
    }
    return data.size() > CSVGConverter::kMaxFileSize ? CSVGConverter::kTooLarge : CSVGConverter::kSuccess;
}

// The Mac Roman text of the element's first child when that is a text; nothing when there
// is none or it has a character Mac Roman lacks.
std::optional<std::string> FirstChildText(const CXMLElementNode& element)
{
    const CXMLTextNode* text = UXML::GetTextChildNodeOfElement(&element);
    if (!text) {
        return std::nullopt;
    }
    return VKUStr::GetCStrFromCFStr(text->GetUtf8String(), kTextEncodingMacRoman);
}

template <typename Parser, typename... Args> CSVGElementParser::EOutcome Parse(Args&&... args)
{
    const Parser parser(std::forward<Args>(args)...);
    return parser.GetOutcome();
}
} // namespace

CSVGConverter::CSVGConverter(const std::filesystem::path& file, CCompositeItemGeometry* element) : mElement(element)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "No element to import the SVG file into");
    std::string data;
    mResult = ReadWholeFile(file, data);
    if (mResult != kSuccess) {
        return;
    }
    Convert(data);
}

CSVGConverter::CSVGConverter(CCompositeItemGeometry* element, std::string_view svgData) : mElement(element)
{
    CErr::CheckNull(element, __PRETTY_FUNCTION__, "No element to import the SVG file into");
    if (svgData.empty()) {
        mResult = kCannotRead;
        return;
    }
    if (svgData.size() > kMaxFileSize) {
        mResult = kTooLarge;
        return;
    }
    Convert(svgData);
}

std::string CSVGConverter::GetElementNameForFile(const std::filesystem::path& file)
{
    std::string name = MacRoman::FromUtf8(file.filename().string());
    const size_t suffix = UpperAscii(name).find(".SVG");
    if (suffix != std::string::npos) {
        name.resize(suffix);
    }
    if (name.size() > size_t(CCompositeItemGeometry::kNameSize - 1)) {
        name.resize(size_t(CCompositeItemGeometry::kNameSize - 1));
    }
    return name;
}

void CSVGConverter::Convert(std::string_view svgData)
{
    CXMLDocument document;
    if (!document.ReadData(svgData, CXMLDocument::EAttributes::Keep)) {
        mResult = kNotWellFormed;
        return;
    }
    const auto* top = dynamic_cast<const CXMLTreeNode*>(document.GetNodeByKey(CXMLDocumentNode::kName));
    CErr::CheckNull(top, __PRETTY_FUNCTION__, "XML document without a document node");
    CheckSVGRoot(*top);
}

void CSVGConverter::CheckSVGRoot(const CXMLTreeNode& document)
{
    std::vector<CXMLNode*> topLevel;
    document.GetChildren(topLevel);
    for (const CXMLNode* node : topLevel) {
        const auto* svg = dynamic_cast<const CXMLElementNode*>(node);
        if (!svg || UpperAscii(svg->GetKey()) != "SVG") {
            continue;
        }
        mElement->SetDescription(kImportedDescription);
        ConvertSVGTree(*svg);
        if (mStop != kSuccess) {
            mResult = mStop;
        } else if (mElement->GetNumberOfBIGs() == 0) {
            mResult = kNoComponent;
        }
        return;
    }
    mResult = kNoSVGRoot;
}

void CSVGConverter::ConvertSVGTree(const CXMLTreeNode& parent)
{
    std::vector<CXMLNode*> children;
    parent.GetChildren(children);
    for (const CXMLNode* child : children) {
        if (mStop != kSuccess) {
            return;
        }
        const auto* element = dynamic_cast<const CXMLElementNode*>(child);
        if (!element) {
            continue;
        }
        // The reader bounds the nesting, and with it this recursion.
        ConvertSVGTree(*element);
        if (mStop != kSuccess || !element->GetAttributes()) {
            continue;
        }

        const std::string name = UpperAscii(element->GetKey());
        CSVGElementParser::EOutcome outcome = CSVGElementParser::EOutcome::Nothing;
        if (name == "TITLE") {
            if (std::optional<std::string> title = FirstChildText(*element)) {
                mElement->SetName(*title);
            }
        } else if (name == "DESC") {
            if (std::optional<std::string> description = FirstChildText(*element)) {
                mElement->SetDescription(*description);
            }
        } else if (name == "PATH") {
            ++mCounters[kPaths];
            outcome = Parse<CSVGPathElementToPolyBIG>(*element, mElement);
        } else if (name == "RECT") {
            ++mCounters[kRects];
            outcome = Parse<CSVGRectElementToPolyBIG>(*element, mElement);
        } else if (name == "LINE") {
            ++mCounters[kLines];
            outcome = Parse<CSVGLineElementToPolyBIG>(*element, mElement);
        } else if (name == "CIRCLE") {
            ++mCounters[kCircles];
            outcome = Parse<CSVGCircleElementToOvalBIG>(*element, mElement);
        } else if (name == "POLYLINE") {
            ++mCounters[kPolylines];
            outcome = Parse<CSVGPolyElementToPolyBIG>(*element, mElement, CSVGPolyElementToPolyBIG::kPolyline);
        } else if (name == "POLYGON") {
            ++mCounters[kPolygons];
            outcome = Parse<CSVGPolyElementToPolyBIG>(*element, mElement, CSVGPolyElementToPolyBIG::kPolygon);
        } else {
            ++mCounters[kOthers];
        }
        if (outcome == CSVGElementParser::EOutcome::Refused) {
            ++mRefusedShapes;
            mStop = kOutOfRange;
        } else if (outcome == CSVGElementParser::EOutcome::Full) {
            mStop = kTooManyComponents;
        } else if (outcome == CSVGElementParser::EOutcome::TooManyPoints) {
            mStop = kTooManyPoints;
        }
    }
}
