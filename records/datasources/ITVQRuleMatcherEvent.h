// The checks the edit operators ask a data source before an edit; each answers whether the
// action on that row is rejected. The edit's flags, level and direction are handed over as the
// operators have them; the answers come from the row alone.
#pragma once

#include "TVQCustomRowNode.h"
#include "TVQView.h"

class ITVQRuleMatcherEvent
{
public:
    virtual ~ITVQRuleMatcherEvent() = default;
    virtual bool matchRejectDelete(TVQCustomRowNode *node, int tree) = 0;
    virtual bool matchRejectInsertChild(TVQCustomRowNode *node, const TVQView &target, int before,
                                        int tree) = 0;
    virtual bool matchRejectInsert(TVQCustomRowNode *node, const TVQView &target, int before,
                                   int tree, int level) = 0;
    // direction: 1 up, -1 down.
    virtual bool matchRejectMove(TVQCustomRowNode *node, int tree, int direction,
                                 int withChildren) = 0;
    virtual bool matchRejectLevel(TVQCustomRowNode *node, int tree, int direction,
                                  int fixedPosition) = 0;
};
