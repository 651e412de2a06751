// Failures of a transfer rule's validation: each carries the rule object that failed, so that
// an editor can point at it; all are TVQException, so one handler catches them with the rest.
#pragma once

#include "TVQException.h"

class TVQSourceTable;
class TVQTargetTable;
class TVQTableRule;
class TVQRecordRule;
struct TVQFieldRule;
struct TVQRecordLevelRule;

template<class Object>
class TVQRuleObjectException : public TVQException
{
public:
    TVQRuleObjectException(const QString &message, Object *failedObject, int code = -1)
        : TVQException(message, code)
        , m_failedObject(failedObject)
    {}
    Object *failedObject() const { return m_failedObject; }

private:
    Object *m_failedObject;
};

using TVQSourceTableException = TVQRuleObjectException<TVQSourceTable>;
using TVQTargetTableException = TVQRuleObjectException<TVQTargetTable>;
using TVQTableRuleException = TVQRuleObjectException<TVQTableRule>;
using TVQRecordRuleException = TVQRuleObjectException<TVQRecordRule>;
using TVQFieldRuleException = TVQRuleObjectException<TVQFieldRule>;
using TVQRecordLevelRuleException = TVQRuleObjectException<TVQRecordLevelRule>;
