/*
 * Adds the master-table side of a foreign key to the general field schema. A caller turns a
 * general schema into this form with from, and checks that the result is not empty before using
 * the methods below.
 */
#include "TVQForeignKeyFieldSchema.h"

#include "TVQFieldSchema.h"
#include "TVQTableSchema.h"

// Asks the schema object itself for the foreign-key interface, so its actual kind decides and not
// the type of the handle passed in.
TVQForeignKeyFieldSchema TVQForeignKeyFieldSchema::from(const TVQFieldSchema &schema)
{
    return tvqQueryInterface<TVQForeignKeyFieldSchema>(schema.intf(),
                                                       iidITVQForeignKeyFieldSchema());
}

QString TVQForeignKeyFieldSchema::masterTableName() const
{
    return m_intf->masterTableName();
}

void TVQForeignKeyFieldSchema::setMasterTableName(const QString &name) const
{
    m_intf->setMasterTableName(name);
}

bool TVQForeignKeyFieldSchema::isAggregate() const
{
    return m_intf->isAggregate();
}

void TVQForeignKeyFieldSchema::setIsAggregate(bool value) const
{
    m_intf->setIsAggregate(value);
}

// Reads the aggregate flag, so setIsAggregate changes this answer too.
bool TVQForeignKeyFieldSchema::isDetailKey() const
{
    return isAggregate();
}

TVQTableSchema TVQForeignKeyFieldSchema::masterTableSchema() const
{
    return TVQTableSchema(m_intf->masterTableSchema());
}
