// Makes a row the last child of its prior brother.
#pragma once

#include "TVQDataSourceEvents.h"
#include "TVQLevelOperator.h"

class TVQLevelDownOperator : public TVQLevelOperator
{
public:
    void setCanLevelDownEvent(ITVQDataSourceCanLevelDownEvent *sink) { m_canLevelDown = sink; }
    bool canLevelDown(TVQCustomRowNode *row, int maxLevel = -1) const;
    void checkLevelDown(TVQCustomRowNode *row, int maxLevel = -1) const;
    void execute(TVQCustomRowNode *row, int maxLevel = -1,
                 const QString &orderFieldName = QString());

private:
    // Asked by canLevelDown alone, and only once the check has passed; checkLevelDown and execute
    // do not consult it. Not owned, and null means nobody is asked.
    ITVQDataSourceCanLevelDownEvent *m_canLevelDown = nullptr;
};
