#pragma once

#include "platform/framework/LDataBrowserItem.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QString>

#include <vector>

class LDataBrowser;

// The rows of a data browser as the view's model: an index's internal pointer is its item,
// rows and columns are the browser's, each cell's text, check mark or icon the item's answer
// (Mac Roman shown as Unicode). The model keeps nothing of its own but the icons, each read
// once from its file: the browser tells it each change before and after making it, through
// the Begin/End calls, so the view never holds an index whose item is gone. Edits of the user
// go back to the browser (LDataBrowser::ImpEditEnded).
class CQtDataBrowserModel : public QAbstractItemModel
{
public:
    explicit CQtDataBrowserModel(QObject* parent);

    // The browser being shown, or null (an empty model) once it is gone.
    void SetBrowser(LDataBrowser* browser);
    LDataBrowser* GetBrowser() const { return mBrowser; }

    static LDataBrowserItem* ItemOf(const QModelIndex& index);
    QModelIndex IndexOf(LDataBrowserItem* item, int column = 0) const;
    // The column of a property; -1 when the browser has none.
    int ColumnOf(DataBrowserPropertyID property) const;
    DataBrowserPropertyID PropertyOf(int column) const;

    void BeginInsertRows(LDataBrowserItem* container, int first, int last);
    void EndInsertRows();
    void BeginRemoveRows(LDataBrowserItem* container, int first, int last);
    void EndRemoveRows();
    void BeginReorder();
    void EndReorder();
    void ItemsChanged(LDataBrowserItem* item);
    // The columns were added, removed or moved: the view starts over.
    void ColumnsReset();
    void HeaderChanged();

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const std::vector<LDataBrowserItem*>* RowsOf(const QModelIndex& parent) const;
    QIcon IconOf(const QString& file) const;

    LDataBrowser* mBrowser = nullptr;
    mutable QHash<QString, QIcon> mIcons;
};
