#include "editor/model/SVGImport/CSVGConverter.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/SVGImport/CSVGCircleElementToOvalBIG.h"
#include "editor/model/SVGImport/CSVGLineElementToPolyBIG.h"
#include "editor/model/SVGImport/CSVGPathElementToPolyBIG.h"
#include "editor/model/SVGImport/CSVGPolyElementToPolyBIG.h"
#include "editor/model/SVGImport/CSVGRectElementToPolyBIG.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/CXMLTextNode.h"
#include "foundation/CXMLDocument/UXML.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/MacRoman.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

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

// The bytes of an SVG file as the import reads them, piece by piece as the parser asks for
// them, up to kMaxFileSize: a file that goes on beyond it (one that grows meanwhile, a pipe)
// ends at the first byte past it.
class CBoundedReader
{
public:
    explicit CBoundedReader(std::FILE* file) : mFile(file) {}

    std::size_t Read(char* buffer, std::size_t size)
    {
        if (mTooLarge || mFailed) {
            return 0;
        }
        const std::size_t read = std::fread(buffer, 1, std::min(size, CSVGConverter::kMaxFileSize + 1 - mTotal), mFile);
        mTotal += read;
        mFailed = read == 0 && std::ferror(mFile) != 0;
        mTooLarge = mTotal > CSVGConverter::kMaxFileSize;
        return mTooLarge ? 0 : read;
    }

    // What stopped the reading other than the end of the file, or kSuccess.
    CSVGConverter::EResult Failure() const
    {
        if (mFailed || mTotal == 0) {
            return CSVGConverter::kCannotRead;
        }
        return mTooLarge ? CSVGConverter::kTooLarge : CSVGConverter::kSuccess;
    }

private:
    std::FILE* mFile;
    std::size_t mTotal = 0;
    bool mFailed = false;
    bool mTooLarge = false;
};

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
    // Only a regular file is read: a named pipe's open would wait for a writer, and the
    // program with it.
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code error;
    std::FILE* in = URegularFile::OpenForReading(file, opened, error);
    if (!in) {
        mResult = kCannotRead;
        return;
    }
    // A file that says it is too large is not read at all.
    struct stat info;
    if (fstat(fileno(in), &info) == 0 && std::uint64_t(info.st_size) > kMaxFileSize) {
        std::fclose(in);
        mResult = kTooLarge;
        return;
    }
    CBoundedReader reader(in);
    Convert([&reader](char* buffer, std::size_t size) { return reader.Read(buffer, size); });
    std::fclose(in);
    // A refusal stopped the reading before the file could fail.
    if (mResult != kNoSVGRoot && mStop == kSuccess && reader.Failure() != kSuccess) {
        Refuse(reader.Failure());
    }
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
    Convert([svgData](char* buffer, std::size_t size) mutable {
        const std::size_t taken = std::min(size, svgData.size());
        std::memcpy(buffer, svgData.data(), taken);
        svgData.remove_prefix(taken);
        return taken;
    });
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

void CSVGConverter::Convert(const CXMLDocument::ByteSource& source)
{
    // Each shape is converted at its end tag, so that its descendants come before it, and
    // the first refusal ends the reading there.
    const CXMLDocument::EStreamed read = CXMLDocument::StreamElements(
        source, {[this](const CXMLElementNode& node, int depth) { return depth > 1 || CheckSVGRoot(node); },
                 [this](const CXMLElementNode& node, int depth) {
                     if (depth > 1) {
                         ConvertElement(node);
                     }
                     return mStop == kSuccess;
                 }});
    if (mResult == kNoSVGRoot) {
        return;
    }
    if (mStop != kSuccess) {
        Refuse(mStop);
    } else if (read == CXMLDocument::EStreamed::kNotWellFormed) {
        Refuse(kNotWellFormed);
    } else if (mElement->GetNumberOfBIGs() == 0) {
        mResult = kNoComponent;
    }
}

bool CSVGConverter::CheckSVGRoot(const CXMLElementNode& root)
{
    if (UpperAscii(root.GetKey()) != "SVG") {
        mResult = kNoSVGRoot;
        return false;
    }
    mElement->SetDescription(kImportedDescription);
    return true;
}

void CSVGConverter::Refuse(EResult result)
{
    mResult = result;
    // What was built before the refusal goes with it.
    while (mElement->GetNumberOfBIGs() > 0) {
        mElement->RemoveBIGAt(mElement->GetNumberOfBIGs() - 1);
    }
}

void CSVGConverter::ConvertElement(const CXMLElementNode& element)
{
    const std::string name = UpperAscii(element.GetKey());
    CSVGElementParser::EOutcome outcome = CSVGElementParser::EOutcome::Nothing;
    if (name == "TITLE") {
        if (std::optional<std::string> title = FirstChildText(element)) {
            mElement->SetName(*title);
        }
    } else if (name == "DESC") {
        if (std::optional<std::string> description = FirstChildText(element)) {
            mElement->SetDescription(*description);
        }
    } else if (name == "PATH") {
        ++mCounters[kPaths];
        outcome = Parse<CSVGPathElementToPolyBIG>(element, mElement);
    } else if (name == "RECT") {
        ++mCounters[kRects];
        outcome = Parse<CSVGRectElementToPolyBIG>(element, mElement);
    } else if (name == "LINE") {
        ++mCounters[kLines];
        outcome = Parse<CSVGLineElementToPolyBIG>(element, mElement);
    } else if (name == "CIRCLE") {
        ++mCounters[kCircles];
        outcome = Parse<CSVGCircleElementToOvalBIG>(element, mElement);
    } else if (name == "POLYLINE") {
        ++mCounters[kPolylines];
        outcome = Parse<CSVGPolyElementToPolyBIG>(element, mElement, CSVGPolyElementToPolyBIG::kPolyline);
    } else if (name == "POLYGON") {
        ++mCounters[kPolygons];
        outcome = Parse<CSVGPolyElementToPolyBIG>(element, mElement, CSVGPolyElementToPolyBIG::kPolygon);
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
