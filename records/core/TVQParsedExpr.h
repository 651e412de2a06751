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
    // One reference with its own reference count; ask it for the field-schema interface.
    IUnknown *fieldRef(int index) const { return m_intf->fieldRef(index); }
    int valueType() const { return m_intf->valueType(); }
    int exprDataType() const { return m_intf->valueType(); }
};
