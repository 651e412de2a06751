// What a data source tells those who show it. A plain observer hears only of the current row;
// a view observer also hears of the rows themselves.
#pragma once

#include "TVQCustomRowNode.h"

class TVQDataSourceObserver
{
public:
    virtual ~TVQDataSourceObserver() = default;
    virtual void currentChanged(TVQCustomRowNode *node, int column) = 0;
};

class TVQDataSourceViewObserver : public TVQDataSourceObserver
{
public:
    virtual void rowInserted(TVQCustomRowNode *parent, int row) = 0;
    virtual void rowRemoved(TVQCustomRowNode *parent, int row) = 0;
    virtual void rowMoved(TVQCustomRowNode *parent, int from, int to) = 0;
    virtual void cellChanged(TVQCustomRowNode *parent, int row, int column) = 0;
    virtual void reset() = 0;
    virtual void nodesChanged(const TVQCustomRowNodeVector &nodes, int role) = 0;
    virtual void updateRowNode(TVQCustomRowNode *node, int column) = 0;
};
