// The definition of one field of a table: shared by that field of every record.
#pragma once

#include "EngineObject.h"

namespace tvqe {

class ExtPropDefs;
class FieldEventLists;
class LookupItems;
class TableSchema;

// A field definition that may outlive its place in a table: the owner can detach it while others
// still hold references.
class FieldSchema : public EngineObject<ITVQFieldSchema, iidITVQFieldSchema>
{
public:
    // Throws for a kind outside the valid range. A nested-table kind also creates the nested
    // schema right away.
    FieldSchema(TableSchema *owner, int kind);
    ~FieldSchema() override;

    bool isLookupField() override;
    void assign(ITVQFieldSchema *other) override;
    ITVQTableSchema *tableSchema() override;
    int fieldIndex() override;
    QString fieldName() override { return m_name; }
    void setFieldName(const QString &name) override;
    QString aliasName() override { return m_alias; }
    void setAliasName(const QString &name) override;
    QString displayName() override { return m_displayName; }
    void setDisplayName(const QString &name) override;
    ITVQExtPropDefs *extPropDefs() override;
    int fieldKind() override { return m_kind; }
    int dataType() override { return m_dataType; }
    void setDataType(const int &dataType) override;
    // Derived from the data type on each call, so it can't disagree with it.
    int valueType() override;
    bool usesTextAccessor() override { return m_usesTextAccessor; }
    void setUsesTextAccessor(bool value) override;
    std::uint16_t strLength() override { return m_strLength; }
    void setStrLength(const std::uint16_t &length) override;
    std::uint8_t precision() override { return m_precision; }
    void setPrecision(const std::uint8_t &digits) override;
    bool isReadonly() override { return m_readonly; }
    void setReadonly(bool value) override;
    bool lookupListOnly() override { return m_lookupListOnly; }
    void setLookupListOnly(bool value) override;
    bool isLoggedField() override { return m_logged; }
    void setIsLoggedField(bool value) override;
    QString lookupText(int which) override;
    void setLookupText(int which, const QString &text) override;
    int lookupKind() override { return m_lookupKind; }
    void setLookupKind(const int &kind) override;
    ITVQLookupItems *lookupItems() override;
    QString expression() override { return m_expression; }
    void setExpression(const QString &expression) override;
    QString masterTableName() override { return m_masterTableName; }
    void setMasterTableName(const QString &name) override;
    bool isAggregate() override { return m_aggregate; }
    void setIsAggregate(bool value) override;
    ITVQTableSchema *masterTableSchema() override;
    ITVQTableSchema *nestedTableSchema() override;
    ITVQFieldEventLists *fieldEvents() override;
    // Direct access for the engine to the object that fieldEvents hands out through its interface.
    FieldEventLists &fieldLists() { return *m_fieldEvents; }

    TableSchema *owner() const { return m_owner; }
    // Afterwards fieldIndex gives -1, masterTableSchema gives null and setters no longer ask for
    // permission.
    void detach() { m_owner = nullptr; }
    // Changes the kind without the design-mode check (the owner has made it).
    void setKind(int kind);
    // Null until the field has been of the nested-table kind at least once; check before use.
    TableSchema *nestedSchema() const { return m_nested.get(); }
    // The reference stays valid as long as the field lives, since the list is created in the
    // constructor and never replaced.
    ExtPropDefs &extProps() { return *m_extProps; }
    LookupItems &items() { return *m_lookupItems; }

    static constexpr int lookupTextCount = 5;

protected:
    void *queryInterface(const IID &iid) override;

private:
    // Asks the owner, if there is one, before a structural change.
    void checkChangeable();

    // A plain pointer that holds no reference, so the owner must call detach before it goes away.
    TableSchema *m_owner;
    // Has no initial value here; the constructor sets it through setKind, which also does the work
    // tied to the kind.
    int m_kind;
    QString m_name;
    QString m_alias;
    QString m_displayName;
    int m_dataType = 0;
    std::uint16_t m_strLength = 0;
    std::uint8_t m_precision = 0;
    bool m_usesTextAccessor = false;
    bool m_readonly = false;
    bool m_lookupListOnly = false;
    // The only flag that starts as true: a new field is logged unless this is switched off.
    bool m_logged = true;
    bool m_aggregate = false;
    int m_lookupKind = 0;
    // A fixed array, so assign copies it element by element and the index must be checked on
    // access.
    QString m_lookupTexts[lookupTextCount];
    QString m_expression;
    QString m_masterTableName;
    // This list, the lookup items and the event lists exist from construction on, which is why the
    // accessors dereference them without a test.
    Ref<ExtPropDefs> m_extProps;
    Ref<LookupItems> m_lookupItems;
    // Created on the first change to the nested-table kind and kept when the kind changes again.
    Ref<TableSchema> m_nested;
    Ref<FieldEventLists> m_fieldEvents;
};

// The data type's value category (the vt* codes).
int valueTypeOfDataType(int dataType);

} // namespace tvqe
