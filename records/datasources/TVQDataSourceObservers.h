// The observers of a data source, itself an observer that passes each call on to its members.
// Members are not owned; one registered twice hears everything twice. Observers may add or
// remove observers while they are told something: the fan-out works on a copy and skips
// members that left meanwhile.
#pragma once

#include "TVQDataSourceObserver.h"
#include "XKQVector.h"

class TVQDataSourceObservers : public TVQDataSourceViewObserver,
                               public XKQVector<TVQDataSourceObserver *>
{
public:
    void currentChanged(TVQCustomRowNode *node, int column) override;
    void rowInserted(TVQCustomRowNode *parent, int row) override;
    void rowRemoved(TVQCustomRowNode *parent, int row) override;
    void rowMoved(TVQCustomRowNode *parent, int from, int to) override;
    void cellChanged(TVQCustomRowNode *parent, int row, int column) override;
    void reset() override;
    void nodesChanged(const TVQCustomRowNodeVector &nodes, int role) override;
    void updateRowNode(TVQCustomRowNode *node, int column) override;

private:
    template<class Call>
    void toViewObservers(Call call);
};
