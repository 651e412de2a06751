// The interfaces of the record engine library, as the facade value classes call them. COM
// conventions: a returned interface carries one reference for the caller, an interface argument
// is lent for the call; failures are thrown as the exceptions of TVQException.h.
#pragma once

#include "TVQEventInterfaces.h"
#include "XKQCom.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class ITVQModel;
class ITVQDatabase;
class ITVQTables;
class ITVQTable;
class ITVQRecord;
class ITVQRecordList;
class ITVQField;
class ITVQFields;
class ITVQTableSchema;
class ITVQTableSchemaList;
class ITVQFieldSchemas;
class ITVQFieldSchema;
class ITVQForeignKeyFieldSchemas;
class ITVQExtPropDefs;
class ITVQExtPropDef;
class ITVQLookupItems;
class ITVQLookupItem;
class ITVQIndex;
class ITVQIndexes;
class ITVQView;
class ITVQViewObservers;
class ITVQViewObserver;
class ITVQCommand;
class ITVQCommandItem;
class ITVQCommandEntry;
class ITVQEventList;
class IJXPData;
class ITVQSubModelInfo;
class IJXPEngine;
class IJXPExpression;
class IJXPNode;
class IJXPVarNode;
class ITVQParsedExpr;
class ITVQExprEvaluator;
class ITVQRecordEventLists;
class ITVQFieldEventLists;
class ITVQModelEventLists;
class ITVQDatabaseEventLists;
class ITVQTableEventLists;
class ITVQApplyUpdateCommands;
class ITVQMacroDefs;
class ITVQKeyMacro;

XKQ_DECLARE_IID(iidITVQEngine, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C01}")
XKQ_DECLARE_IID(iidITVQModel, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C02}")
XKQ_DECLARE_IID(iidITVQDatabase, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C03}")
XKQ_DECLARE_IID(iidITVQTables, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C04}")
XKQ_DECLARE_IID(iidITVQTable, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C05}")
XKQ_DECLARE_IID(iidITVQRecord, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C06}")
XKQ_DECLARE_IID(iidITVQRecordList, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C07}")
XKQ_DECLARE_IID(iidITVQField, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C08}")
XKQ_DECLARE_IID(iidITVQFields, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C09}")
XKQ_DECLARE_IID(iidITVQTableSchema, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C0A}")
XKQ_DECLARE_IID(iidITVQMacroDefs, "{7E9E8345-0B64-403B-969C-53119723358C}")
XKQ_DECLARE_IID(iidITVQKeyMacro, "{F76635BC-19E5-42CE-B7EE-B664496B2DA7}")
XKQ_DECLARE_IID(iidITVQTableSchemaList, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C0B}")
XKQ_DECLARE_IID(iidITVQFieldSchemas, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C0C}")
XKQ_DECLARE_IID(iidITVQForeignKeyFieldSchemas, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C0D}")
XKQ_DECLARE_IID(iidITVQExtPropDefs, "{5042DE06-B331-B576-7C10-8CA8E3235C99}")
XKQ_DECLARE_IID(iidITVQExtPropDef, "{8B4AFFDD-EB56-B89D-7C72-54F17CA27368}")
XKQ_DECLARE_IID(iidITVQLookupItems, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C10}")
XKQ_DECLARE_IID(iidITVQLookupItem, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C11}")
XKQ_DECLARE_IID(iidITVQIndex, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C12}")
XKQ_DECLARE_IID(iidITVQIndexes, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C13}")
XKQ_DECLARE_IID(iidITVQViewObservers, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C14}")
XKQ_DECLARE_IID(iidITVQView, "{3CB6C72C-66DA-BECE-6F20-C05547A91359}")
XKQ_DECLARE_IID(iidITVQViewObserver, "{35C9E86A-3763-BAC3-4259-2EDD67D4908D}")
// A view that is a whole table answers this id with its table.
XKQ_DECLARE_IID(iidITVQWholeTable, "{D297FDF3-AA5D-BAB7-4546-6CD31ACB181E}")
XKQ_DECLARE_IID(iidITVQCommand, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C15}")
XKQ_DECLARE_IID(iidITVQCommandItem, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C16}")
XKQ_DECLARE_IID(iidITVQCommandEntry, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C17}")
XKQ_DECLARE_IID(iidITVQMoveRecordCommand, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C18}")
XKQ_DECLARE_IID(iidITVQEventList, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C19}")
XKQ_DECLARE_IID(iidITVQRecordEventLists, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C1A}")
XKQ_DECLARE_IID(iidITVQFieldEventLists, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C1B}")
XKQ_DECLARE_IID(iidITVQModelEventLists, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C1C}")
XKQ_DECLARE_IID(iidITVQDatabaseEventLists, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C23}")
XKQ_DECLARE_IID(iidITVQTableEventLists, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C24}")
XKQ_DECLARE_IID(iidITVQApplyUpdateCommands, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C25}")
XKQ_DECLARE_IID(iidIJXPData, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C1D}")
XKQ_DECLARE_IID(iidIJXPEngine, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C1E}")
XKQ_DECLARE_IID(iidIJXPExpression, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C1F}")
XKQ_DECLARE_IID(iidIJXPNode, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C20}")
XKQ_DECLARE_IID(iidITVQParsedExpr, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C21}")
XKQ_DECLARE_IID(iidITVQExprEvaluator, "{5B7E2C11-3A64-4F0B-9C1D-2E8F4A6B7C22}")
// Ids the system asks engine objects for by QueryInterface.
XKQ_DECLARE_IID(iidITVQSubModelInfo, "{80533006-07F0-BF0F-6D4E-AB3E9AD610EF}")
XKQ_DECLARE_IID(iidIJXPVarNode, "{4D78FA30-C37A-B603-634C-255BCE97C221}")
XKQ_DECLARE_IID(iidIJXPVisitNodeEvent, "{DC7B598D-2987-B16F-1FD6-8F15906A20CD}")
XKQ_DECLARE_IID(iidIJXPQueryVarDataTypeEvent, "{6CD8E574-8DB6-1ED1-2083-0870BD0A6787}")
XKQ_DECLARE_IID(iidIJXPQueryVarValueEvent, "{01B41BC1-8343-5DC3-EDB7-B4B2ADC0090E}")
XKQ_DECLARE_IID(iidIJXPTransTokenEvent, "{BFF0A190-7A48-C4B5-2A1C-6752CAB0C0BF}")
XKQ_DECLARE_IID(iidIJXPQueryConstValueEvent, "{8822414B-DAC0-9972-068D-7D785B7AAE50}")
XKQ_DECLARE_IID(iidIJXPQueryFunctionEvent, "{4695E1A5-4E9E-3A31-4E53-0C413E32C4B7}")
XKQ_DECLARE_IID(iidITVQCommandGroup, "{6C2F5301-05D7-BED7-7A0D-CC01DD628809}")
XKQ_DECLARE_IID(iidITVQWriteRecordsCommand, "{FC7563F0-AFB4-BD61-5897-CC832287DB2D}")
XKQ_DECLARE_IID(iidITVQDeleteRecordsCommand, "{50528E64-E138-BF62-71A2-0DD14F3044C2}")
XKQ_DECLARE_IID(iidITVQUpdateFieldCommand, "{340C3D61-A218-BF81-5B9C-D480D0A333FC}")
XKQ_DECLARE_IID(iidITVQCommandPersist, "{9606041F-F9D2-B7A1-52DF-E8960BB807DB}")
XKQ_DECLARE_IID(iidITVQPersist, "{FA3A3526-7C5B-B05D-6F71-C10E6CA1FCF9}")
XKQ_DECLARE_IID(iidITVQStreamPersist, "{BB99968A-9FA3-BD89-4FCB-0686FB80A85D}")
XKQ_DECLARE_IID(iidITVQFieldSchema, "{74580F50-49BB-B928-7EF0-7ABCF783E864}")
XKQ_DECLARE_IID(iidITVQForeignKeyFieldSchema, "{0919A807-756B-BC2A-444C-7DB1D1F1B24D}")
XKQ_DECLARE_IID(iidITVQCalcFieldSchema, "{C6A356B5-407A-B18C-7464-E4F76B73DD61}")
XKQ_DECLARE_IID(iidITVQNullExprFieldSchema, "{78237392-BE93-B3AD-7C1A-6070B7C8D198}")
XKQ_DECLARE_IID(iidITVQNestedTableFieldSchema, "{9E02FA25-B0FE-B83C-7D1D-CB54402B8D28}")

