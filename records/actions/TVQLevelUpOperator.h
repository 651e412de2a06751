// Makes a row the next brother of its parent, optionally adopting its following brothers.
#pragma once

#include "TVQDataSourceEvents.h"
#include "TVQLevelOperator.h"

class TVQLevelUpOperator : public TVQLevelOperator
{
public:
    void setCanLevelUpEvent(ITVQDataSourceCanLevelUpEvent *sink) { m_canLevelUp = sink; }
    bool canLevelUp(TVQCustomRowNode *row) const;
    void checkLevelUp(TVQCustomRowNode *row) const;
    void execute(TVQCustomRowNode *row, bool adoptFollowing,
                 const QString &orderFieldName = QString());

private:
    ITVQDataSourceCanLevelUpEvent *m_canLevelUp = nullptr;
};
