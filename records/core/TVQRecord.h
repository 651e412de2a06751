// One record of a table; fields are addressed by name or index.
#pragma once

#include "TVQValue.h"

class JXPEngine;

class TVQParsedExpr;

class TVQExprEvaluator;

class JXPData;

class TVQField;
class TVQRecordList;
class TVQTable;

class TVQRecord : public TVQValue<ITVQRecord>
{
public:
    using TVQValue::TVQValue;
    // The value of an expression on the record; a text that does not parse throws.
    JXPData evaluate(const QString &expression) const;
    // The value's text; empty when the value is invalid or null.
    QString evaluateAsString(const QString &expression) const;
    TVQExprEvaluator createEvaluator(const QString &expression) const;
    TVQParsedExpr parseExpr(const QString &expression) const;
    // Whether one of the record's foreign keys refers to the master.
    bool isDetailOf(const TVQRecord &master) const;
    JXPEngine expressionEngine() const;
    // Makes the foreign key refer to the master; throws for another field kind or a record of
    // another table.
    void setMasterRecord(const TVQRecord &master, const QString &foreignKeyField) const;

    TVQField findField(const QString &name) const;
    void refreshLevel() const;
    int level(const QString &parentKeyField = QString()) const;
    bool hasParent(const QString &parentKeyField = QString()) const;
    bool parentKeyQuery(const QString &parentKeyField) const { return hasParent(parentKeyField); }
    bool isDeleted() const;
    TVQRecord masterRecord(const QString &foreignKeyField) const;
    TVQRecord masterRecordAt(int foreignKeyFieldIndex) const;
    // The parent in the table's tree; empty for a top-level record.
    TVQRecord parentRecord(const QString &parentKeyField = QString()) const;
    TVQRecordList detailRecords(const QString &detailTable, const QString &filter = QString(),
                                bool option = false) const;
    TVQTable table() const;
    int recNo() const;
    int id() const;
    void setId(int id) const;
    QVariant primaryKeyValue() const;
    void setPrimaryKeyValue(const QVariant &value) const;
    std::uint64_t uniqueId() const;
    void setUniqueId(std::uint64_t uniqueId) const;
    int fieldCount() const;
    // The index of a named field; throws when the record has no such field.
    int fieldIndexOf(const QString &name) const;
    // Sets the field at that index as the setAs calls do, without a field object: for writing
    // many records, with the index asked once.
    void setValueAt(int index, const QVariant &value) const;
    TVQField field(int index) const;
    TVQField fieldAt(int index) const;
    TVQField fieldByName(const QString &name) const;
    int tag() const;
    void setTag(int tag) const;
    QString asString(const QString &fieldName) const;
    void setAsString(const QString &fieldName, const QString &value) const;
    QString asText(const QString &fieldName) const;
    void setAsText(const QString &fieldName, const QString &value) const;
    int asInteger(const QString &fieldName) const;
    void setAsInteger(const QString &fieldName, int value) const;
    qint64 asInt64(const QString &fieldName) const;
    void setAsInt64(const QString &fieldName, qint64 value) const;
    quint64 asUInt64(const QString &fieldName) const;
    void setAsUInt64(const QString &fieldName, quint64 value) const;
    GUID asGuid(const QString &fieldName) const;
    void setAsGuid(const QString &fieldName, const GUID &value) const;
    bool asBoolean(const QString &fieldName) const;
    void setAsBoolean(const QString &fieldName, bool value) const;
    double asFloat(const QString &fieldName) const;
    void setAsFloat(const QString &fieldName, double value) const;
    QVariant value(const QString &fieldName) const;
    void setValue(const QString &fieldName, const QVariant &value) const;
    QString expression(const QString &fieldName) const;
    void setExpression(const QString &fieldName, const QString &value) const;
    TVQTable nestedTable(const QString &fieldName) const;
    bool isNull(const QString &fieldName) const;
    void setIsNull(const QString &fieldName, bool value) const;
    bool dataIsNull(const QString &fieldName) const;
    void setDataIsNull(const QString &fieldName, bool value) const;
    bool isInvalid(const QString &fieldName) const;
    bool extStatus(const QString &fieldName) const;
    void setExtStatus(const QString &fieldName, bool value) const;
    QString asStringAt(int index) const;
    QString asTextAt(int index) const;
    int asIntegerAt(int index) const;
    qint64 asInt64At(int index) const;
    quint64 asUInt64At(int index) const;
    GUID asGuidAt(int index) const;
    bool asBooleanAt(int index) const;
    double asFloatAt(int index) const;
    QVariant valueAt(int index) const;
    QString expressionAt(int index) const;
    TVQTable nestedTableAt(int index) const;
    bool isNullAt(int index) const;
    bool dataIsNullAt(int index) const;
    bool isInvalidAt(int index) const;
    bool extStatusAt(int index) const;
    void remove() const;
};
