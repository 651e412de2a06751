// The checks the edit operators ask a data source before an edit; each answers whether the
// action on that row is rejected.
#pragma once

#include "TVQCustomRowNode.h"
#include "TVQView.h"

class ITVQRuleMatcherEvent
{
public:
    virtual ~ITVQRuleMatcherEvent() = default;
    virtual bool matchRejectDelete(TVQCustomRowNode *node) = 0;
    virtual bool matchRejectInsertChild(TVQCustomRowNode *node, const TVQView &target) = 0;
    virtual bool matchRejectInsert(TVQCustomRowNode *node, const TVQView &target) = 0;
    virtual bool matchRejectMove(TVQCustomRowNode *node) = 0;
    virtual bool matchRejectLevel(TVQCustomRowNode *node) = 0;
};
