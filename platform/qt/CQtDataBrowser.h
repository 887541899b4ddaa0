#pragma once

#include "platform/framework/LDataBrowserImp.h"
#include "platform/qt/CQtControlImp.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CQtDataBrowserModel;
class IControlImpFactory;
class LDataBrowser;
class QTreeView;

// The data browser's widget ('idbr'): a tree view over the browser's rows (through
// CQtDataBrowserModel). The browser keeps the rows, the selection, the open containers and
// the sort; the view shows them and reports what the user did: a selection, a double-click,
// a container opened or closed, a column header clicked (sort), a cell edited.
class CQtDataBrowser : public CQtControlImp, public LDataBrowserImp
{
public:
    explicit CQtDataBrowser(LControlPane& pane);
    ~CQtDataBrowser() override;

    // Makes the factory build this implementation for data browsers.
    static void Register(IControlImpFactory& factory);

    // The view (null before the pane is in a window); tests drive it.
    QTreeView* GetView() const;
    CQtDataBrowserModel* GetModel() const { return mModel.get(); }

    // IControlImp
    void FocusChanged(bool focused) override;

    // LDataBrowserImp
    void BrowserChanged(LDataBrowser* browser) override;
    void BeginInsertRows(LDataBrowserItem* container, std::int32_t first, std::int32_t last) override;
    void EndInsertRows() override;
    void BeginRemoveRows(LDataBrowserItem* container, std::int32_t first, std::int32_t last) override;
    void EndRemoveRows() override;
    void BeginReorder() override;
    void EndReorder() override;
    void ItemsChanged(LDataBrowserItem* item) override;
    void ColumnsChanged() override;
    void SelectionChanged() override;
    void ContainerChanged(LDataBrowserItem* container) override;
    void RevealItem(LDataBrowserItem* item) override;
    void OpenEditor(LDataBrowserItem* item, DataBrowserPropertyID property) override;
    void CloseEditor(bool commit) override;
    bool ScrollWheel(std::int32_t dh, std::int32_t dv) override;

protected:
    QWidget* MakeWidget(QWidget* parent) override;
    // The view keeps the selection and the editor: made with the pane.
    bool MakesWidgetWhenNeeded() const override { return false; }
    void SyncFromPane() override;

private:
    class CDelegate;
    class CView;

    void ConnectView(QTreeView& view);
    // Shows the browser's columns, sort, selection and open containers in the view.
    void ShowColumns();
    void ShowSelection();
    void ShowOpenContainers(const std::vector<LDataBrowserItem*>& rows);
    // The room for disclosure triangles left of the first column, only while a row of the
    // top level is a container: a plain list's first column keeps its whole width.
    void ShowRootDecoration();
    void ReportSelection();
    // Each column gets the browser's width; room the columns leave in the view goes to
    // columns whose texts are cut, left to right, each up to what its widest text needs.
    void FitColumnsToRoom();
    // Rows came, went or changed: the columns are fitted once the changes of this turn of
    // the event loop are done, or before the view paints. Fitting measures up to a thousand
    // rows, so fitting after each row of a list being filled would take the square of the
    // rows' time.
    void FitColumnsWhenRowsSettle();
    void FitColumnsIfRowsChanged();

    LDataBrowser* mBrowser = nullptr;
    // Outlives the views made over it (one per window the pane goes into).
    std::unique_ptr<CQtDataBrowserModel> mModel;
    QPointer<CDelegate> mDelegate;
    // The column properties the view was last built with.
    std::vector<DataBrowserPropertyID> mShownColumns;
    // Set while the view is being made to show the browser: its signals are not the user's.
    bool mShowing = false;
    // The rows being added to the top level, first and last.
    std::optional<std::pair<std::int32_t, std::int32_t>> mInsertedTopRows;
    // Set while the columns are being fitted: the widths set then resize the viewport.
    bool mFitting = false;
    // Rows changed since the columns were last fitted.
    bool mRowsChanged = false;
    // The rows were only put in another order since the columns were last fitted: they
    // take the room they took, so the fitting for a new sort need not lay them all out
    // at once (the view does that when it paints).
    bool mRowsOnlyReordered = false;
    // The width each column's rows want, as last measured, kept until the rows or the
    // columns change: a view of another size hands out its room again without measuring.
    std::vector<std::optional<int>> mRowsWidths;
};
