// One field of a sub-model table: an inherited field of the source table that overrides only the
// properties named in its used set, or a new field that the definition gives whole. The field
// name "*" stands for all fields of the source table.
#pragma once

#include "TVQSubModelFieldPropNames.h"

#include "CTVQExtPropDefs.h"

#include <QString>
#include <array>

class TVQSubModelFieldInfos;

class TVQSubModelFieldInfo
{
public:
    // The properties in the order the written forms hold them.
    enum Property {
        AliasName,
        DisplayName,
        Expression,
        ExtPropDefs,
        DataType,
        Precision,
        IsIndexField,
        FieldKind,
        StrLength,
        TrimSpace,
        CaseSensitive,
        IgnoreZero,
        IsUnique,
        IsUniqueErrMsg,
        Required,
        RequiredErrMsg,
        Constraint,
        ConstraintErrMsg,
        LookupKind,
        LookupList,
        LookupSQL,
        LookupTableName,
        LookupDescription,
        LookupResult,
        LookupCondition,
        LookupNullStr,
        DefaultExpr,
        ReadonlyExpr,
        Aggregate,
        Relationship,
        MasterTableName,
        EnumNames,
        PropertyCount
    };

    explicit TVQSubModelFieldInfo(TVQSubModelFieldInfos *owner);
    TVQSubModelFieldInfo(const TVQSubModelFieldInfo &) = delete;
    TVQSubModelFieldInfo &operator=(const TVQSubModelFieldInfo &) = delete;

    TVQSubModelFieldInfos *owner() const { return m_owner; }
    int index() const;

    bool isNewField() const { return m_isNewField; }
    void setIsNewField(bool value) { m_isNewField = value; }
    TVQSubModelFieldPropNames &usePropNames() { return m_usePropNames; }
    const TVQSubModelFieldPropNames &usePropNames() const { return m_usePropNames; }
    // Whether the written forms carry the property: every one of a new field, the used ones of
    // an inherited field.
    bool isPropertyUsed(Property property) const;
    QString fieldName() const { return m_fieldName; }
    // Every blank is removed.
    void setFieldName(const QString &name);
    // Whether the data type carries a string length, trimming and case.
    bool isStringType() const;

