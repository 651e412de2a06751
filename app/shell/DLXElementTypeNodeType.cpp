/*
 * Checks for emptiness first, so an empty record is never asked for its table.
 */
#include "DLXElementTypeNodeType.h"

#include "TVQRecord.h"
#include "TVQTable.h"

int elementTypeNodeType(const TVQRecord &record)
{
    if (record.isEmpty() || record.table().tableName() != QLatin1String("ElementType"))
        return -1;
    return record.asInteger(QStringLiteral("NodeType"));
}
