// An expression parsed on a table: the field it ends in and the field references on its way.
#pragma once

#include "TVQTableSchema.h"

class TVQParsedExpr : public TVQValue<ITVQParsedExpr>
{
public:
    using TVQValue::TVQValue;
    TVQTableSchema tableSchema() const { return TVQTableSchema(m_intf->tableSchema()); }
    int fieldIndex() const { return m_intf->fieldIndex(); }
    int singleFieldIndex() const { return m_intf->fieldIndex(); }
    int fieldRefCount() const { return m_intf->fieldRefCount(); }
    // One reference of the path; ask it for the field-schema interface.
    TVQValue<IUnknown> fieldRef(int index) const
    {
        return TVQValue<IUnknown>(m_intf->fieldRef(index));
    }
    int valueType() const { return m_intf->valueType(); }
    int exprDataType() const { return m_intf->valueType(); }
};
