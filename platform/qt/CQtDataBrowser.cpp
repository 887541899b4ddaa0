#include "platform/qt/CQtDataBrowser.h"

#include "platform/framework/LDataBrowser.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/qt/CQtDataBrowserModel.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>
#include <utility>

// Opens an editor only on a cell the browser lets the user edit, and tells the browser
// when the editor goes without its text (Escape, focus lost on a cancelled edit).
class CQtDataBrowser::CDelegate : public QStyledItemDelegate
{
public:
    CDelegate(CQtDataBrowser& imp, QObject* parent) : QStyledItemDelegate(parent), mImp(imp)
    {
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
            if (editor == mEditor) {
                EditorClosed();
            }
        });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        LDataBrowser* browser = mImp.mBrowser;
        LDataBrowserItem* item = CQtDataBrowserModel::ItemOf(index);
        DataBrowserPropertyID property = mImp.mModel->PropertyOf(index.column());
        bool started = false;
        UEntryGuard::Run([&] { started = browser != nullptr && browser->ImpEditStarted(item, property); });
        if (!started) {
            return nullptr;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        mEditor = editor;
        mItem = item;
        mProperty = property;
        return editor;
    }

    // A picture cell takes the height of its picture whether it shows one or not, so that
    // rows keep one height (the view takes every row's from the first).
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const LDataBrowser* browser = mImp.mBrowser;
        if (browser != nullptr && index.column() >= 0 && std::size_t(index.column()) < browser->GetColumns().size() &&
            browser->GetColumns()[std::size_t(index.column())].type == kDataBrowserIconType) {
            QStyleOptionViewItem withPicture = option;
            initStyleOption(&withPicture, index);
            withPicture.features |= QStyleOptionViewItem::HasDecoration;
            const QWidget* widget = option.widget;
            QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
            size = size.expandedTo(style->sizeFromContents(QStyle::CT_ItemViewItem, &withPicture, QSize(), widget));
        }
        return size;
    }

    // A list that asks for column dividers gets a line right of every cell but the last
    // column's: the tree view draws none of its own.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const LDataBrowser* browser = mImp.mBrowser;
        if (browser == nullptr || (browser->GetAttributes() & kDataBrowserAttributeListViewDrawColumnDividers) == 0 ||
            index.column() + 1 >= index.model()->columnCount(index.parent())) {
            return;
        }
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }

    // The program closes the open editor, keeping its text or not.
    void Close(bool commit)
    {
        QWidget* editor = mEditor;
        if (editor == nullptr) {
            return;
        }
        if (commit) {
            emit commitData(editor);
        }
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    void EditorClosed()
    {
        mEditor = nullptr;
        LDataBrowser* browser = mImp.mBrowser;
        LDataBrowserItem* item = std::exchange(mItem, nullptr);
        // A committed edit reached the browser through the model already; this one was not.
        if (browser != nullptr && browser->IsEditing() && browser->GetEditItem() == item &&
            browser->GetEditProperty() == mProperty) {
            UEntryGuard::Run([&] { browser->ImpEditEnded(item, mProperty, nullptr); });
        }
    }

    CQtDataBrowser& mImp;
    mutable QPointer<QWidget> mEditor;
    mutable LDataBrowserItem* mItem = nullptr;
    mutable DataBrowserPropertyID mProperty = kDataBrowserItemNoProperty;
};

// The tree view, which fits the columns to the room again whenever its viewport changes its
// size (the window's, or a scroll bar came or went), and before it paints when rows changed
// since the last fitting.
class CQtDataBrowser::CView : public QTreeView
{
public:
    CView(CQtDataBrowser& imp, QWidget* parent) : QTreeView(parent), mImp(&imp) {}

    using QTreeView::executeDelayedItemsLayout;
    using QTreeView::sizeHintForColumn;
    // The implementation is going; the view lives on for a moment.
    void Orphan() { mImp = nullptr; }

    // Fits the columns at the next turn of the event loop, once for all the changes made
    // until then.
    void FitLater()
    {
        if (mFitPosted) {
            return;
        }
        mFitPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                mFitPosted = false;
                if (mImp != nullptr) {
                    mImp->FitColumnsIfRowsChanged();
                }
            },
            Qt::QueuedConnection);
    }