    QString aliasName() const { return m_texts[AliasName]; }
    void setAliasName(const QString &text) { m_texts[AliasName] = text.trimmed(); }
    QString displayName() const { return m_texts[DisplayName]; }
    void setDisplayName(const QString &text) { m_texts[DisplayName] = text.trimmed(); }
    QString expression() const { return m_texts[Expression]; }
    void setExpression(const QString &text) { m_texts[Expression] = text.trimmed(); }
    QString isUniqueErrMsg() const { return m_texts[IsUniqueErrMsg]; }
    void setIsUniqueErrMsg(const QString &text) { m_texts[IsUniqueErrMsg] = text.trimmed(); }
    QString requiredErrMsg() const { return m_texts[RequiredErrMsg]; }
    void setRequiredErrMsg(const QString &text) { m_texts[RequiredErrMsg] = text.trimmed(); }
    QString constraint() const { return m_texts[Constraint]; }
    void setConstraint(const QString &text) { m_texts[Constraint] = text.trimmed(); }
    QString constraintErrMsg() const { return m_texts[ConstraintErrMsg]; }
    void setConstraintErrMsg(const QString &text) { m_texts[ConstraintErrMsg] = text.trimmed(); }
    QString lookupList() const { return m_texts[LookupList]; }
    void setLookupList(const QString &text) { m_texts[LookupList] = text.trimmed(); }
    QString lookupSQL() const { return m_texts[LookupSQL]; }
    void setLookupSQL(const QString &text) { m_texts[LookupSQL] = text.trimmed(); }
    QString lookupTableName() const { return m_texts[LookupTableName]; }
    void setLookupTableName(const QString &text) { m_texts[LookupTableName] = text.trimmed(); }
    QString lookupDescription() const { return m_texts[LookupDescription]; }
    void setLookupDescription(const QString &text) { m_texts[LookupDescription] = text.trimmed(); }
    QString lookupResult() const { return m_texts[LookupResult]; }
    void setLookupResult(const QString &text) { m_texts[LookupResult] = text.trimmed(); }
    QString lookupCondition() const { return m_texts[LookupCondition]; }
    void setLookupCondition(const QString &text) { m_texts[LookupCondition] = text.trimmed(); }
    QString lookupNullStr() const { return m_texts[LookupNullStr]; }
    void setLookupNullStr(const QString &text) { m_texts[LookupNullStr] = text.trimmed(); }
    QString defaultExpr() const { return m_texts[DefaultExpr]; }
    void setDefaultExpr(const QString &text) { m_texts[DefaultExpr] = text.trimmed(); }
    QString readonlyExpr() const { return m_texts[ReadonlyExpr]; }
    void setReadonlyExpr(const QString &text) { m_texts[ReadonlyExpr] = text.trimmed(); }
    QString masterTableName() const { return m_texts[MasterTableName]; }
    void setMasterTableName(const QString &text) { m_texts[MasterTableName] = text.trimmed(); }
    QString enumNames() const { return m_texts[EnumNames]; }
    void setEnumNames(const QString &text) { m_texts[EnumNames] = text.trimmed(); }
    bool isIndexField() const { return m_flags[IsIndexField]; }
    void setIsIndexField(bool value) { m_flags[IsIndexField] = value; }
    bool trimSpace() const { return m_flags[TrimSpace]; }
    void setTrimSpace(bool value) { m_flags[TrimSpace] = value; }
    bool caseSensitive() const { return m_flags[CaseSensitive]; }
    void setCaseSensitive(bool value) { m_flags[CaseSensitive] = value; }
    bool ignoreZero() const { return m_flags[IgnoreZero]; }
    void setIgnoreZero(bool value) { m_flags[IgnoreZero] = value; }
    bool isUnique() const { return m_flags[IsUnique]; }
    void setIsUnique(bool value) { m_flags[IsUnique] = value; }
    bool required() const { return m_flags[Required]; }
    void setRequired(bool value) { m_flags[Required] = value; }
    bool aggregate() const { return m_flags[Aggregate]; }
    void setAggregate(bool value) { m_flags[Aggregate] = value; }
    CXKQExtPropDefs &extPropDefs() const { return *m_extPropDefs; }
    int dataType() const { return m_dataType; }
    void setDataType(int value) { m_dataType = value; }
    // A larger number keeps its low 8 bits.
    int precision() const { return m_precision; }
    void setPrecision(int value) { m_precision = quint8(value); }
    int fieldKind() const { return m_fieldKind; }
    void setFieldKind(int value) { m_fieldKind = value; }
    int strLength() const { return m_strLength; }
    // 255 is stored as 0 (no limit) for a string; other values as they are.
    void setStrLength(int value);
    int lookupKind() const { return m_lookupKind; }
    void setLookupKind(int value) { m_lookupKind = value; }
    int relationship() const { return m_relationship; }
    void setRelationship(int value) { m_relationship = value; }

    // A property as the written forms hold it: texts as they are, flags "True"/"False", numbers
    // decimal, enumerations by name, the extended properties in their text form.
    QString propertyText(Property property) const;
    // The reverse of propertyText; an enumeration name that is not listed exactly (a miscased one
    // too) gives the property's default, a text that is no number 0.
    void setPropertyText(Property property, const QString &text);
    static QString propertyName(Property property);
    // The value a new field does not write, and what a reader assumes for some absent ones.
    static QString defaultText(Property property);
    // Whether a reader of the current form sets an absent property to its default.
    static bool resetsWhenAbsent(Property property);
    static bool isStringOnly(Property property);
    static bool isFlag(Property property);
    static bool isNumber(Property property);

    // Same new-field state, used names and every property but the name.
    bool sameProperties(const TVQSubModelFieldInfo &other) const;
    // A text that two fields share exactly when they have the same properties.
    QString propertiesKey() const;
    // Copies everything but the extended properties.
    void assign(const TVQSubModelFieldInfo &other);

    // The field record of the stream form: the used names, the name, and the properties that
    // the field carries.
    void save(QIODevice *device) const;
    void load(QIODevice *device);

private:
    TVQSubModelFieldInfos *m_owner;
    bool m_isNewField = false;
    TVQSubModelFieldPropNames m_usePropNames;
    QString m_fieldName;
    std::array<QString, PropertyCount> m_texts;
    std::array<bool, PropertyCount> m_flags{};
    XKQExtPropDefsRef m_extPropDefs{new CTVQExtPropDefs};
    int m_dataType = 0;
    quint8 m_precision = 0;
    int m_fieldKind = 5;
    quint16 m_strLength = 0;
    int m_lookupKind = 0;
    int m_relationship = 0;
};