class ITVQEngine : public IUnknown
{
public:
    virtual ITVQModel *createModel(bool option, IUnknown *expressionEngine) = 0;
    virtual ITVQRecordList *createRecordList() = 0;
    virtual ITVQTableSchemaList *createTableSchemaList() = 0;
    virtual IJXPEngine *expressionEngine() = 0;
    virtual ITVQSubModelInfo *createSubModelInfo() = 0;
    // The format version of the model stream this engine writes.
    virtual int streamVersion() = 0;

protected:
    ~ITVQEngine() = default;
};

class ITVQModel : public IUnknown
{
public:
    virtual ITVQDatabase *createDatabase(const QString &name, const QString &alias) = 0;
    virtual void addDatabase(ITVQDatabase *database) = 0;
    virtual ITVQDatabase *databaseByName(const QString &name) = 0;
    virtual ITVQTable *tableByName(const QString &databaseName, const QString &tableName) = 0;
    virtual ITVQTable *findTable(const QString &tableName, const QString &databaseName) = 0;
    virtual ITVQModel *duplicate(bool withRecords, bool withExtProps) = 0;
    virtual void deleteRecords(ITVQRecordList *records) = 0;
    virtual void beginBatch() = 0;
    virtual void endBatch() = 0;
    virtual bool isModified() = 0;
    virtual void setModified(bool modified) = 0;
    virtual void beginPause() = 0;
    virtual void endPause() = 0;
    virtual void beginOperation() = 0;
    virtual void endOperation() = 0;
    virtual void cancelOperation() = 0;
    virtual bool isInOperation() = 0;
    virtual void beginTransaction() = 0;
    virtual void endTransaction() = 0;
    virtual void rollback() = 0;
    virtual bool isInTransaction() = 0;
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;
    virtual int databaseCount() = 0;
    virtual ITVQDatabase *database(int index) = 0;
    virtual int mode() = 0;
    virtual void setMode(const int &mode) = 0;
    virtual QString name() = 0;
    virtual void setName(const QString &name) = 0;
    virtual ITVQExtPropDefs *extPropDefs() = 0;
    virtual void sortTableSchemas(ITVQTableSchemaList *list) = 0;
    // The changes since the last fetch as one command (a group when there are several); null
    // when nothing changed.
    virtual ITVQCommand *fetchCommand() = 0;
    virtual ITVQCommand *createCommand(std::uint16_t type) = 0;
    virtual ITVQModelEventLists *modelEvents() = 0;
    // A new model with the tables, fields and records that the definition selects.
    virtual ITVQModel *getSubModel(ITVQSubModelInfo *info, bool option1, bool option2,
                                   int option3) = 0;
    // A select over the model's tables, as a new scratch table; other statements are refused.
    virtual ITVQTable *openQuery(const QString &statement, int option) = 0;
    virtual IJXPEngine *expressionEngine() = 0;
    // The lists of the databases' insert, delete and move events.
    virtual ITVQDatabaseEventLists *databaseEvents() = 0;
    // The lists of the insert, delete and move events of the tables of every database.
    virtual ITVQTableEventLists *tableEvents() = 0;
    // In design mode: a database leaves the model (it stays a valid object), or moves.
    virtual void deleteDatabase(int index) = 0;
    virtual void moveDatabase(int from, int to) = 0;
    // Takes over changes made elsewhere: a command of this model (createCommand, then read
    // from its stream) is carried out, between the apply-update events.
    virtual void applyUpdate(ITVQCommand *command) = 0;

protected:
    ~ITVQModel() = default;
};