protected:
    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::Paint && mImp != nullptr) {
            mImp->FitColumnsIfRowsChanged();
        }
        const bool handled = QTreeView::viewportEvent(event);
        if (event->type() == QEvent::Resize && mImp != nullptr) {
            mImp->FitColumnsToRoom();
        }
        return handled;
    }

private:
    CQtDataBrowser* mImp;
    bool mFitPosted = false;
};

CQtDataBrowser::CQtDataBrowser(LControlPane& pane)
    : CQtControlImp(pane), mModel(std::make_unique<CQtDataBrowserModel>(nullptr))
{
}

CQtDataBrowser::~CQtDataBrowser()
{
    // The view outlives this for a moment (it is deleted later): it shows nothing more and
    // tells this nothing more.
    if (QTreeView* view = GetView()) {
        if (auto* own = dynamic_cast<CView*>(view)) {
            own->Orphan();
        }
        view->setModel(nullptr);
    }
}

void CQtDataBrowser::Register(IControlImpFactory& factory)
{
    factory.RegisterCreator(imp_DataBrowser, [](LControlPane& pane) { return std::make_unique<CQtDataBrowser>(pane); });
}

QTreeView* CQtDataBrowser::GetView() const
{
    return static_cast<QTreeView*>(GetWidget());
}

QWidget* CQtDataBrowser::MakeWidget(QWidget* parent)
{
    auto* view = new CView(*this, parent);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    view->setExpandsOnDoubleClick(false);
    if (mBrowser != nullptr && !mBrowser->TakesTargetOnClick()) {
        // Nor does the view take the keys: they go on to the window and so to the target.
        view->setFocusPolicy(Qt::NoFocus);
    }
    view->header()->setSectionsClickable(true);
    view->header()->setStretchLastSection(false);
    mDelegate = new CDelegate(*this, view);
    view->setItemDelegate(mDelegate);
    view->setModel(mModel.get());
    ConnectView(*view);
    return view;
}

void CQtDataBrowser::ConnectView(QTreeView& view)
{
    QObject::connect(view.selectionModel(), &QItemSelectionModel::selectionChanged, &view, [this] {
        if (!mShowing) {
            ReportSelection();
        }
    });
    QObject::connect(&view, &QAbstractItemView::doubleClicked, &view, [this](const QModelIndex& index) {
        LDataBrowserItem* item = CQtDataBrowserModel::ItemOf(index);
        if (mBrowser != nullptr && item != nullptr) {
            UEntryGuard::Run([&] { mBrowser->ImpDoubleClicked(item); });
        }
    });
    QObject::connect(&view, &QAbstractItemView::clicked, &view, [this](const QModelIndex& index) {
        LDataBrowserItem* item = CQtDataBrowserModel::ItemOf(index);
        const DataBrowserPropertyID property = mModel->PropertyOf(index.column());
        if (mBrowser != nullptr && item != nullptr && property != kDataBrowserItemNoProperty) {
            UEntryGuard::Run([&] { mBrowser->ImpCellClicked(item, property); });
        }
    });
    auto toggled = [this](bool open) {
        return [this, open](const QModelIndex& index) {
            LDataBrowserItem* item = CQtDataBrowserModel::ItemOf(index);
            if (mShowing || mBrowser == nullptr || item == nullptr) {
                return;
            }
            UEntryGuard::Run([&] { mBrowser->ImpContainerToggled(item, open); });
            // A container that stayed as it was (it may not open or close) shows so.
            if (mBrowser != nullptr && mBrowser->ContainsItem(item) && item->IsOpen() != open) {
                ContainerChanged(item);
            }
        };
    };
    QObject::connect(&view, &QTreeView::expanded, &view, toggled(true));
    QObject::connect(&view, &QTreeView::collapsed, &view, toggled(false));
    QObject::connect(view.header(), &QHeaderView::sectionClicked, &view, [this](int section) {
        DataBrowserPropertyID property = mModel->PropertyOf(section);
        if (mBrowser == nullptr || property == kDataBrowserItemNoProperty) {
            return;
        }
        // A click on the sort column turns its order; on another column sorts by it.
        DataBrowserSortOrder order = mBrowser->GetSortOrder();
        if (property == mBrowser->GetSortProperty()) {
            order = order == kDataBrowserOrderDecreasing ? kDataBrowserOrderIncreasing : kDataBrowserOrderDecreasing;
        }
        UEntryGuard::Run([&] { mBrowser->ImpSortChosen(property, order); });
    });
    QObject::connect(view.header(), &QHeaderView::sectionResized, &view, [this](int section, int, int width) {
        DataBrowserPropertyID property = mModel->PropertyOf(section);
        if (!mShowing && mBrowser != nullptr && property != kDataBrowserItemNoProperty) {
            mBrowser->ImpColumnResized(property, width);
        }
    });
}

