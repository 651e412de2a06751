// The fields of a clipboard table: names with match-key, import and override flags, bound to
// the field schemas of a model.
#pragma once

#include "TVQFieldSchema.h"
#include "TVQItemList.h"

#include <QString>
#include <QStringList>

class TVQClipbrdFields;
class TVQClipbrdTable;
class TVQTableSchema;

class TVQClipbrdField
{
public:
    explicit TVQClipbrdField(TVQClipbrdFields *owner)
        : m_owner(owner)
    {}

    TVQClipbrdFields *owner() const { return m_owner; }
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name) { m_fieldName = name.trimmed(); }
    bool isMatchKey() const { return m_isMatchKey; }
    void setIsMatchKey(bool value) { m_isMatchKey = value; }
    bool isImportField() const { return m_isImportField; }
    void setIsImportField(bool value) { m_isImportField = value; }
    bool isOverrideField() const { return m_isOverrideField; }
    void setIsOverrideField(bool value) { m_isOverrideField = value; }
    const TVQFieldSchema &fieldSchema() const { return m_fieldSchema; }
    bool isNestedTable() const { return m_isNestedTable; }
    bool isAllFields() const { return m_isAllFields; }
    // The field's name in a copy and in the target: without its first two characters when
    // the second is "&".
    QString targetName() const;

    // Resolves the name, without its first two characters when the first is "&", in the
    // schema; throws "The field name [%1] is invalid".
    void bind(const TVQTableSchema &tableSchema);

private:
    TVQClipbrdFields *m_owner;
    QString m_fieldName;
    bool m_isMatchKey = false;
    TVQFieldSchema m_fieldSchema;
    bool m_isNestedTable = false;
    bool m_isAllFields = false;
    bool m_isImportField = true;
    bool m_isOverrideField = true;
};

class TVQClipbrdFields : public TVQItemList<TVQClipbrdField>
{
public:
    // A new list holds the one field "*".
    explicit TVQClipbrdFields(TVQClipbrdTable *owner);
    virtual ~TVQClipbrdFields() = default;

    TVQClipbrdTable *owner() const { return m_owner; }
    TVQClipbrdField *item(int index) const;
    // Before the item at the index; a negative index or count appends.
    TVQClipbrdField *add(int index);
    TVQClipbrdField *find(const QString &name) const;
    bool allFields() const { return m_allFields; }
    const QStringList &excludedFieldNames() const { return m_excludedFieldNames; }
    bool isExcluded(const QString &name) const;

    void bind(const TVQTableSchema &tableSchema);

private:
    friend class TVQClipbrdField;
    TVQClipbrdTable *m_owner;
    bool m_allFields = false;
    QStringList m_excludedFieldNames;
};
