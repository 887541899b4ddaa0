#include "Source/Layouts/CEditData.h"

#include "Source/Layouts/CWorksheet.h"
#include "platform/framework/TNeverDestroyed.h"

namespace
{
TNeverDestroyed<CEditData> gEditData;
} // namespace

CEditData& EData = *gEditData;

CEditData::CEditData() = default;

CEditData::~CEditData() = default;

void CEditData::Initialize()
{
    // The worksheet goes first: its panes still look at the rest while they are destroyed.
    edWorksheet.reset();
    edCanvas = nullptr;
    edPrefs = nullptr;
    edPaletteItem = nullptr;
    edDragTask = nullptr;
    edModified = false;
    edFillFlag = true;
    edColor = kFirstPaletteColor;
    edLineThickness = 1;
    edPaletteZoom = 10;
    edPaletteSpan = 750;
    edNameTextSize = 9;
    edScreenBounds = {};
    edDebugFlags = 0;
}
