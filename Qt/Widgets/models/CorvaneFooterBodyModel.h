#pragma once

#include "CorvaneRowWindowModel.h"

// The body of a grid with a totals strip: the source without its last footer rows. Rows below
// the top level pass through. After a reset of the source the footer row count is the source's
// answer to role 264 at the root: a source that does not answer has no footer rows. Moves,
// sorts and column changes of the source keep the count.
class CorvaneFooterBodyModel : public CorvaneRowWindowModel
{
    Q_OBJECT
public:
    static constexpr int FooterRowCountRole = 264;

    explicit CorvaneFooterBodyModel(QAbstractItemModel *sourceModel, QObject *parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

public slots:
    // Turns an index of the source into this model's index in place.
    void onUpdate(QModelIndex &index) const;

protected:
    Window window(int sourceRows) const override;
    bool showsChildren() const override { return true; }
    void sourceWasReset() override;
};
