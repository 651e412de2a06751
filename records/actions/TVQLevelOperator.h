// Changes the depth of a row in a tree table: level down makes it the last child of its prior
// brother, level up the next brother of its parent. The parent key is rewritten, the record
// moved inside its table and the order field kept in step.
#pragma once

#include "TVQDataSourceOperator.h"

#include <QString>

class TVQLevelOperator : public TVQDataSourceOperator
{
public:
    // Check texts, untranslated: empty when the change is allowed. maxLevel is the deepest record
    // level the change may produce, -1 for no limit.
    QString levelDownError(TVQCustomRowNode *row, int maxLevel) const;
    QString levelUpError(TVQCustomRowNode *row) const;

    // The steps, run inside an edit's brackets after the check.
    static void levelDown(TVQCustomRowNode *row, const QString &orderFieldName);
    void levelUp(TVQCustomRowNode *row, bool adoptFollowing, const QString &orderFieldName) const;
};
