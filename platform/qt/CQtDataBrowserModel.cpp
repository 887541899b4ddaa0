/*
 * Answers a Qt item view's questions straight from an LDataBrowser's item tree. ItemOf, IndexOf
 * and RowsOf translate between Qt's row, column and parent addressing and the browser's items, and
 * the QAbstractItemModel overrides are built on them. Rows and columns are read from the browser
 * at each call, so structural changes have to be bracketed by the matching Begin and End calls for
 * Qt's own indexes to keep up. Requests for cell contents and flags, and finished edits, go to the
 * browser inside UEntryGuard::Run and leave their results in captured locals.
 */
#include "platform/qt/CQtDataBrowserModel.h"

#include "platform/framework/LDataBrowser.h"
#include "platform/framework/UEntryGuard.h"
#include "platform/system/MacRoman.h"

#include <QPixmap>

namespace
{
// fromStdString reads its bytes as UTF-8, so Mac Roman text has to be converted first; setData
// makes the opposite trip.
QString ToQString(const std::string& macRoman)
{
    return QString::fromStdString(MacRoman::ToUtf8(macRoman));
}
} // namespace

CQtDataBrowserModel::CQtDataBrowserModel(QObject* parent) : QAbstractItemModel(parent)
{
}

void CQtDataBrowserModel::SetBrowser(LDataBrowser* browser)
{
    beginResetModel();
    // The pointer changes between the two reset calls because indexes made before hold items of
    // the previous browser, and the reset makes views drop them.
    mBrowser = browser;
    endResetModel();
}

// An invalid index gives null, which the other methods take as the invisible root. The pointer is
// not checked against the browser, so an index must not be used after its item is gone.
LDataBrowserItem* CQtDataBrowserModel::ItemOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<LDataBrowserItem*>(index.internalPointer()) : nullptr;
}

QModelIndex CQtDataBrowserModel::IndexOf(LDataBrowserItem* item, int column) const
{
    // A null item gives the invalid index, Qt's name for the root, so callers can pass a null
    // container for the top level. ContainsItem is asked before GetRowOf looks for the row.
    if (mBrowser == nullptr || item == nullptr || !mBrowser->ContainsItem(item) || column < 0) {
        return QModelIndex();
    }
    return createIndex(mBrowser->GetRowOf(item), column, item);
}

int CQtDataBrowserModel::ColumnOf(DataBrowserPropertyID property) const
{
    if (mBrowser == nullptr) {
        return -1;
    }
    const std::vector<SDataBrowserColumn>& columns = mBrowser->GetColumns();
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].property == property) {
            return int(column);
        }
    }
    return -1;
}

// Inverse of ColumnOf. The column of an invalid index is -1 and falls out here too, so callers may
// pass index.column() unchecked.
DataBrowserPropertyID CQtDataBrowserModel::PropertyOf(int column) const
{
    if (mBrowser == nullptr || column < 0 || std::size_t(column) >= mBrowser->GetColumns().size()) {
        return kDataBrowserItemNoProperty;
    }
    return mBrowser->GetColumns()[std::size_t(column)].property;
}

// Gives the browser's own list, not a copy, so the pointer should not be kept across a change of
// rows. An invalid parent selects the top-level rows. Only column 0 has children: null means that
// no rows can hang there, as opposed to an empty list.
const std::vector<LDataBrowserItem*>* CQtDataBrowserModel::RowsOf(const QModelIndex& parent) const
{
    if (mBrowser == nullptr || (parent.isValid() && parent.column() != 0)) {
        return nullptr;
    }
    return &mBrowser->GetItems(ItemOf(parent));
}

// Both ends are inclusive: three rows added behind five existing ones are first 5, last 7. Call it
// while the browser still has its old rows.
void CQtDataBrowserModel::BeginInsertRows(LDataBrowserItem* container, int first, int last)
{
    beginInsertRows(IndexOf(container), first, last);
}

void CQtDataBrowserModel::EndInsertRows()
{
    endInsertRows();
}

// Call it before the items go: Qt asks for the parents of its persistent indexes here, and
// parent() reads the items themselves.
void CQtDataBrowserModel::BeginRemoveRows(LDataBrowserItem* container, int first, int last)
{
    beginRemoveRows(IndexOf(container), first, last);
}

void CQtDataBrowserModel::EndRemoveRows()
{
    endRemoveRows();
}

void CQtDataBrowserModel::BeginReorder()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Call it once the browser holds the new order, since IndexOf looks up the row afresh. A
// persistent index at row 4, column 2 whose item moved to row 1 becomes row 1, column 2.
void CQtDataBrowserModel::EndReorder()
{
    // An index's item stays its item; only its row moved.
    QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        // An item the browser no longer has yields an invalid index instead of being skipped,
        // because both lists must match entry by entry.
        to.push_back(IndexOf(ItemOf(index), index.column()));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// A null item stands for the top-level rows, announced as one block from the first cell to the
// last. Without columns or rows there is no cell to name, and no signal is sent.
void CQtDataBrowserModel::ItemsChanged(LDataBrowserItem* item)
{
    int last = columnCount() - 1;
    if (last < 0) {
        return;
    }
    if (item != nullptr) {
        emit dataChanged(IndexOf(item, 0), IndexOf(item, last));
    } else if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, last));
    }
}

void CQtDataBrowserModel::ColumnsReset()
{
    // Nothing happens between the two calls because the model stores no columns: the view simply
    // asks again.
    beginResetModel();
    endResetModel();
}

