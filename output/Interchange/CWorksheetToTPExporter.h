#pragma once

#include "output/Interchange/UInterchangeFile.h"

#include "foundation/CPoint/CPoint.h"

#include <filesystem>
#include <optional>
#include <string>

class CBasicItemGeometry;
class CCompositeItemGeometry;
class CWorksheet;
class CXMLStreamWriter;
class LCommander;

// Writes the interchange file, version 1: the track elements in two dimensions (the layout's
// own coordinates, y downwards), and beside it a PNG picture of the whole layout at one pixel
// per millimetre.
class CWorksheetToTPExporter
{
public:
    // Neither is owned.
    CWorksheetToTPExporter(CWorksheet* worksheet, LCommander* commander);
    virtual ~CWorksheetToTPExporter();
    CWorksheetToTPExporter(const CWorksheetToTPExporter&) = delete;
    CWorksheetToTPExporter& operator=(const CWorksheetToTPExporter&) = delete;

    // The command: asks for the file, makes the picture, then writes the interchange file and
    // the picture safely, and closes with an alert once both were written. Either both files
    // are written or neither (existing files of their names stay as they were): a failure is
    // told once, naming the cause, and gives false, as does Cancel.
    bool Export();
    // The save dialog, then both names: the chosen name with ".slif" for the interchange file
    // and with ".png" for the picture, each appended unless the name has it already. A file
    // of either name other than the chosen one is replaced only when the user agrees.
    bool AskForFile();
    const std::filesystem::path& GetPath() const { return mPath; }
    const std::filesystem::path& GetPicturePath() const { return mPicturePath; }

    // Writes the whole document, the identifiers first, each element as it is reached.
    void BuildDocument(CXMLStreamWriter& out);
    // The picture of the open layout at one pixel per millimetre as PNG bytes; nothing after
    // an alert saying why it could not be made.
    std::optional<std::string> MakeLayoutPicture();

    // The element writers, each inside the element that is open.
    void WriteHeader(CXMLStreamWriter& out);
    void WriteScale(CXMLStreamWriter& out, SInt32 scale, int count);
    // Opens "Track" and writes its "ID", "ProductNumber" and "Scale"; the caller closes it.
    void WriteTrackHeader(CXMLStreamWriter& out, CCompositeItemGeometry* element, int id);
    // Returns S + C.
    int WriteJunctionType(CXMLStreamWriter& out, CCompositeItemGeometry* element);
    void WriteCommonTrackData(CXMLStreamWriter& out, CBasicItemGeometry* component);
    void GeometryToSLIFEntity(CXMLStreamWriter& out, CCompositeItemGeometry* element, int id);
    void JunctionToSLIFEntity(CXMLStreamWriter& out, CCompositeItemGeometry* element, int id);
    void StraightTrackToSLIFEntity(CXMLStreamWriter& out, CBasicItemGeometry* component);
    void CurvedTrackToSLIFEntity(CXMLStreamWriter& out, CBasicItemGeometry* component);
    void FlexTrackToSLIFEntity(CXMLStreamWriter& out, CBasicItemGeometry* component, const CPoint& position,
                               double angle);

private:
    // The ends of a piece as this version writes them, for the shared track writers.
    UInterchangeFile::TTrackEnds TrackEnds(CXMLStreamWriter& out);
    // "Point001" with "PointPosX" and "PointPosY".
    void WritePoint(CXMLStreamWriter& out, const CPoint& point, int index);
    // Both files, each whole before either takes its name; false after the alert.
    bool WriteBothFiles(const std::string& picture);

    CWorksheet* mWorksheet;
    LCommander* mCommander;
    std::filesystem::path mPath;
    std::filesystem::path mPicturePath;
    UInterchangeFile::TItemToIDMap mItemToID;
};