// Hears how far a long job has come: done of total, done growing to total.
class ITVQProgressSink
{
public:
    virtual void progress(int done, int total) = 0;

protected:
    ~ITVQProgressSink() = default;
};

// Model and whole-state persistence; the stream and file forms are the engine's own.
class ITVQPersist : public IUnknown
{
public:
    virtual void loadFromStream(IStream *stream, bool option1, bool option2) = 0;
    virtual void saveStateToStream(IStream *stream, bool withUndo) = 0;
    virtual void saveToStream(IStream *stream, bool option, int flags) = 0;
    virtual void loadFromFile(const QString &path, bool option1, bool option2) = 0;
    virtual void saveToFile(const QString &path, bool option1, bool option2) = 0;
    // The same file as saveToFile, telling the sink (when not null) as the records are written,
    // packed and stored.
    virtual void saveToFileReporting(const QString &path, ITVQProgressSink *progress) = 0;

protected:
    ~ITVQPersist() = default;
};

// A table's schema and records as one self-delimiting block at the stream's position.
class ITVQStreamPersist : public IUnknown
{
public:
    virtual void loadFromStream(IStream *stream, bool extensionFields) = 0;
    virtual void saveToStream(IStream *stream, bool withCalculatedValues, bool option) = 0;

protected:
    ~ITVQStreamPersist() = default;
};

class ITVQDatabase : public IUnknown
{
public:
    virtual ITVQTable *findTable(const QString &tableName) = 0;
    virtual ITVQTable *tableByName(const QString &tableName) = 0;
    virtual ITVQTables *tables() = 0;
    virtual QString name() = 0;
    virtual QString alias() = 0;
    virtual ITVQModel *model() = 0;

protected:
    ~ITVQDatabase() = default;
};

class ITVQTables : public IUnknown
{
public:
    virtual ITVQTable *createTable(int kind) = 0;
    virtual void addTable(ITVQTable *table) = 0;
    virtual ITVQTable *tableByName(const QString &name) = 0;
    virtual int count() = 0;
    virtual ITVQTable *tableAt(int index) = 0;
    // In design mode: a table leaves its database (it stays a valid object), or moves.
    virtual void deleteTable(int index) = 0;
    virtual void moveTable(int from, int to) = 0;

protected:
    ~ITVQTables() = default;
};

class ITVQTable : public IUnknown
{
public:
    virtual void setQueryIdValueEvent(IUnknown *sink) = 0;
    virtual ITVQRecord *newRecord() = 0;
    virtual ITVQRecord *addRecordWithValues(const QString &fieldName, const QVariant &value) = 0;
    virtual void insertRecord(int index, ITVQRecord *record) = 0;
    virtual void appendRecord(ITVQRecord *record) = 0;
    virtual void appendRecords(ITVQRecordList *records) = 0;
    virtual void deleteRecord(ITVQRecord *record) = 0;
    virtual void moveRecord(int from, int to) = 0;
    virtual void clear() = 0;
    virtual ITVQRecord *locate(const QString &fieldName, const QVariant &value) = 0;
    virtual ITVQRecord *findFirst(const QString &filter, int option) = 0;
    virtual void sort(const QString &fields) = 0;
    virtual ITVQRecord *recordById(int id) = 0;
    virtual ITVQView *createView(const QString &filter, IUnknown *parameters) = 0;
    virtual ITVQView *openView(const QString &filter, IUnknown *parameters) = 0;
    virtual ITVQRecordList *selectRecords(const QString &filter, IUnknown *parameters) = 0;
    // The records the filter selects among count records from position first, in table order.
    virtual ITVQRecordList *selectRecordsIn(const QString &filter, int first, int count) = 0;
    virtual ITVQFields *createFields() = 0;
    virtual void copyRecordsFrom(ITVQTable *source) = 0;
    virtual ITVQIndex *index() = 0;
    virtual ITVQTableSchema *tableSchema() = 0;
    virtual int tableKind() = 0;
    virtual int recordCount() = 0;
    virtual ITVQRecord *record(int index) = 0;
    virtual ITVQIndexes *indexes() = 0;
    virtual ITVQField *ownerField() = 0;
    virtual int statusLevel() = 0;
    virtual void setStatusLevel(const int &level) = 0;
    virtual ITVQModel *model() = 0;
    virtual ITVQDatabase *database() = 0;
    virtual QString name() = 0;
    virtual void setName(const QString &name) = 0;
    virtual QString tableName() = 0;
    virtual ITVQRecord *findRecordByKey(const QVariant &key) = 0;
    virtual ITVQRecord *recordByUniqueId(std::uint64_t uniqueId) = 0;
    // The value of an expression in the table's context (aggregates run over all its records).
    virtual IJXPData *evaluate(const QString &expression) = 0;
    virtual ITVQExprEvaluator *createEvaluator(const QString &expression) = 0;
    virtual ITVQParsedExpr *parseExpr(const QString &expression) = 0;
    // The expression engine whose expressions name this table's fields.
    virtual IJXPEngine *expressionEngine() = 0;
    // Runs an update statement over the table's records; answers nothing.
    virtual IUnknown *executeSql(const QString &statement, bool option) = 0;

protected:
    ~ITVQTable() = default;
};

class ITVQRecordList : public IUnknown
{
public:
    virtual void add(ITVQRecord *record) = 0;
    virtual void clear() = 0;
    virtual int count() = 0;
    virtual ITVQRecord *record(int index) = 0;

protected:
    ~ITVQRecordList() = default;
};

