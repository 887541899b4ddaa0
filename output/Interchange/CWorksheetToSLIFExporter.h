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
class CXMLStreamWriter;
class LCommander;

// Writes the interchange file, version 2: every track element of the layout with its joints in
// three dimensions (millimetres, y upwards), its scale, colour and maker, and the terrain grid
// of the layout. The program writes this format for other programs and never reads it. The
// file is written as the layout is walked: a terrain of millions of points never becomes a
// tree in memory.
class CWorksheetToSLIFExporter
{
public:
    // Neither is owned.
    CWorksheetToSLIFExporter(CWorksheet* worksheet, LCommander* commander);
    virtual ~CWorksheetToSLIFExporter();
    CWorksheetToSLIFExporter(const CWorksheetToSLIFExporter&) = delete;
    CWorksheetToSLIFExporter& operator=(const CWorksheetToSLIFExporter&) = delete;

    // The command: asks for the file and writes it safely, straight from the layout. True
    // when the file was written (the status line then says where); false when the user
    // cancelled or the write failed (which was told, and left an existing file as it was).
    bool Export();
    // The save dialog, then the final name (".slif" appended unless the name has it; a file of
    // that other name is replaced only when the user agrees). True when a file was decided.
    bool AskForFile();
    const std::filesystem::path& GetPath() const { return mPath; }

    // Writes the whole document, the identifiers first: the declaration, the header, the
    // terrain and the track, each element as it is reached (no tree is built).
    void BuildDocument(CXMLStreamWriter& out);
    // The file written safely; false after the alert saying why.
    bool WriteFile(const std::filesystem::path& file);

    // Writes this grid (which outlives the export) instead of building the layout's terrain:
    // for measuring and testing the writer alone. Null builds the terrain again.
    void UseTerrainGrid(const CTerrainGrid* grid) { mGivenGrid = grid; }

    // The element writers, each inside the element that is open.
    void WriteHeader(CXMLStreamWriter& out);
    void WriteTerrain(CXMLStreamWriter& out);
    // Row_1 is the grid's last row (y upwards); each row its points from the first column.
    void WriteTerrainRows(CXMLStreamWriter& out, const CTerrainGrid& grid);
    // A count of -1 or 0 writes no "TrackCount".
    void WriteScale(CXMLStreamWriter& out, SInt32 scale, int count);
    void WriteColor(CXMLStreamWriter& out, const RGBColor& color, bool opaque);
    // A null name gives "Point_<index>".
    void WritePoint(CXMLStreamWriter& out, const CPoint& point, int index, const char* name);
    // Returns S + C.
    int WriteJunctionType(CXMLStreamWriter& out, CCompositeItemGeometry* element);
    void WriteCommonJunctionTrackAttributes(CXMLStreamWriter& out, CCompositeItemGeometry* element);
    void WriteCommonTrackData(CXMLStreamWriter& out, CBasicItemGeometry* component);
    void GeometryToSLIFEntity(CXMLStreamWriter& out, CCompositeItemGeometry* element);
    void JunctionToSLIFEntity(CXMLStreamWriter& out, CCompositeItemGeometry* element);
    void StraightTrackToSLIFEntity(CXMLStreamWriter& out, CBasicItemGeometry* component);
    void CurvedTrackToSLIFEntity(CXMLStreamWriter& out, CCompositeItemGeometry* element, CBasicItemGeometry* component);
    void FlexTrackToSLIFEntity(CXMLStreamWriter& out, CBasicItemGeometry* component, const CPoint& position,
                               double angle, const CGradeVector& grade);

private:
    // The ends of a piece as this version writes them, for the shared track writers.
    UInterchangeFile::TTrackEnds TrackEnds(CXMLStreamWriter& out);
    // The layout's y grows downwards, the file's upwards.
    double FlipY(double y) const;

    CWorksheet* mWorksheet;
    LCommander* mCommander;
    std::filesystem::path mPath;
    UInterchangeFile::TItemToIDMap mItemToID;
    const CTerrainGrid* mGivenGrid = nullptr;
};