void CQtDataBrowser::FitColumnsWhenRowsSettle()
{
    mRowsWidths.clear();
    mRowsOnlyReordered = false;
    if (auto* view = dynamic_cast<CView*>(GetView())) {
        mRowsChanged = true;
        view->FitLater();
    }
}

void CQtDataBrowser::FitColumnsIfRowsChanged()
{
    if (mRowsChanged) {
        FitColumnsToRoom();
    }
}

void CQtDataBrowser::FitColumnsToRoom()
{
    auto* view = dynamic_cast<CView*>(GetView());
    if (view == nullptr || mBrowser == nullptr || mFitting) {
        return;
    }
    mRowsChanged = false;
    // Widths set here are the view's, not the user's: the browser keeps its own.
    const bool showing = std::exchange(mShowing, true);
    mFitting = true;
    // The rows laid out first: that may give the header its room above the viewport.
    if (!std::exchange(mRowsOnlyReordered, false)) {
        view->executeDelayedItemsLayout();
    }
    const std::vector<SDataBrowserColumn>& columns = mBrowser->GetColumns();
    mRowsWidths.resize(columns.size());
    int room = view->viewport()->width();
    for (const SDataBrowserColumn& column : columns) {
        room -= column.width;
    }
    for (std::size_t column = 0; column < columns.size(); ++column) {
        int width = columns[column].width;
        if (room > 0) {
            std::optional<int>& rows = mRowsWidths[column];
            if (!rows) {
                rows = view->sizeHintForColumn(int(column));
            }
            const int wanted = std::max(*rows, view->header()->sectionSizeHint(int(column)));
            const int extra = std::clamp(wanted - width, 0, room);
            width += extra;
            room -= extra;
        }
        if (view->columnWidth(int(column)) != width) {
            view->setColumnWidth(int(column), width);
        }
    }
    mFitting = false;
    mShowing = showing;
}

void CQtDataBrowser::SyncFromPane()
{
    mShownColumns.clear();
    ShowColumns();
    ShowRootDecoration();
    if (mBrowser != nullptr) {
        ShowOpenContainers(mBrowser->GetItems());
    }
    ShowSelection();
}

void CQtDataBrowser::ShowRootDecoration()
{
    QTreeView* view = GetView();
    if (view == nullptr || mBrowser == nullptr) {
        return;
    }
    const std::vector<LDataBrowserItem*>& rows = mBrowser->GetItems();
    const bool containers =
        std::any_of(rows.begin(), rows.end(), [](const LDataBrowserItem* row) { return row->IsContainer(); });
    if (view->rootIsDecorated() != containers) {
        view->setRootIsDecorated(containers);
    }
}

void CQtDataBrowser::FocusChanged(bool focused)
{
    if (QTreeView* view = GetView(); view != nullptr && focused) {
        view->setFocus(Qt::OtherFocusReason);
    }
}

void CQtDataBrowser::BrowserChanged(LDataBrowser* browser)
{
    if (browser == nullptr) {
        CloseEditor(false);
    }
    mBrowser = browser;
    mModel->SetBrowser(browser);
    mShownColumns.clear();
    if (GetView() != nullptr) {
        SyncFromPane();
    }
}

void CQtDataBrowser::BeginInsertRows(LDataBrowserItem* container, std::int32_t first, std::int32_t last)
{
    mModel->BeginInsertRows(container, first, last);
    mInsertedTopRows = container == nullptr ? std::optional(std::pair(first, last)) : std::nullopt;
}