class ITVQRecord : public IUnknown
{
public:
    virtual ITVQField *findField(const QString &name) = 0;
    virtual void refreshLevel() = 0;
    virtual int level(const QString &parentKeyField) = 0;
    virtual bool hasParent(const QString &parentKeyField) = 0;
    virtual bool isDeleted() = 0;
    virtual ITVQRecord *masterRecord(const QString &foreignKeyField) = 0;
    virtual ITVQRecord *masterRecordAt(int foreignKeyFieldIndex) = 0;
    // The record the parent-key field refers to (an empty name: the table's own parent key), or
    // null for a top-level record.
    virtual ITVQRecord *parentRecord(const QString &parentKeyField) = 0;
    virtual ITVQRecordList *detailRecords(const QString &detailTable, const QString &filter,
                                          bool option) = 0;
    virtual ITVQTable *table() = 0;
    virtual int recNo() = 0;
    virtual int id() = 0;
    virtual void setId(int id) = 0;
    virtual QVariant primaryKeyValue() = 0;
    // Writes the primary-key field as its field's setter does; throws for a table without one.
    virtual void setPrimaryKeyValue(const QVariant &value) = 0;
    virtual std::uint64_t uniqueId() = 0;
    virtual void setUniqueId(std::uint64_t uniqueId) = 0;
    virtual int fieldCount() = 0;
    virtual ITVQField *field(int index) = 0;
    virtual ITVQField *fieldByName(const QString &name) = 0;
    // The index of a named field; throws when the record has no such field.
    virtual int fieldIndexOf(const QString &name) = 0;
    // Sets the value of the field at that index as its field's setters do (converted to the
    // field's data type, not null), without making a field object for it.
    virtual void storeValueAt(int index, const QVariant &value) = 0;
    // The field at that index read as its field's getters read it, without making a field
    // object for it: for reading many records, with the index asked once.
    virtual QVariant readValueAt(int index) = 0;
    virtual QString readStringAt(int index) = 0;
    virtual int readIntegerAt(int index) = 0;
    virtual qint64 readInt64At(int index) = 0;
    virtual quint64 readUInt64At(int index) = 0;
    virtual double readFloatAt(int index) = 0;
    virtual bool readBooleanAt(int index) = 0;
    virtual bool readIsNullAt(int index) = 0;
    virtual int tag() = 0;
    virtual void setTag(int tag) = 0;
    // The value of an expression on the record; throws for a text that does not parse.
    virtual IJXPData *evaluate(const QString &expression) = 0;
    // The same value as text, as the data's asString gives it (empty when invalid or null).
    virtual QString evaluateAsString(const QString &expression) = 0;
    virtual ITVQExprEvaluator *createEvaluator(const QString &expression) = 0;
    // Parsing and the expression engine are the record's table's.
    virtual ITVQParsedExpr *parseExpr(const QString &expression) = 0;
    // Whether one of the record's foreign keys refers to that record.
    virtual bool isDetailOf(ITVQRecord *master) = 0;
    virtual IJXPEngine *expressionEngine() = 0;
    // Makes the foreign-key field refer to the master (its unique id for a 64-bit object-id key,
    // else its id); throws for another field kind or a record of another table.
    virtual void setMasterRecord(ITVQRecord *master, const QString &foreignKeyField) = 0;

protected:
    ~ITVQRecord() = default;
};

class ITVQField : public IUnknown
{
public:
    // Copies the source as the system's copiers do: nothing from an invalid source, an
    // expression field's expression text, null as null, else the value read through this
    // field's value category. Throws for no source and for a nested-table field on either side.
    virtual void assign(ITVQField *source) = 0;
    // Whether neither is invalid and both are null, or neither is null and both read the same
    // through this field's value category (texts with letter case); expression texts are not
    // compared. Throws as assign does.
    virtual bool isEqual(ITVQField *other) = 0;
    // Makes the field as a new record holds it: null, no expression text, no state set.
    virtual void clear() = 0;
    virtual ITVQLookupItems *lookupItems() = 0;
    // The display text of the look-up item whose value text is the field's text in any letter
    // case; empty for a null or invalid field and when no item has that value.
    virtual QString lookupText() = 0;
    // Copies only the value as assign does, also from and into expression fields, whose
    // expression texts stay as they are.
    virtual void assignValue(ITVQField *source) = 0;
    // -1, 0 or 1 as a view sorted by the field orders the two values (null first).
    virtual int compare(ITVQField *other) = 0;
    // Writes the value text of the look-up item shown with that display text (letter case
    // included); throws when no item shows it.
    virtual void setLookupText(const QString &displayText) = 0;
    virtual ITVQRecord *masterRecord() = 0;
    virtual ITVQRecord *record() = 0;
    virtual ITVQFieldSchema *fieldSchema() = 0;
    virtual QString fieldName() = 0;
    virtual QString aliasName() = 0;
    virtual int dataType() = 0;
    virtual int fieldKind() = 0;
    virtual bool isReadonly() = 0;
    virtual int fieldIndex() = 0;
    virtual QString asString() = 0;
    virtual void setAsString(const QString &value) = 0;
    virtual QString asText() = 0;
    virtual void setAsText(const QString &value) = 0;
    virtual double asFloat() = 0;
    virtual void setAsFloat(double value) = 0;
    virtual int asInteger() = 0;
    virtual void setAsInteger(int value) = 0;
    virtual qint64 asInt64() = 0;
    virtual void setAsInt64(qint64 value) = 0;
    virtual quint64 asUInt64() = 0;
    virtual void setAsUInt64(quint64 value) = 0;
    virtual GUID asGuid() = 0;
    virtual void setAsGuid(const GUID &value) = 0;
    virtual bool asBoolean() = 0;
    virtual void setAsBoolean(bool value) = 0;
    virtual ITVQTable *nestedTable() = 0;
    virtual QVariant value() = 0;
    virtual void setValue(const QVariant &value) = 0;
    virtual QString expression() = 0;
    virtual void setExpression(const QString &expression) = 0;
    virtual bool dataIsNull() = 0;
    virtual void setDataIsNull(bool state) = 0;
    virtual bool isNull() = 0;
    virtual void setIsNull(bool state) = 0;
    virtual bool isInvalid() = 0;
    virtual void setIsInvalid(bool state) = 0;
    // Neither null nor invalid: the field holds a value a copier copies.
    virtual bool hasValue() = 0;
    virtual bool extStatus() = 0;
    virtual void setExtStatus(bool state) = 0;
    virtual int valueType() = 0;
    virtual void loadFromStream(IStream *stream) = 0;
    virtual void saveToStream(IStream *stream) = 0;

protected:
    ~ITVQField() = default;
};

