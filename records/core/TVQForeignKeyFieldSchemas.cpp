/*
 * Lists foreign-key schemas by index, wrapping each directly in its specific handle, without the
 * interface query of TVQForeignKeyFieldSchema::from.
 */
#include "TVQForeignKeyFieldSchemas.h"

#include "TVQForeignKeyFieldSchema.h"

int TVQForeignKeyFieldSchemas::count() const
{
    return m_intf->count();
}

TVQForeignKeyFieldSchema TVQForeignKeyFieldSchemas::item(int index) const
{
    return TVQForeignKeyFieldSchema(m_intf->item(index));
}

TVQForeignKeyFieldSchema TVQForeignKeyFieldSchemas::itemAt(int index) const
{
    return item(index);
}