void CQtDataBrowser::EndInsertRows()
{
    mModel->EndInsertRows();
    // Rows added can only bring the first container; the list is looked at once per row.
    QTreeView* view = GetView();
    if (const auto inserted = std::exchange(mInsertedTopRows, std::nullopt);
        inserted && view != nullptr && mBrowser != nullptr && !view->rootIsDecorated()) {
        const std::vector<LDataBrowserItem*>& rows = mBrowser->GetItems();
        for (std::int32_t row = inserted->first; row <= inserted->second && std::size_t(row) < rows.size(); ++row) {
            if (rows[std::size_t(row)]->IsContainer()) {
                view->setRootIsDecorated(true);
                break;
            }
        }
    }
    FitColumnsWhenRowsSettle();
}

void CQtDataBrowser::BeginRemoveRows(LDataBrowserItem* container, std::int32_t first, std::int32_t last)
{
    // The view's selection follows the browser's; removing selected rows is not the user's.
    mShowing = true;
    mModel->BeginRemoveRows(container, first, last);
}

void CQtDataBrowser::EndRemoveRows()
{
    mModel->EndRemoveRows();
    mShowing = false;
    if (QTreeView* view = GetView(); view != nullptr && view->rootIsDecorated()) {
        ShowRootDecoration();
    }
    FitColumnsWhenRowsSettle();
    // The view may have moved its selection onto a neighbour of a removed row.
    ShowSelection();
}

void CQtDataBrowser::BeginReorder()
{
    mShowing = true;
    mModel->BeginReorder();
}

void CQtDataBrowser::EndReorder()
{
    mModel->EndReorder();
    mShowing = false;
    mRowsOnlyReordered = !mRowsChanged;
}

void CQtDataBrowser::ItemsChanged(LDataBrowserItem* item)
{
    mModel->ItemsChanged(item);
    FitColumnsWhenRowsSettle();
}

void CQtDataBrowser::ColumnsChanged()
{
    ShowColumns();
}

void CQtDataBrowser::ShowColumns()
{
    QTreeView* view = GetView();
    if (mBrowser == nullptr) {
        return;
    }
    std::vector<DataBrowserPropertyID> properties;
    for (const SDataBrowserColumn& column : mBrowser->GetColumns()) {
        properties.push_back(column.property);
    }
    bool rebuilt = properties != mShownColumns;
    if (rebuilt) {
        // Columns came or went: the view starts over, then shows again what was open and
        // selected.
        mRowsWidths.clear();
        mRowsOnlyReordered = false;
        mShowing = true;
        mModel->ColumnsReset();
        mShowing = false;
        mShownColumns = properties;
    } else {
        mModel->HeaderChanged();
    }
    if (view == nullptr) {
        return;
    }
    // Only what changed is set: each setting may lay the rows out again.
    mShowing = true;
    if (view->isHeaderHidden() == mBrowser->HasHeader()) {
        view->setHeaderHidden(!mBrowser->HasHeader());
        mRowsOnlyReordered = false;
    }
    QAbstractItemView::SelectionMode mode = (mBrowser->GetSelectionFlags() & kDataBrowserSelectOnlyOne) != 0
                                                ? QAbstractItemView::SingleSelection
                                                : QAbstractItemView::ExtendedSelection;
    if (view->selectionMode() != mode) {
        view->setSelectionMode(mode);
    }
    bool alternating = (mBrowser->GetAttributes() & kDataBrowserAttributeListViewAlternatingRowColors) != 0;
    if (view->alternatingRowColors() != alternating) {
        view->setAlternatingRowColors(alternating);
    }
    FitColumnsToRoom();
    QHeaderView* header = view->header();
    int sortColumn = mModel->ColumnOf(mBrowser->GetSortProperty());
    bool sorted = sortColumn >= 0 && mBrowser->GetComparator() != nullptr;
    if (header->isSortIndicatorShown() != sorted) {
        header->setSortIndicatorShown(sorted);
    }
    Qt::SortOrder order =
        mBrowser->GetSortOrder() == kDataBrowserOrderDecreasing ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (sorted && (header->sortIndicatorSection() != sortColumn || header->sortIndicatorOrder() != order)) {
        header->setSortIndicator(sortColumn, order);
    }
    mShowing = false;
    if (rebuilt) {
        ShowOpenContainers(mBrowser->GetItems());
        ShowSelection();
    }
}