class ITVQFields : public IUnknown
{
public:
    virtual ITVQField *field(int index) = 0;
    virtual ITVQRecord *record() = 0;
    virtual void setRecord(ITVQRecord *record) = 0;

protected:
    ~ITVQFields() = default;
};

class ITVQTableSchema : public IUnknown
{
public:
    virtual void clear() = 0;
    virtual bool isForeignKeyField(const QString &fieldName) = 0;
    virtual bool hasForeignKeyTo(const QString &tableName) = 0;
    virtual ITVQFieldSchema *foreignKeyTo(const QString &masterTableName) = 0;
    virtual ITVQFieldSchema *fieldSchemaByName(const QString &fieldName) = 0;
    virtual QString name() = 0;
    virtual void setName(const QString &name) = 0;
    virtual QString tableName() = 0;
    virtual void setTableName(const QString &name) = 0;
    // Streamed texts: short texts 0..4 (1 is name), long texts 0..2; flags 0..2 (1 is logFlag,
    // 2 hasRowReference).
    virtual QString shortText(int which) = 0;
    virtual void setShortText(int which, const QString &text) = 0;
    virtual QString longText(int which) = 0;
    virtual void setLongText(int which, const QString &text) = 0;
    virtual bool flag(int which) = 0;
    virtual void setFlag(int which, bool value) = 0;
    virtual ITVQExtPropDefs *extPropDefs() = 0;
    virtual QString primaryKeyFieldName() = 0;
    virtual int primaryKeyFieldIndex() = 0;
    virtual int primaryKeyMinValue() = 0;
    virtual void setPrimaryKeyMinValue(int value) = 0;
    virtual ITVQFieldSchemas *fieldSchemas() = 0;
    virtual int tableKind() = 0;
    virtual ITVQTable *table() = 0;
    virtual ITVQTableSchemaList *detailTableSchemas() = 0;
    virtual ITVQFieldSchema *ownerFieldSchema() = 0;
    virtual ITVQForeignKeyFieldSchemas *detailForeignKeys() = 0;
    virtual bool containsField(const QString &fieldName, int matchMode) = 0;
    virtual ITVQRecordEventLists *recordEvents() = 0;
    virtual ITVQFieldEventLists *fieldEvents() = 0;
    // The macro definitions and the key macro of the table; the setters copy another's.
    virtual ITVQMacroDefs *macroDefs() = 0;
    virtual void setMacroDefs(ITVQMacroDefs *defs) = 0;
    virtual ITVQKeyMacro *keyMacro() = 0;
    virtual void setKeyMacro(ITVQKeyMacro *macro) = 0;
    // The schemas of the tables the foreign keys refer to, each once, in field order.
    virtual ITVQTableSchemaList *masterTableSchemas() = 0;
    // Whether the text parses over the table and yields a boolean (kind 1) or an integer
    // (kind 2); never throws.
    virtual bool isExpressionOfKind(const QString &text, int kind) = 0;
    // Whether the name ("Table" or "Database.Table", any case) names this schema's table.
    virtual bool testTableName(const QString &tableName) = 0;

protected:
    ~ITVQTableSchema() = default;
};

// Named macro texts of a table.
class ITVQMacroDefs : public IUnknown
{
public:
    virtual int count() = 0;
    virtual void add(const QString &name, const QString &text) = 0;
    virtual QString name(int index) = 0;
    virtual QString text(int index) = 0;
    virtual void clear() = 0;

protected:
    ~ITVQMacroDefs() = default;
};

// How a table's records are keyed for people: a code and the fields of code and description.
class ITVQKeyMacro : public IUnknown
{
public:
    virtual QString code() = 0;
    virtual void setCode(const QString &code) = 0;
    virtual QString codeFieldName() = 0;
    virtual void setCodeFieldName(const QString &name) = 0;
    virtual QString descriptionFieldName() = 0;
    virtual void setDescriptionFieldName(const QString &name) = 0;
    virtual void clear() = 0;
    virtual void assign(ITVQKeyMacro *other) = 0;

protected:
    ~ITVQKeyMacro() = default;
};

class ITVQTableSchemaList : public IUnknown
{
public:
    virtual void add(ITVQTableSchema *schema) = 0;
    virtual int count() = 0;
    virtual ITVQTableSchema *item(int index) = 0;

protected:
    ~ITVQTableSchemaList() = default;
};

class ITVQFieldSchemas : public IUnknown
{
public:
    virtual ITVQFieldSchema *createFieldSchema(int kind) = 0;
    virtual ITVQFieldSchema *insertFieldSchema(int index, std::uint8_t kind) = 0;
    virtual void remove(const QString &fieldName) = 0;
    virtual int indexOf(const QString &fieldName) = 0;
    virtual ITVQFieldSchema *itemByName(const QString &fieldName) = 0;
    virtual void setFieldKind(int index, int kind) = 0;
    virtual int count() = 0;
    virtual ITVQFieldSchema *item(int index) = 0;

protected:
    ~ITVQFieldSchemas() = default;
};

