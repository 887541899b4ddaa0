#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CCompositeItemGeometry;
class CRailSet;
class CXMLElementNode;

// One sample track library as written in its description: an XML file whose root element
// "railset" holds the library's header as attributes and one child element per piece, in
// the library's order (resources/RailsetSources/README.md describes the format). Builds the
// library in memory, each piece as the library editor makes it: the library's gauge and
// widths on every track component, the components aligned so the piece's box starts at the
// origin.
class CSampleRailsetSource
{
public:
    // Reads and builds. False, with messages naming the place of each fault, when the file
    // cannot be read or a piece cannot be built; nothing is half built then.
    bool Read(const std::filesystem::path& description);

    // The library, to be saved into the folder; its file name comes from the description.
    std::unique_ptr<CRailSet> TakeLibrary(const std::filesystem::path& folder);
    const std::vector<std::string>& Errors() const { return mErrors; }

private:
    struct SHeader;

    bool ReadHeader(const CXMLElementNode& root);
    std::unique_ptr<CCompositeItemGeometry> BuildPiece(const CXMLElementNode& node);
    bool AddTrack(CCompositeItemGeometry& element, const CXMLElementNode& node);
    bool AddShapes(CCompositeItemGeometry& element, const CXMLElementNode& node);
    bool AddGenerated(CCompositeItemGeometry& element, const CXMLElementNode& node);
    void Fail(const CXMLElementNode& node, const std::string& message);

    std::filesystem::path mDescription;
    std::string mFileName;
    std::unique_ptr<CRailSet> mLibrary;
    std::vector<std::string> mErrors;
};
