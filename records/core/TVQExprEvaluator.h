// An expression kept on a table or record; its refresh sink hears when it must compute again.
#pragma once

#include "JXPData.h"

class TVQExprEvaluator : public TVQValue<ITVQExprEvaluator>
{
public:
    using TVQValue::TVQValue;
    void setRefreshValueEvent(IUnknown *sink) const { m_intf->setRefreshValueEvent(sink); }
    JXPData value() const { return JXPData(m_intf->value()); }
};
