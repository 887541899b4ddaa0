/*
 * Turns one track library into a sheet of equal cells. The constructor settles the layout values,
 * and Build then does the placing in a single pass. The largest bounding box, measured first,
 * fixes the cell size kept in mCellWidth and mCellHeight. ResizeFor, PlaceName and CreateGrid all
 * compute from these two, so none of them may run before they are set. The worksheet grows row by
 * row as the elements are placed, and the grid and title follow once the last row is known.
 */
#include "Source/Layouts/Utilities/CRSToSampleWorksheet.h"

#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Layouts/Utilities/UElementSelection.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CRect/DRect.h"
#include "foundation/CXMLDocument/CXMLDocument.h"
#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/UXML.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int kNameTextStyle = 1;
constexpr int kTitleTextStyle = 3;
constexpr int kGridLineThickness = 2;

// Sizes are 32-bit: a sum that would not fit is held at the largest.
int Clamped(long long value)
{
    // Callers must form the sum in long long, as the 2LL factors do; an int overflow would happen
    // before the clamp could act.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int Truncated(double value)
{
    // Converting NaN to int is undefined, and std::clamp lets NaN through. Infinities also give 0
    // here, not the nearest limit.
    if (!std::isfinite(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

DRect BoxAtZoomOne(CCompositeItemGeometry& element)
{
    DRect box;
    element.CalcBoundingBox(box, 1.0);
    return box;
}

const CXMLElementNode* Element(const CXMLDocument& document, const char* key)
{
    // Null both for a missing key and for a node that is not an element, so callers need one test
    // only.
    return dynamic_cast<const CXMLElementNode*>(document.GetNodeByKey(key));
}

RGBColor Colour(const CXMLElementNode* node)
{
    const auto component = [node](const char* key) {
        // The cast keeps the low 16 bits: 65535 stays full intensity, but 65536 wraps to 0.
        return static_cast<std::uint16_t>(UXML::GetValueAsIntegerForElementChildNode(node, key));
    };
    return RGBColor{component("Red"), component("Green"), component("Blue")};
}

// A generic element of one text component.
std::unique_ptr<CCompositeItemGeometry> TextElement(const std::string& text, int size, int style)
{
    auto textComponent = std::make_unique<CTextBIG>();
    textComponent->SetText(text.c_str());
    textComponent->SetTextSize(size);
    textComponent->SetTextStyle(style);
    auto element = std::make_unique<CCompositeItemGeometry>();
    std::unique_ptr<CBasicItemGeometry> component = std::move(textComponent);
    element->AppendBIG(component);
    return element;
}

CDDItem* AddAt(const CCompositeItemGeometry& element, double x, double y)
{
    // No worksheet is passed on, which is why Build needs the open one. The result can be null, so
    // callers test it before use.
    return CDDItem::AddToWorksheet(std::make_unique<CDDItem>(nullptr, x, y, &element), CDDItem::kKeepOnTop, false, 1);
}
} // namespace

// The library is held by plain pointer and not owned: it must outlive the call to Build.
CRSToSampleWorksheet::CRSToSampleWorksheet(const CRailSet* library) : mLibrary(library)
{
    if (ControlFileExists()) {
        mControlFile = ControlFilePath();
    }
    LoadControlFile();
}

fs::path CRSToSampleWorksheet::ControlFilePath()
{
    fs::path bundle;
    if (!CQVBundle::Instance()->GetBundleLocation(bundle)) {
        return {};
    }
    return bundle / kControlFileName;
}

bool CRSToSampleWorksheet::ControlFileExists()
{
    const fs::path file = ControlFilePath();
    std::error_code error;
    // The error_code overload makes a failed lookup read as "no file" instead of throwing.
    return !file.empty() && fs::is_regular_file(file, error);
}

void CRSToSampleWorksheet::LoadControlFile()
{
    if (mControlFile.empty()) {
        return;
    }
    CXMLDocument document;
    // A file that cannot be read leaves the document empty, and every default stays.
    document.Read(mControlFile);
    const CXMLElementNode* parameter = Element(document, "Parameter");
    // The colours are read further down, so a file with "ElementColor" but no "Parameter" changes
    // nothing.
    if (!parameter) {
        return;
    }
    mColumns = UXML::GetValueAsIntegerForElementChildNode(parameter, "Columns");
    mCellPadding = UXML::GetValueAsIntegerForElementChildNode(parameter, "CellPaddingMM");
    mFramePadding = UXML::GetValueAsIntegerForElementChildNode(parameter, "FramePaddingMM");
    mPutNames = UXML::GetValueAsIntegerForElementChildNode(parameter, "PutNames") != 0;
    mTitleTextSize = UXML::GetValueAsIntegerForElementChildNode(parameter, "TitleTextSize");
    mElementTextSize = UXML::GetValueAsIntegerForElementChildNode(parameter, "ElementTextSize");
    // A sheet has at least one column: with none no element would ever find a cell.
    mColumns = std::max(mColumns, 1);
    if (const CXMLElementNode* colour = Element(document, "ElementColor")) {
        mElementColor = Colour(colour);
    }
    if (const CXMLElementNode* colour = Element(document, "GridColor")) {
        mGridColor = Colour(colour);
    }
}

void CRSToSampleWorksheet::Build(CWorksheet* worksheet)
{
    if (!worksheet || !mLibrary) {
        return;
    }
    PlaceElementsInWorksheet(worksheet);
    UElementSelection::UnselectAll(worksheet->GetElements(), true);
}

void CRSToSampleWorksheet::ResizeFor(CWorksheet* worksheet, int rows)
{
    // With the defaults and cells of 150 by 114, two rows give 2 * 50 + 4 * 150 = 700 wide and 2 *
    // 114 + 2 * 50 = 328 high.
    worksheet->SetWidthHeight(Clamped(2LL * mFramePadding + static_cast<long long>(mColumns) * mCellWidth),
                              Clamped(static_cast<long long>(rows) * mCellHeight + 2LL * mFramePadding));
}

void CRSToSampleWorksheet::PlaceElementsInWorksheet(CWorksheet* worksheet)
{
    const std::string title = VKUStr::Format("Automatically generated sample worksheet for library \"%s\" by \"%s\"",
                                             mLibrary->GetName().c_str(), mLibrary->GetManufacturer().c_str());
    // Height reserved at the bottom of each cell for the name, 24 at the default text size;
    // without names the elements are centred in the full cell.
    const int nameBand = mPutNames ? Clamped(2LL * mElementTextSize) : 0;

    // The widest and the tallest element, each box measured from its element's origin.
    int widest = 0;
    int tallest = 0;
    const CRailSet::Elements& elements = mLibrary->GetElements();
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        const DRect box = BoxAtZoomOne(**element);
        widest = std::max(widest, Truncated(box.right));
        tallest = std::max(tallest, Truncated(box.bottom));
    }
    // With the defaults, a widest of 100 and a tallest of 40 give cells of 100 + 50 = 150 by 40 +
    // 50 + 24 = 114.
    mCellWidth = Clamped(widest + 2LL * mCellPadding);
    mCellHeight = Clamped(tallest + 2LL * mCellPadding + nameBand);
    // An empty library keeps this one row, and CreateGrid still draws it.
    ResizeFor(worksheet, 1);

    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        CCompositeItemGeometry& element = *elements[i];
        const DRect box = BoxAtZoomOne(element);
        // Centres by the right edge alone, taking the element's origin as its left edge. In a 150
        // wide cell, an element reaching to 61 is inset by 44.5, cut to 44; in column 2 it lands
        // at 50 + 300 + 44 = 394.
        const double x =
            mFramePadding + static_cast<double>(column) * mCellWidth + Truncated((mCellWidth - box.right) * 0.5);
        const double y = mFramePadding + static_cast<double>(row) * mCellHeight +
                         Truncated((mCellHeight - box.bottom - nameBand) * 0.5);
        // An element that yields no item gets neither colour nor name, but its cell stays used,
        // since the column advances regardless.
        if (CDDItem* item = AddAt(element, x, y)) {
            item->SetColor(mElementColor);
            if (mPutNames) {
                PlaceName(item->GetElement()->GetName(), column, row);
            }
        }
        ++column;
        // The second test avoids an empty last row: 8 elements in 4 columns end with row at 1, not
        // 2. As row is still the old index here, the new row count is row + 2.
        if (column == mColumns && i + 1 < elements.size()) {
            ResizeFor(worksheet, row + 2);
            ++row;
            column = 0;
        }
    }
    CreateGrid(worksheet, row);
    CreateTitleTIG(title);

    SWorksheetSettings& settings = worksheet->Settings();
    settings.description = title.substr(0, SWorksheetSettings::kDescriptionSize - 1);
    // Names on this sheet are text elements of their own and the grid is a drawn polyline, so the
    // worksheet's own versions are switched off.
    settings.displayFlags &= ~CWorksheet::kShowElementNames;
    settings.showGrid = false;
    settings.colorScheme = 1;
}

void CRSToSampleWorksheet::PlaceName(const std::string& name, int column, int row)
{
    const auto text = TextElement(name, mElementTextSize, kNameTextStyle);
    const DRect box = BoxAtZoomOne(*text);
    const double x =
        mFramePadding + static_cast<double>(column) * mCellWidth + Truncated((mCellWidth - box.right) * 0.5);
    // The text starts one and a half text sizes above the cell's bottom edge, inside the band of
    // two. At size 12 that is 18 up; the half is an integer division, so size 13 gives 19.
    const double y =
        mFramePadding + static_cast<double>(row + 1) * mCellHeight - mElementTextSize - mElementTextSize / 2;
    AddAt(*text, x, y);
}

void CRSToSampleWorksheet::CreateGrid(CWorksheet*, int lastRow)
{
    const double cellWidth = mCellWidth;
    const double cellHeight = mCellHeight;
    const int rows = lastRow + 1;
    const double width = mColumns * cellWidth;
    const double height = rows * cellHeight;
    // One open polyline that runs along every line of the grid.
    std::vector<CPoint> points{{0, 0, 0}, {width, 0, 0}, {width, height, 0}, {0, height, 0}, {0, 0, 0}};
    // Each column line is drawn down and back up, so the step to the next one retraces the top
    // edge instead of cutting across a cell. The right edge comes from the outline above.
    for (int i = 0; i < mColumns; ++i) {
        points.push_back({i * cellWidth, 0, 0});
        points.push_back({i * cellWidth, height, 0});
        points.push_back({i * cellWidth, 0, 0});
    }
    points.push_back({0, 0, 0});
    // Going down the left edge puts the path where the row loop starts, at the bottom; that loop
    // then climbs to the origin.
    points.push_back({0, height, 0});
    for (int j = rows; j >= 0; --j) {
        points.push_back({0, j * cellHeight, 0});
        points.push_back({width, j * cellHeight, 0});
        points.push_back({0, j * cellHeight, 0});
    }
    auto poly = std::make_unique<CPolyBIG>();
    poly->SpecifyPolyGeometry(0.0, 0.0, points, 0.0, kGridLineThickness, kPolySubTypePolygon);
    poly->SetPolyCloseFlag(false);
    poly->SetPolySubType(kPolySubTypeLine);
    CCompositeItemGeometry grid;
    std::unique_ptr<CBasicItemGeometry> component = std::move(poly);
    grid.AppendBIG(component);
    // The points count from the grid's own corner, so this offset must equal the frame padding
    // used for the cells.
    if (CDDItem* item = AddAt(grid, mFramePadding, mFramePadding)) {
        item->SetColor(mGridColor);
    }
}

void CRSToSampleWorksheet::CreateTitleTIG(const std::string& title)
{
    // The cell padding serves as the title's y: 25 by default, within the 50 high margin above the
    // grid. The temporary element lives until AddAt returns.
    AddAt(*TextElement(title, mTitleTextSize, kTitleTextStyle), mFramePadding, mCellPadding);
}
