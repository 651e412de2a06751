/*
 * Decides whether a record meets a condition text, turning an evaluation error into a plain "no".
 */
#include "TVQTransferCondition.h"

#include "JXPData.h"
#include "TVQException.h"
#include "TVQRecord.h"

namespace tvq {

bool conditionHolds(const TVQRecord &record, const QString &condition)
{
    if (condition.isEmpty())
        return true;
    try {
        return record.evaluate(condition).asBoolean();
    } catch (const TVQException &) {
        // Only TVQException is absorbed; other exception types still reach the caller.
        return false;
    }
}

} // namespace tvq