// Every field schema; the kind-specific operations answer only for their kind, and the schema
// answers the kind's interface id by QueryInterface only when it is of that kind.
class ITVQFieldSchema : public IUnknown
{
public:
    virtual bool isLookupField() = 0;
    virtual void assign(ITVQFieldSchema *other) = 0;
    virtual ITVQTableSchema *tableSchema() = 0;
    virtual int fieldIndex() = 0;
    virtual QString fieldName() = 0;
    virtual void setFieldName(const QString &name) = 0;
    virtual QString aliasName() = 0;
    virtual void setAliasName(const QString &name) = 0;
    virtual QString displayName() = 0;
    virtual void setDisplayName(const QString &name) = 0;
    virtual ITVQExtPropDefs *extPropDefs() = 0;
    virtual int fieldKind() = 0;
    virtual int dataType() = 0;
    virtual void setDataType(const int &dataType) = 0;
    virtual int valueType() = 0;
    virtual bool usesTextAccessor() = 0;
    virtual void setUsesTextAccessor(bool value) = 0;
    virtual std::uint16_t strLength() = 0;
    virtual void setStrLength(const std::uint16_t &length) = 0;
    virtual std::uint8_t precision() = 0;
    virtual void setPrecision(const std::uint8_t &digits) = 0;
    virtual bool isReadonly() = 0;
    virtual void setReadonly(bool value) = 0;
    virtual bool lookupListOnly() = 0;
    virtual void setLookupListOnly(bool value) = 0;
    virtual bool isLoggedField() = 0;
    virtual void setIsLoggedField(bool value) = 0;
    // Lookup texts: 0 condition, 1 null text, 2 description field, 3 result field, 4 table.
    virtual QString lookupText(int which) = 0;
    virtual void setLookupText(int which, const QString &text) = 0;
    virtual int lookupKind() = 0;
    virtual void setLookupKind(const int &kind) = 0;
    virtual ITVQLookupItems *lookupItems() = 0;
    // The default expression of an expression, calculated or null-expression field.
    virtual QString expression() = 0;
    virtual void setExpression(const QString &expression) = 0;
    virtual QString masterTableName() = 0;
    virtual void setMasterTableName(const QString &name) = 0;
    virtual bool isAggregate() = 0;
    virtual void setIsAggregate(bool value) = 0;
    virtual ITVQTableSchema *masterTableSchema() = 0;
    virtual ITVQTableSchema *nestedTableSchema() = 0;
    virtual ITVQFieldEventLists *fieldEvents() = 0;

protected:
    ~ITVQFieldSchema() = default;
};

class ITVQForeignKeyFieldSchemas : public IUnknown
{
public:
    virtual int count() = 0;
    virtual ITVQFieldSchema *item(int index) = 0;

protected:
    ~ITVQForeignKeyFieldSchemas() = default;
};

class ITVQExtPropDefs : public IUnknown
{
public:
    // Every returned definition carries a reference for the caller.
    virtual ITVQExtPropDef *add() = 0;
    virtual ITVQExtPropDef *insert(int index) = 0;
    virtual void removeAt(int index) = 0;
    virtual void remove(const QString &code) = 0;
    virtual void move(int from, int to) = 0;
    virtual void clear() = 0;
    virtual ITVQExtPropDef *findByCode(const QString &code) = 0;
    virtual int indexOf(const QString &code) = 0;
    virtual int count() = 0;
    virtual ITVQExtPropDef *item(int index) = 0;
    // " | " before every "Code=Value".
    virtual QString text() = 0;
    virtual void setText(const QString &text) = 0;
    virtual ITVQExtPropDef *itemByCode(const QString &code) = 0;
    virtual void *tag() = 0;
    virtual void setTag(void *tag) = 0;

protected:
    ~ITVQExtPropDefs() = default;
};

class ITVQExtPropDef : public IUnknown
{
public:
    virtual QString code() = 0;
    virtual void setCode(const QString &code) = 0;
    virtual QString value() = 0;
    virtual void setValue(const QString &value) = 0;
    // "Code=Value"; setText splits at the first "=".
    virtual QString text() = 0;
    virtual void setText(const QString &text) = 0;
    virtual void *tag() = 0;
    virtual void setTag(void *tag) = 0;

protected:
    ~ITVQExtPropDef() = default;
};

class ITVQLookupItems : public IUnknown
{
public:
    virtual ITVQLookupItem *add(const QString &displayText, const QString &valueText) = 0;
    virtual void clear() = 0;
    virtual int count() = 0;
    virtual ITVQLookupItem *item(int index) = 0;

protected:
    ~ITVQLookupItems() = default;
};

class ITVQLookupItem : public IUnknown
{
public:
    virtual QString displayText() = 0;
    virtual void setDisplayText(const QString &text) = 0;
    virtual QString valueText() = 0;
    virtual void setValueText(const QString &text) = 0;

protected:
    ~ITVQLookupItem() = default;
};

// A look-up structure over one field of a table: the key index is the primary key's.
class ITVQIndex : public IUnknown
{
public:
    virtual QString name() = 0;
    virtual QString fieldName() = 0;
    virtual ITVQRecord *findRecord(const QVariant &key) = 0;
    virtual ITVQRecordList *findRecords(const QVariant &key) = 0;

protected:
    ~ITVQIndex() = default;
};

class ITVQIndexes : public IUnknown
{
public:
    virtual int count() = 0;
    virtual ITVQIndex *item(int index) = 0;
    virtual ITVQIndex *indexByName(const QString &name) = 0;

protected:
    ~ITVQIndexes() = default;
};