void CQtDataBrowserModel::HeaderChanged()
{
    if (columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
}

QModelIndex CQtDataBrowserModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::vector<LDataBrowserItem*>* rows = RowsOf(parent);
    // The sign of row is tested before the cast, which would turn -1 into a huge unsigned number.
    if (rows == nullptr || row < 0 || std::size_t(row) >= rows->size() || column < 0 || column >= columnCount()) {
        return QModelIndex();
    }
    return createIndex(row, column, (*rows)[std::size_t(row)]);
}

QModelIndex CQtDataBrowserModel::parent(const QModelIndex& child) const
{
    LDataBrowserItem* item = ItemOf(child);
    if (mBrowser == nullptr || item == nullptr) {
        return QModelIndex();
    }
    // The parent is given in column 0, the one column under which RowsOf finds children. A null
    // container becomes the invalid index, so the item is at top level.
    return IndexOf(item->GetContainer());
}

int CQtDataBrowserModel::rowCount(const QModelIndex& parent) const
{
    const std::vector<LDataBrowserItem*>* rows = RowsOf(parent);
    return rows != nullptr ? int(rows->size()) : 0;
}

int CQtDataBrowserModel::columnCount(const QModelIndex&) const
{
    return mBrowser != nullptr ? int(mBrowser->GetColumns().size()) : 0;
}

bool CQtDataBrowserModel::hasChildren(const QModelIndex& parent) const
{
    if (!parent.isValid()) {
        return rowCount() > 0;
    }
    LDataBrowserItem* item = ItemOf(parent);
    // A container shows its disclosure triangle before it has rows: opening it adds them.
    return parent.column() == 0 && item != nullptr && (item->IsContainer() || !item->GetSubItems().empty());
}

// The column's type decides which roles get an answer; for the others value stays an invalid
// QVariant, which Qt takes as nothing to show.
QVariant CQtDataBrowserModel::data(const QModelIndex& index, int role) const
{
    LDataBrowserItem* item = ItemOf(index);
    DataBrowserPropertyID property = PropertyOf(index.column());
    // This also covers a null browser and a column out of range, because PropertyOf answers both
    // with kDataBrowserItemNoProperty; the lookup of the type below relies on it.
    if (item == nullptr || property == kDataBrowserItemNoProperty) {
        return QVariant();
    }
    const DataBrowserPropertyType type = mBrowser->GetColumns()[std::size_t(index.column())].type;
    QVariant value;
    UEntryGuard::Run([&] {
        if (type == kDataBrowserCheckboxType) {
            if (role == Qt::CheckStateRole) {
                value = mBrowser->GetCellBoolean(*item, property) ? Qt::Checked : Qt::Unchecked;
            }
        } else if (type == kDataBrowserIconType) {
            if (role == Qt::DecorationRole) {
                const std::filesystem::path file = mBrowser->GetCellIcon(*item, property);
                if (!file.empty()) {
                    value = IconOf(QString::fromStdString(file.string()));
                }
            } else if (role == Qt::DisplayRole) {
                // A picture cell may carry a text beside its picture.
                const std::string text = mBrowser->GetCellText(*item, property);
                if (!text.empty()) {
                    value = ToQString(text);
                }
            }
        } else if (role == Qt::DisplayRole || role == Qt::EditRole) {
            // The edit role gets the same text, so an editor opens with what the cell shows.
            value = ToQString(mBrowser->GetCellText(*item, property));
        }
    });
    return value;
}

// The path is the key and entries are not dropped, so a picture once read stays the same even if
// its file changes later.
QIcon CQtDataBrowserModel::IconOf(const QString& file) const
{
    auto found = mIcons.constFind(file);
    if (found != mIcons.constEnd()) {
        return *found;
    }
    // A file that cannot be read shows no picture, and is tried again next time.
    const QPixmap picture(file);
    if (picture.isNull()) {
        return QIcon();
    }
    return *mIcons.insert(file, QIcon(picture));
}

bool CQtDataBrowserModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    LDataBrowserItem* item = ItemOf(index);
    DataBrowserPropertyID property = PropertyOf(index.column());
    if (item == nullptr || property == kDataBrowserItemNoProperty || role != Qt::EditRole) {
        return false;
    }
    std::string text = MacRoman::FromUtf8(value.toString().toStdString());
    // The browser gets a pointer to a local string, valid for this call alone. The true returned
    // afterwards says that the edit was handed over, not what the browser made of it.
    UEntryGuard::Run([&] { mBrowser->ImpEditEnded(item, property, &text); });
    return true;
}

Qt::ItemFlags CQtDataBrowserModel::flags(const QModelIndex& index) const
{
    LDataBrowserItem* item = ItemOf(index);
    if (item == nullptr || mBrowser == nullptr) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::NoItemFlags;
    // Each flag is a separate question to the browser and they add up: an active item that cannot
    // be selected is enabled only.
    UEntryGuard::Run([&] {
        if (mBrowser->AskItemFlag(*item, kDataBrowserItemIsActiveProperty)) {
            flags |= Qt::ItemIsEnabled;
        }
        if (mBrowser->AskItemFlag(*item, kDataBrowserItemIsSelectableProperty)) {
            flags |= Qt::ItemIsSelectable;
        }
        if (mBrowser->IsCellEditable(item, PropertyOf(index.column()))) {
            flags |= Qt::ItemIsEditable;
        }
    });
    return flags;
}

QVariant CQtDataBrowserModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || mBrowser == nullptr || section < 0 ||
        std::size_t(section) >= mBrowser->GetColumns().size()) {
        return QVariant();
    }
    return ToQString(mBrowser->GetColumns()[std::size_t(section)].title);
}
