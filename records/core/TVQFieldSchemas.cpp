/*
 * Creates, finds and removes the field schemas of a table by index or by field name, passing the
 * work to the list object and wrapping returned schemas in handles. A new schema is completed
 * through the handle that createFieldSchema or insertFieldSchema returns.
 */
#include "TVQFieldSchemas.h"

#include "TVQFieldSchema.h"

TVQFieldSchema TVQFieldSchemas::createFieldSchema(int kind) const
{
    return TVQFieldSchema(m_intf->createFieldSchema(kind));
}

TVQFieldSchema TVQFieldSchemas::insertFieldSchema(int index, std::uint8_t kind) const
{
    return TVQFieldSchema(m_intf->insertFieldSchema(index, kind));
}

void TVQFieldSchemas::remove(const QString &fieldName) const
{
    m_intf->remove(fieldName);
}

// A second name for remove, with the same outcome for an unknown field.
void TVQFieldSchemas::removeByName(const QString &fieldName) const
{
    remove(fieldName);
}

int TVQFieldSchemas::indexOf(const QString &fieldName) const
{
    return m_intf->indexOf(fieldName);
}

TVQFieldSchema TVQFieldSchemas::itemByName(const QString &fieldName) const
{
    return TVQFieldSchema(m_intf->itemByName(fieldName));
}

void TVQFieldSchemas::setFieldKind(int index, int kind) const
{
    m_intf->setFieldKind(index, kind);
}

int TVQFieldSchemas::count() const
{
    return m_intf->count();
}

TVQFieldSchema TVQFieldSchemas::item(int index) const
{
    return TVQFieldSchema(m_intf->item(index));
}

// Goes through item, so both accept the same indexes.
TVQFieldSchema TVQFieldSchemas::itemAt(int index) const
{
    return item(index);
}