// A live, filtered and sorted window on a table's records.
class ITVQView : public IUnknown
{
public:
    virtual ITVQRecord *newRecord() = 0;
    virtual void insertRecord(int index, ITVQRecord *record) = 0;
    virtual int indexOf(ITVQRecord *record) = 0;
    virtual int findKey(const QVariant &key, int option) = 0;
    virtual void sort(const QString &order) = 0;
    virtual ITVQView *createView(const QString &filter, IUnknown *parameters) = 0;
    virtual void refresh() = 0;
    virtual ITVQTable *table() = 0;
    virtual int recordCount() = 0;
    virtual ITVQRecord *record(int index) = 0;
    virtual QString filter() = 0;
    virtual void setFilter(const QString &filter) = 0;
    virtual ITVQViewObservers *observers() = 0;
    // Brings the view's records up to date with its table.
    virtual void touch() = 0;

protected:
    ~ITVQView() = default;
};

// Implemented by the system: told synchronously of every change of a view it observes.
class ITVQViewObserver : public IUnknown
{
public:
    virtual void recordInserted(ITVQView *view, int index) = 0;
    virtual void recordDeleted(int index) = 0;
    virtual void recordMoved(ITVQView *view, int from, int to) = 0;
    virtual void fieldUpdated(ITVQField *field) = 0;
    virtual void viewChanged() = 0;
    virtual void viewNotified() = 0;
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;

protected:
    ~ITVQViewObserver() = default;
};

// The observers of a view; they are not counted (whoever adds one removes it).
class ITVQViewObservers : public IUnknown
{
public:
    virtual void add(ITVQViewObserver *observer) = 0;
    virtual void remove(ITVQViewObserver *observer) = 0;
    virtual bool contains(ITVQViewObserver *observer) = 0;

protected:
    ~ITVQViewObservers() = default;
};

// Command types; 4 and 5 are this engine's own.
enum TVQCommandType : std::uint16_t {
    ctGroup = 0,
    ctWriteRecords = 1,
    ctDeleteRecords = 2,
    ctUpdateField = 3,
    ctMoveRecord = 4,
    ctReorderRecords = 5
};

// An undoable change of a model, as the engine recorded it in operating mode.
class ITVQCommand : public IUnknown
{
public:
    virtual void undo() = 0;
    virtual void redo() = 0;
    virtual std::uint16_t commandType() = 0;
    virtual QString undoText() = 0;
    virtual void setUndoText(const QString &text) = 0;
    virtual QString redoText() = 0;
    virtual void setRedoText(const QString &text) = 0;
    virtual QString description() = 0;
    virtual void setDescription(const QString &text) = 0;

protected:
    ~ITVQCommand() = default;
};

class ITVQCommandGroup : public ITVQCommand
{
public:
    virtual ITVQCommand *item(int index) = 0;
    virtual int count() = 0;

protected:
    ~ITVQCommandGroup() = default;
};

// The identity of a record a command changed.
class ITVQCommandItem : public IUnknown
{
public:
    virtual QString databaseName() = 0;
    virtual QString tableName() = 0;
    virtual int recordId() = 0;
    virtual QVariant uniqueId() = 0;

protected:
    ~ITVQCommandItem() = default;
};

class ITVQCommandEntry : public IUnknown
{
public:
    virtual ITVQCommandItem *item() = 0;
    // The record image (record stream form, with calculated values), read from its start.
    virtual IStream *recordStream() = 0;

protected:
    ~ITVQCommandEntry() = default;
};

// Records written (type 1) or deleted (type 2).
class ITVQRecordsCommand : public ITVQCommand
{
public:
    virtual int count() = 0;
    virtual ITVQCommandEntry *item(int index) = 0;

protected:
    ~ITVQRecordsCommand() = default;
};

class ITVQUpdateFieldCommand : public ITVQCommand
{
public:
    virtual ITVQCommandItem *item() = 0;
    virtual QString fieldName() = 0;
    // One field entry each (record stream form, with calculated values), read from the start.
    virtual IStream *oldValueStream() = 0;
    virtual IStream *newValueStream() = 0;

protected:
    ~ITVQUpdateFieldCommand() = default;
};

// A record moved within its table (type 4).
class ITVQMoveRecordCommand : public ITVQCommand
{
public:
    virtual QString tableName() = 0;
    virtual int fromIndex() = 0;
    virtual int toIndex() = 0;

protected:
    ~ITVQMoveRecordCommand() = default;
};

// Commands persist as their 16-bit type, low byte first, then data of the engine's own form.
class ITVQCommandPersist : public IUnknown
{
public:
    virtual void loadFromStream(IStream *stream) = 0;
    virtual void saveToStream(IStream *stream) = 0;

protected:
    ~ITVQCommandPersist() = default;
};

// A typed value of the expression language. Data types are the edt* codes: 1 null, 10 integer,
// 11 float, 12 string, 13 boolean, 17 64-bit integer, 19 GUID, 70 unsigned 64-bit integer.
class IJXPData : public IUnknown
{
public:
    virtual int dataType() = 0;
    virtual QString asString() = 0;
    virtual void setAsString(const QString &value) = 0;
    virtual double asFloat() = 0;
    virtual int asInteger() = 0;
    virtual void setAsInteger(int value) = 0;
    virtual qint64 asInt64() = 0;
    virtual quint64 asUInt64() = 0;
    virtual GUID asGuid() = 0;
    virtual bool asBoolean() = 0;
    virtual void setAsBoolean(bool value) = 0;
    virtual QVariant value() = 0;
    virtual bool isNull() = 0;
    virtual void setIsNull(bool state) = 0;
    virtual bool isInvalid() = 0;
    virtual void assign(IJXPData *other) = 0;

protected:
    ~IJXPData() = default;
};

// A sub-model definition, given as the XML text of a sub-model description ("o:SubModelInfo").
class ITVQSubModelInfo : public IUnknown
{
public:
    virtual QString id() = 0;
    virtual void setXMLText(const QString &text) = 0;
    virtual QString xmlText() = 0;

protected:
    ~ITVQSubModelInfo() = default;
};

