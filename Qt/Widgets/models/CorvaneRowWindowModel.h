#pragma once

#include "CorvaneAbstractItemModel.h"

#include <QPersistentModelIndex>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

// A contiguous run of a source model's top-level rows, chosen from the source's row count and
// a number of footer rows, possibly preceded by blank rows that stand for rows the source does
// not have. The rows are held as persistent indexes: when the source changes,
// the rows that left the run and the rows that came in are announced before the run changes,
// one block at a time, so views keep their current cell and selection on their records.
class CorvaneRowWindowModel : public CorvaneAbstractItemModel
{
    Q_OBJECT
public:
    CorvaneRowWindowModel(QAbstractItemModel *sourceModel, QObject *parent);
    ~CorvaneRowWindowModel() override;

    QAbstractItemModel *sourceModel() const { return m_source; }
    int footerRowCount() const { return m_footerRows; }
    // Negative counts are taken as 0.
    void setFooterRowCount(int count);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    QModelIndex mapToSource(const QModelIndex &index) const;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const;

protected:
    struct Window
    {
        int first;
        int count;
        // Rows without a source row, shown before the run.
        int blanks = 0;
    };
    // The source rows shown, for a source with that many top-level rows.
    virtual Window window(int sourceRows) const = 0;
    // Whether rows below the top level pass through.
    virtual bool showsChildren() const { return false; }
    // Called inside the reset that follows a reset of the source (not a move, sort or column
    // change, which this model also follows with a reset).
    virtual void sourceWasReset() {}
    void setFooterRowsSilently(int count) { m_footerRows = qMax(count, 0); }
    // The source cell a request on index goes to: the source's root for the root, none for a
    // row that stands for no source row (a blank row, or no source at all).
    std::optional<QModelIndex> sourceCell(const QModelIndex &index) const;
    void rebuildRows();

private slots:
    void sync();
    void onChildRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void onChildRowsInserted(const QModelIndex &parent);
    void onChildRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onChildRowsRemoved(const QModelIndex &parent);
    void onAboutToReset();
    void onReset();
    void onSourceReset();
    void onDataChange(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                      const QVector<int> &roles);

private:
    struct Node
    {
        QPersistentModelIndex sourceParent;
    };
    Node *nodeFor(const QModelIndex &sourceParent) const;
    void removeRun(int first, int last);
    void setBlankRows(int blanks);
    int positionOfSourceRow(int sourceRow) const;

    QPointer<QAbstractItemModel> m_source;
    int m_footerRows = 1;
    int m_blanks = 0;
    QList<QPersistentModelIndex> m_rows;
    mutable std::vector<std::unique_ptr<Node>> m_nodes;
    mutable QHash<QPersistentModelIndex, Node *> m_nodeOf;
    int m_openChildChanges = 0;
    bool m_resetting = false;
};
