#pragma once

#include "platform/system/MacTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>

class CCompositeItemGeometry;
class CRailSet;
class CWorksheet;

// Fills an empty worksheet with every element of one track library: a grid of equal cells,
// each element centred in its cell with its name below it, the grid drawn round the cells
// and a title line above them, as an overview sheet of the library.
//
// The layout comes from the optional control file "AutoWorksheetFromRailset.xml" in the
// bundle: "Parameter" (Columns, CellPaddingMM, FramePaddingMM, PutNames, TitleTextSize,
// ElementTextSize), "ElementColor" and "GridColor" (Red, Green, Blue), integers. Without
// "Parameter" every value keeps its default; a child missing from an element reads as 0.
class CRSToSampleWorksheet
{
public:
    static constexpr const char* kControlFileName = "AutoWorksheetFromRailset.xml";

    // The defaults, then the control file when there is one.
    explicit CRSToSampleWorksheet(const CRailSet* library);

    // Places the library's elements in the worksheet, which must be the open one, and leaves
    // nothing selected.
    void Build(CWorksheet* worksheet);

    // Whether the bundle holds the control file: the file the sheet is made from, wherever
    // the program was started.
    static bool ControlFileExists();
    // Where it is looked for; empty without a bundle.
    static std::filesystem::path ControlFilePath();

    int GetColumns() const { return mColumns; }
    int GetCellPadding() const { return mCellPadding; }
    int GetFramePadding() const { return mFramePadding; }
    int GetCellWidth() const { return mCellWidth; }
    int GetCellHeight() const { return mCellHeight; }
    int GetTitleTextSize() const { return mTitleTextSize; }
    int GetElementTextSize() const { return mElementTextSize; }
    bool GetPutNames() const { return mPutNames; }
    const RGBColor& GetElementColor() const { return mElementColor; }
    const RGBColor& GetGridColor() const { return mGridColor; }

private:
    void LoadControlFile();
    void PlaceElementsInWorksheet(CWorksheet* worksheet);
    void CreateGrid(CWorksheet* worksheet, int lastRow);
    void CreateTitleTIG(const std::string& title);
    void PlaceName(const std::string& name, int column, int row);
    void ResizeFor(CWorksheet* worksheet, int rows);

    std::filesystem::path mControlFile;
    const CRailSet* mLibrary;
    int mColumns = 4;
    // Millimetres.
    int mCellPadding = 25;
    int mFramePadding = 50;
    int mCellWidth = 0;
    int mCellHeight = 0;
    int mTitleTextSize = 24;
    int mElementTextSize = 12;
    bool mPutNames = true;
    RGBColor mElementColor{0xFFFF, 0xDDDD, 0x6666};
    RGBColor mGridColor{0x8888, 0x8888, 0x8888};
};
