// A table: records, look-ups, queries and its schema.
#pragma once

#include "TVQValue.h"

class JXPEngine;

class TVQParsedExpr;

class TVQExprEvaluator;

class JXPData;

class TVQDatabase;
class TVQField;
class TVQFields;
class TVQIndex;
class TVQIndexes;
class TVQModel;
class TVQRecord;
class TVQRecordList;
class TVQTableSchema;
class TVQView;

class TVQTable : public TVQValue<ITVQTable>
{
public:
    using TVQValue::TVQValue;
    // The value of an expression on the table's records; a text that does not parse throws.
    JXPData evaluate(const QString &expression) const;
    TVQExprEvaluator createEvaluator(const QString &expression) const;
    TVQParsedExpr parseExpr(const QString &expression) const;
    JXPEngine expressionEngine() const;
    // Runs an update statement ("Update T Set F = F + 1 Where F >= 3") over the table.
    void executeSql(const QString &statement, bool option = false) const;
    void executeUpdate(const QString &statement) const;

    void setQueryIdValueEvent(IUnknown *sink) const;
    void setQueryIDValueEvent(IUnknown *sink) const;
    TVQRecord newRecord() const;
    TVQRecord addRecordWithValues(const QString &fieldName, const QVariant &value) const;
    void insertRecord(int index, const TVQRecord &record) const;
    void appendRecord(const TVQRecord &record) const;
    void appendRecords(const TVQRecordList &records) const;
    void deleteRecord(const TVQRecord &record) const;
    void moveRecord(int from, int to) const;
    void clear() const;
    TVQRecord locate(const QString &fieldName, const QVariant &value) const;
    TVQRecord findFirst(const QString &filter, int option = 0) const;
    void sort(const QString &fields) const;
    TVQRecord recordById(int id) const;
    TVQView createView(const QString &filter, IUnknown *parameters = nullptr) const;
    TVQView openView(const QString &filter, IUnknown *parameters = nullptr) const;
    TVQRecordList selectRecords(const QString &filter, IUnknown *parameters = nullptr) const;
    // The same among count records from position first: a long selection a slice at a time.
    TVQRecordList selectRecordsIn(const QString &filter, int first, int count) const;
    TVQFields createFields() const;
    void copyRecordsFrom(const TVQTable &source) const;
    TVQIndex index() const;
    TVQIndex keyIndex() const;
    TVQTableSchema tableSchema() const;
    int tableKind() const;
    int recordCount() const;
    TVQRecord record(int index) const;
    TVQRecord recordAt(int index) const;
    TVQIndexes indexes() const;
    TVQField ownerField() const;
    int statusLevel() const;
    void setStatusLevel(const int &level) const;
    TVQModel model() const;
    TVQDatabase database() const;
    QString name() const;
    void setName(const QString &name) const;
    QString tableName() const;
    TVQRecord findRecordByKey(const QVariant &key) const;
    TVQRecord recordByUniqueId(std::uint64_t uniqueId) const;
};