void CQtDataBrowser::ShowOpenContainers(const std::vector<LDataBrowserItem*>& rows)
{
    for (LDataBrowserItem* row : rows) {
        if (row->IsContainer() && row->IsOpen()) {
            ContainerChanged(row);
            ShowOpenContainers(row->GetSubItems());
        }
    }
}

void CQtDataBrowser::SelectionChanged()
{
    ShowSelection();
}

void CQtDataBrowser::ShowSelection()
{
    QTreeView* view = GetView();
    if (view == nullptr || mBrowser == nullptr) {
        return;
    }
    QItemSelection selection;
    int last = mModel->columnCount() - 1;
    for (LDataBrowserItem* item : mBrowser->GetSelectedItems()) {
        selection.select(mModel->IndexOf(item, 0), mModel->IndexOf(item, std::max(last, 0)));
    }
    mShowing = true;
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!selection.isEmpty()) {
        view->selectionModel()->setCurrentIndex(selection.front().topLeft(), QItemSelectionModel::NoUpdate);
    }
    mShowing = false;
}

void CQtDataBrowser::ReportSelection()
{
    QTreeView* view = GetView();
    if (view == nullptr || mBrowser == nullptr) {
        return;
    }
    std::vector<LDataBrowserItem*> selected;
    for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
        if (LDataBrowserItem* item = CQtDataBrowserModel::ItemOf(index)) {
            selected.push_back(item);
        }
    }
    // The newest choice last: a browser that selects one keeps it.
    QModelIndex current = view->selectionModel()->currentIndex();
    if (LDataBrowserItem* item = CQtDataBrowserModel::ItemOf(current)) {
        auto at = std::find(selected.begin(), selected.end(), item);
        if (at != selected.end()) {
            std::rotate(at, at + 1, selected.end());
        }
    }
    LDataBrowser* browser = mBrowser;
    UEntryGuard::Run([&] { browser->ImpSelectionChanged(selected); });
    // What the browser kept (it may refuse to empty the selection) is what shows.
    if (mBrowser == browser) {
        std::vector<LDataBrowserItem*> kept = browser->GetSelectedItems();
        std::sort(kept.begin(), kept.end());
        std::sort(selected.begin(), selected.end());
        if (kept != selected) {
            ShowSelection();
        }
    }
}

void CQtDataBrowser::ContainerChanged(LDataBrowserItem* container)
{
    QTreeView* view = GetView();
    if (view == nullptr || mBrowser == nullptr || !mBrowser->ContainsItem(container)) {
        return;
    }
    mShowing = true;
    view->setExpanded(mModel->IndexOf(container), container->IsOpen());
    mShowing = false;
}

void CQtDataBrowser::RevealItem(LDataBrowserItem* item)
{
    if (QTreeView* view = GetView()) {
        view->scrollTo(mModel->IndexOf(item));
    }
}

void CQtDataBrowser::OpenEditor(LDataBrowserItem* item, DataBrowserPropertyID property)
{
    if (QTreeView* view = GetView()) {
        QModelIndex index = mModel->IndexOf(item, mModel->ColumnOf(property));
        view->scrollTo(index);
        view->edit(index);
    }
}

void CQtDataBrowser::CloseEditor(bool commit)
{
    if (mDelegate != nullptr && GetView() != nullptr) {
        mDelegate->Close(commit);
    }
}

bool CQtDataBrowser::ScrollWheel(std::int32_t dh, std::int32_t dv)
{
    QTreeView* view = GetView();
    if (view == nullptr) {
        return false;
    }
    bool scrolled = false;
    for (auto [bar, delta] : {std::pair{view->horizontalScrollBar(), dh}, std::pair{view->verticalScrollBar(), dv}}) {
        int before = bar->value();
        // The wheel's pixels point the way the content moves.
        bar->setValue(before - delta);
        scrolled = scrolled || bar->value() != before;
    }
    return scrolled;
}
