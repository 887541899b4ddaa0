#pragma once

#include "platform/framework/LDataBrowserItem.h"

// The window system's side of a data browser (implementation id 'idbr'): a list widget over
// the rows that LDataBrowser keeps. The control's implementation (an IControlImp made by the
// factory) provides it beside its IControlImp part. The browser tells it each change of its rows before and
// after it makes it (so a model of the window system never sees a row whose item is gone),
// and it reports what the user did through the LDataBrowser::Imp... calls. Without such an
// implementation (headless) the browser works alone.
class LDataBrowserImp
{
public:
    virtual ~LDataBrowserImp() = default;

    // The browser is whole (its constructor ran) or, null, is going: from here on the
    // implementation shows its rows, or none.
    virtual void BrowserChanged(LDataBrowser* browser) = 0;

    // Rows first ... last (places in the container, null: the top) come or go.
    virtual void BeginInsertRows(LDataBrowserItem* container, std::int32_t first, std::int32_t last) = 0;
    virtual void EndInsertRows() = 0;
    virtual void BeginRemoveRows(LDataBrowserItem* container, std::int32_t first, std::int32_t last) = 0;
    virtual void EndRemoveRows() = 0;
    // The rows change their order (a sort).
    virtual void BeginReorder() = 0;
    virtual void EndReorder() = 0;
    // The cells of the item (null: of every row) show other data.
    virtual void ItemsChanged(LDataBrowserItem* item) = 0;
    // Columns, their widths or titles, the sort column or order, the looks changed.
    virtual void ColumnsChanged() = 0;
    // The selection, or a container's open state, was changed by the program.
    virtual void SelectionChanged() = 0;
    virtual void ContainerChanged(LDataBrowserItem* container) = 0;
    // Scrolls so that the item shows.
    virtual void RevealItem(LDataBrowserItem* item) = 0;
    // The program opens an editor on the cell, or closes the open one (keeping its text
    // when commit, which the implementation reports with LDataBrowser::ImpEditEnded).
    virtual void OpenEditor(LDataBrowserItem* item, DataBrowserPropertyID property) = 0;
    virtual void CloseEditor(bool commit) = 0;
    // The scroll wheel over the list (pixels); false when the list cannot scroll that way.
    virtual bool ScrollWheel(std::int32_t dh, std::int32_t dv) { return false; }
};
