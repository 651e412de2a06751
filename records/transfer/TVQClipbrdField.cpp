/*
 * Binds the field names of a clipboard table to a table schema. The list's bind() resets the
 * shared all-fields state and then binds its fields in order; a "*" field adds to that state,
 * while any other field looks up its own schema. The flags and schemas hold the result of the
 * latest bind, so they are to be read only after it.
 */
#include "TVQClipbrdField.h"

#include "TVQClipbrdFieldName.h"
#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQListIndex.h"
#include "TVQFieldSchemas.h"
#include "TVQTableSchema.h"
#include "XKQTr.h"

QString TVQClipbrdField::targetName() const
{
    return tvq::clipbrdFieldTargetName(m_fieldName);
}

void TVQClipbrdField::bind(const TVQTableSchema &tableSchema)
{
    if (tvq::isAllFieldsMarker(m_fieldName)) {
        // Appends, so that several markers add up: "* - [A]" and "* - [B]" together exclude A and
        // B.
        m_owner->m_excludedFieldNames += tvq::allFieldsExclusions(m_fieldName);
        m_owner->m_allFields = true;
        m_isAllFields = true;
        m_isNestedTable = false;
        m_fieldSchema = TVQFieldSchema();
        return;
    }
    m_isAllFields = false;
    m_fieldSchema = tableSchema.fieldSchemas().itemByName(tvq::clipbrdFieldBoundName(m_fieldName));
    if (m_fieldSchema.isEmpty())
        raiseTVQExceptionFmt(TVQ::tr("The field name [%1] is invalid"), m_fieldName);
    m_isNestedTable = m_fieldSchema.fieldKind() == tvq::fkNestedTable;
}

TVQClipbrdFields::TVQClipbrdFields(TVQClipbrdTable *owner)
    : m_owner(owner)
{
    add(-1)->setFieldName(QStringLiteral("*"));
}

TVQClipbrdField *TVQClipbrdFields::item(int index) const
{
    checkListIndex(index, count());
    return at(index);
}

TVQClipbrdField *TVQClipbrdFields::add(int index)
{
    checkListInsertPosition(index, count());
    return insertItem(index, std::make_unique<TVQClipbrdField>(this));
}

TVQClipbrdField *TVQClipbrdFields::find(const QString &name) const
{
    for (const auto &field : *this) {
        if (field->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

bool TVQClipbrdFields::isExcluded(const QString &name) const
{
    return m_excludedFieldNames.contains(name);
}

void TVQClipbrdFields::bind(const TVQTableSchema &tableSchema)
{
    // The fields only add to this state, so without the reset a second bind would keep exclusions
    // from names that have since changed.
    m_allFields = false;
    m_excludedFieldNames.clear();
    for (const auto &field : *this)
        field->bind(tableSchema);
}
