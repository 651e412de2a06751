// Which table a grid row or a record belongs to.
#pragma once

#include "TVQCustomRowNode.h"
#include "TVQTable.h"
#include "TVQViewNode.h"

// The name of the table a grid row belongs to (empty for rows of no view level).
inline QString rowTableName(const TVQCustomRowNode *node)
{
    return node && node->viewNode() ? node->viewNode()->table().name() : QString();
}

// A record of the named table (false for no record).
inline bool isRecordOf(const TVQRecord &record, const char *table)
{
    return !record.isEmpty() && record.table().name() == QLatin1String(table);
}