// A node of a parsed expression: kind 1 a field reference, 2 a variable, 0 anything else.
class IJXPNode : public IUnknown
{
public:
    virtual int nodeKind() = 0;

protected:
    ~IJXPNode() = default;
};

// A variable of a parsed expression: the callbacks give it an id and a type while parsing and
// its value while evaluating; the engine keeps both with the expression.
class IJXPVarNode : public IJXPNode
{
public:
    virtual IJXPData *data() = 0;
    virtual int varId() = 0;
    virtual void setVarId(int id) = 0;
    virtual int dataType() = 0;
    virtual void setDataType(int type) = 0;
    virtual void setAsString(const QString &value) = 0;
    virtual void setAsFloat(double value) = 0;
    virtual void setAsInteger(int value) = 0;
    virtual void setAsInt64(qint64 value) = 0;
    virtual void setAsUInt64(quint64 value) = 0;
    virtual void setAsGuid(const GUID &value) = 0;
    virtual bool asBoolean() = 0;
    virtual void setAsBoolean(bool value) = 0;
    virtual void setAsObject(IUnknown *object) = 0;
    virtual bool isNull() = 0;
    virtual void setIsNull(const bool &state) = 0;
    virtual bool isInvalid() = 0;
    virtual QString varName() = 0;
    virtual void setVarName(const QString &name) = 0;

protected:
    ~IJXPVarNode() = default;
};

// Callbacks the system implements: the type of a variable while parsing (0 leaves it unknown,
// and the expression is refused), its value while evaluating.
class IJXPQueryVarDataTypeEvent : public IUnknown
{
public:
    virtual void queryVarDataType(IJXPVarNode *node, int &dataType) = 0;

protected:
    ~IJXPQueryVarDataTypeEvent() = default;
};

// Told of each node of a parsed expression: the root first, then every variable node.
class IJXPVisitNodeEvent : public IUnknown
{
public:
    virtual void visitNode(IJXPNode *node, IUnknown *context) = 0;

protected:
    ~IJXPVisitNodeEvent() = default;
};

class IJXPQueryVarValueEvent : public IUnknown
{
public:
    virtual void queryVarValue(IJXPVarNode *node) = 0;

protected:
    ~IJXPQueryVarValueEvent() = default;
};

// One expression text, parsed once and evaluated on records (the caller object) as needed.
// Rewrites a name before the parser resolves it (a localised or renamed field, variable,
// function or keyword); the sink may change the token in place.
class IJXPTransTokenEvent : public IUnknown
{
public:
    virtual void transToken(QString &token) = 0;

protected:
    ~IJXPTransTokenEvent() = default;
};

// The value of a named constant, asked while parsing for a bare name that is no field; a sink
// that knows the name fills the value and sets found.
class IJXPQueryConstValueEvent : public IUnknown
{
public:
    virtual void queryConstValue(const QString &name, IJXPData *value, bool &found) = 0;

protected:
    ~IJXPQueryConstValueEvent() = default;
};

// Functions the language does not know. While parsing, queryFunction answers the result's data
// type for a name and argument count (0: no such function); while evaluating, callFunction
// computes the value from the evaluated arguments.
class IJXPQueryFunctionEvent : public IUnknown
{
public:
    virtual int queryFunction(const QString &name, int argCount) = 0;
    virtual void callFunction(const QString &name, IJXPData *const *args, int argCount,
                              IJXPData *result) = 0;

protected:
    ~IJXPQueryFunctionEvent() = default;
};

// parse asks every sink it is given (in any of its four places) for the callback interfaces
// above and IJXPQueryVarDataTypeEvent; the first that answers an interface serves it. The
// function sink is kept for the evaluations of the parsed text.
class IJXPExpression : public IUnknown
{
public:
    virtual void setIdentifierBrackets(QChar open, QChar close) = 0;
    virtual void setMacroBrackets(QChar open, QChar close) = 0;
    virtual void parse(const QString &text, IUnknown *varTypeSink, IUnknown *sink2, int option,
                       IUnknown *sink3, IUnknown *sink4) = 0;
    virtual void evaluate(IJXPData *holder, int option, IUnknown *caller) = 0;
    virtual void visitNodes(int mode, IUnknown *visitor, IUnknown *context) = 0;
    virtual IJXPNode *rootNode() = 0;
    virtual IJXPData *resultValue() = 0;
    virtual int resultDataType() = 0;
    virtual void setQueryVarValueEvent(IUnknown *sink) = 0;
    virtual int variableCount() = 0;
    virtual IJXPVarNode *variable(int index) = 0;

protected:
    ~IJXPExpression() = default;
};

class IJXPEngine : public IUnknown
{
public:
    virtual IJXPExpression *createExpression() = 0;

protected:
    ~IJXPEngine() = default;
};

// An expression parsed on a table: the field it ends in and the foreign keys on its way.
class ITVQParsedExpr : public IUnknown
{
public:
    virtual ITVQTableSchema *tableSchema() = 0;
    virtual int fieldIndex() = 0;
    virtual int fieldRefCount() = 0;
    // A field schema (ask it for the field-schema interface).
    virtual IUnknown *fieldRef(int index) = 0;
    virtual int valueType() = 0;

protected:
    ~ITVQParsedExpr() = default;
};

// An expression kept on a table or a record; its refresh sink hears of every change of the
// table's records (aggregates and foreign keys make any of them an input).
class ITVQExprEvaluator : public IUnknown
{
public:
    virtual void setRefreshValueEvent(IUnknown *sink) = 0;
    virtual IJXPData *value() = 0;

protected:
    ~ITVQExprEvaluator() = default;
};

// The library's entry point: the engine root, one reference for the caller; negative on failure.
typedef HRESULT (*GetTVQEngineFunction)(ITVQEngine **engine);
