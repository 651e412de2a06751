// Writes every data source notification into a log as "what(row text)".
#pragma once

#include "TVQDataSourceObserver.h"

#include <QStringList>

// Entries are appended in the order the calls arrive, so comparing the whole list checks the order
// of notifications as well as their content.
struct RecordingObserver : TVQDataSourceViewObserver
{
    QStringList log;

    // A null node and a node with an empty record both give "-", so "current(-)" in the log means
    // that no record is current.
    static QString nameOf(TVQCustomRowNode *node)
    {
        return node && !node->record().isEmpty() ? node->record().asString(QStringLiteral("Name"))
                                                 : QStringLiteral("-");
    }
    void currentChanged(TVQCustomRowNode *node, int) override
    {
        log.append(QStringLiteral("current(%1)").arg(nameOf(node)));
    }
    void rowInserted(TVQCustomRowNode *, int row) override
    {
        log.append(QStringLiteral("inserted(%1)").arg(row));
    }
    // The node argument is left out of the text: removals at the same index under different nodes
    // read the same.
    void rowRemoved(TVQCustomRowNode *, int row) override
    {
        log.append(QStringLiteral("removed(%1)").arg(row));
    }
    void rowMoved(TVQCustomRowNode *, int from, int to) override
    {
        log.append(QStringLiteral("moved(%1,%2)").arg(from).arg(to));
    }
    void cellChanged(TVQCustomRowNode *, int row, int column) override
    {
        log.append(QStringLiteral("cell(%1,%2)").arg(row).arg(column));
    }
    void reset() override { log.append(QStringLiteral("reset")); }
    // Neither the nodes nor the number are logged, just that the call came.
    void nodesChanged(const TVQCustomRowNodeVector &, int) override
    {
        log.append(QStringLiteral("nodes"));
    }
    void updateRowNode(TVQCustomRowNode *node, int) override
    {
        log.append(QStringLiteral("update(%1)").arg(nameOf(node)));
    }
};
