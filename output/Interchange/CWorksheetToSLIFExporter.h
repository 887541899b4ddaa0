#pragma once

#include "output/Interchange/UInterchangeFile.h"

#include "foundation/CPoint/CPoint.h"

#include <filesystem>
#include <string>

class CBasicItemGeometry;
class CCompositeItemGeometry;
class CGradeVector;
class CTerrainGrid;
class CWorksheet;
class CXMLDocument;
class CXMLElementNode;
class CXMLNode;
class LCommander;

// Writes the interchange file, version 2: every track element of the layout with its joints in
// three dimensions (millimetres, y upwards), its scale, colour and maker, and the terrain grid
// of the layout. The program writes this format for other programs and never reads it.
class CWorksheetToSLIFExporter
{
public:
    // Neither is owned.
    CWorksheetToSLIFExporter(CWorksheet* worksheet, LCommander* commander);
    virtual ~CWorksheetToSLIFExporter();
    CWorksheetToSLIFExporter(const CWorksheetToSLIFExporter&) = delete;
    CWorksheetToSLIFExporter& operator=(const CWorksheetToSLIFExporter&) = delete;

    // The command: asks for the file, builds the document and writes it safely. True when the
    // file was written (the status line then says where); false when the user cancelled or the
    // write failed (which was told, and left an existing file as it was).
    bool Export();
    // The save dialog, then the final name (".slif" appended unless the name has it; a file of
    // that other name is replaced only when the user agrees). True when a file was decided.
    bool AskForFile();
    const std::filesystem::path& GetPath() const { return mPath; }

    // Builds the whole tree into an empty document, the identifiers first.
    void BuildDocument(CXMLDocument& document);

    // Writes this grid (which outlives the export) instead of building the layout's terrain:
    // for measuring and testing the writer alone. Null builds the terrain again.
    void UseTerrainGrid(const CTerrainGrid* grid) { mGivenGrid = grid; }

    // The element writers, each under the parent.
    void WriteHeader(CXMLDocument& document, CXMLNode* root);
    void WriteTerrain(CXMLDocument& document, CXMLNode* root);
    // Row_1 is the grid's last row (y upwards); each row its points from the first column.
    void WriteTerrainRows(CXMLDocument& document, CXMLNode* terrain, const CTerrainGrid& grid);
    // A count of -1 or 0 writes no "TrackCount".
    void WriteScale(CXMLDocument& document, CXMLNode* parent, SInt32 scale, int count);
    void WriteColor(CXMLDocument& document, CXMLNode* parent, const RGBColor& color, bool opaque);
    // A null name gives "Point_<index>".
    void WritePoint(CXMLDocument& document, CXMLNode* parent, const CPoint& point, int index, const char* name);
    // Returns S + C.
    int WriteJunctionType(CXMLDocument& document, CXMLNode* junction, CCompositeItemGeometry* element);
    void WriteCommonJunctionTrackAttributes(CXMLDocument& document, CXMLNode* parent, CCompositeItemGeometry* element);
    void WriteCommonTrackData(CXMLDocument& document, CXMLNode* entity, CBasicItemGeometry* component);
    void GeometryToSLIFEntity(CXMLDocument& document, CCompositeItemGeometry* element);
    void JunctionToSLIFEntity(CXMLDocument& document, CXMLNode* root, CCompositeItemGeometry* element);
    void StraightTrackToSLIFEntity(CXMLDocument& document, CXMLNode* parent, CBasicItemGeometry* component);
    void CurvedTrackToSLIFEntity(CXMLDocument& document, CXMLNode* parent, CCompositeItemGeometry* element,
                                 CBasicItemGeometry* component);
    void FlexTrackToSLIFEntity(CXMLDocument& document, CXMLNode* parent, CBasicItemGeometry* component,
                               const CPoint& position, double angle, const CGradeVector& grade);

private:
    // The ends of a piece as this version writes them, for the shared track writers.
    UInterchangeFile::TTrackEnds TrackEnds(CXMLDocument& document);
    // The layout's y grows downwards, the file's upwards.
    double FlipY(double y) const;

    CWorksheet* mWorksheet;
    LCommander* mCommander;
    std::filesystem::path mPath;
    UInterchangeFile::TItemToIDMap mItemToID;
    const CTerrainGrid* mGivenGrid = nullptr;
};
