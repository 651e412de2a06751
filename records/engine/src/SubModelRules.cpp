/*
 * Turns a definition's rule texts into event sinks that refuse changes to a sub-model table by
 * throwing. attachSubModelRules parses the texts once into one shared TableRules and registers
 * sinks for the kinds of change that have rules. When an event fires, its sink evaluates the
 * parsed constraints on the record concerned. Names in a constraint are looked up among the
 * definition's parameters first, then among the table's fields or, for a field constraint, the
 * properties of a field schema.
 */
#include "SubModelRules.h"

#include "EventLists.h"
#include "FieldSchema.h"
#include "FieldValue.h"
#include "Record.h"
#include "TVQException.h"
#include "Table.h"
#include "TableSchema.h"
#include "XKQTr.h"

#include <functional>
#include <memory>
#include <vector>

namespace tvqe {

namespace {

// Variables at and above this index are parameters, below it whatever the text's owner names.
constexpr int ParameterBase = 1 << 20;

// "&year" finds a parameter with the code "Year"; of two parameters with the same code the first
// one wins. A name without the '&' gives -1, just as an unknown code does.
int parameterIndex(const QVector<SubModelParameter> &parameters, const QString &name)
{
    if (!name.startsWith(QLatin1Char('&')))
        return -1;
    const QStringRef code = name.midRef(1);
    for (int i = 0; i < parameters.size(); ++i) {
        if (code.compare(parameters[i].code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A record as a change would leave it: the field at the index holding another value.
struct Proposal
{
    Record *record = nullptr;
    int field = -1;
    QVariant stored;
};

// A text parsed once with the parameters and some names of its own: declare answers the index
// of such a name (below ParameterBase) or -1, value its value.
class ParsedText
{
public:
    ParsedText(Table *table, const QString &text, const QVector<SubModelParameter> &parameters,
               std::function<int(const QString &)> declare,
               std::function<QVariant(int, Record *)> value, std::function<int(int)> type)
        : m_parameters(parameters)
    {
        if (text.isEmpty())
            return;
        FilterMatcher::Variables variables;
        // Both kinds of name share one index space: parameter 2 is declared as 1048578, which the
        // lookups below turn back into 2, while the owner's own indexes pass unchanged.
        variables.declare = [this, declare](const QString &name) {
            const int parameter = parameterIndex(m_parameters, name);
            return parameter >= 0 ? ParameterBase + parameter : declare(name);
        };
        variables.value = [this, value](int index, Record *record) {
            return index >= ParameterBase ? m_parameters[index - ParameterBase].value
                                          : value(index, record);
        };
        variables.variableType = [this, type](int index) {
            return index >= ParameterBase ? m_parameters[index - ParameterBase].dataType
                                          : type(index);
        };
        m_matcher = std::make_unique<FilterMatcher>(table, text, variables);
    }
    // The matcher's functions hold a pointer to this object, so a copy would go on reading the
    // parameters of the object it was made from.
    ParsedText(const ParsedText &) = delete;
    ParsedText &operator=(const ParsedText &) = delete;

    // An empty text holds.
    bool holds(Record *record) const { return !m_matcher || m_matcher->matches(record); }

private:
    QVector<SubModelParameter> m_parameters;
    std::unique_ptr<FilterMatcher> m_matcher;
};

// A rule's constraint over the records of a table; a field a proposal is about to write reads
// as its new value.
class RecordConstraint
{
public:
    RecordConstraint(Table &table, const QString &text,
                     const QVector<SubModelParameter> &parameters)
        : m_text(
              &table, text, parameters,
              [schema = table.schema()](const QString &name) { return schema->indexOfField(name); },
              [this](int index, Record *record) {
                  // Only the written field of the written record is replaced. With 5 proposed for
                  // Qty, the text Qty < Max compares 5 with the Max the record holds now.
                  if (m_proposal && record == m_proposal->record && index == m_proposal->field)
                      return m_proposal->stored;
                  return record ? record->valueAt(index).data : QVariant();
              },
              [schema = table.schema()](int index) {
                  return FilterMatcher::fieldValueType(schema->fieldAt(index)->dataType());
              })
    {}

    bool holds(Record *record, const Proposal *proposal = nullptr) const
    {
        // The value lookup was fixed when the text was parsed, so the proposal reaches it through
        // this member. It is cleared on a return and on a throw alike, because it points to an
        // object of the caller that would otherwise dangle here.
        m_proposal = proposal;
        try {
            const bool result = m_text.holds(record);
            m_proposal = nullptr;
            return result;
        } catch (...) {
            m_proposal = nullptr;
            throw;
        }
    }

private:
    mutable const Proposal *m_proposal = nullptr;
    ParsedText m_text;
};

// A read-only rule's choice of fields, over a field's FieldName, DataType and FieldKind.
class FieldConstraint
{
public:
    FieldConstraint(const QString &text, const QVector<SubModelParameter> &parameters)
        : m_text(
              nullptr, text, parameters,
              [](const QString &name) { return int(properties().indexOf(name.toLower())); },
              [this](int index, Record *) -> QVariant {
                  // The indexes follow the order of properties(), so a new property needs an entry
                  // there, a case here and its type in the lookup below.
                  if (index == 0)
                      return m_field->fieldName();
                  return index == 1 ? m_field->dataType() : m_field->fieldKind();
              },
              [](int index) { return index == 0 ? 12 : 10; })
    {}

    bool holds(FieldSchema *field) const
    {
        // The matcher passes records, not fields, so the field reaches the value lookup through
        // this member, which must be set before each evaluation.
        m_field = field;
        return m_text.holds(nullptr);
    }

private:
    static const QStringList &properties()
    {
        static const QStringList names = {QStringLiteral("fieldname"), QStringLiteral("datatype"),
                                          QStringLiteral("fieldkind")};
        return names;
    }

    mutable FieldSchema *m_field = nullptr;
    ParsedText m_text;
};

// The constraints sit behind pointers because their lookups capture the constraint's own address,
// which must not change when a rule moves within a growing vector. The fields member stays null
// except for read-only rules.
struct Rule
{
    QString name;
    QString message;
    std::unique_ptr<RecordConstraint> records;
    std::unique_ptr<FieldConstraint> fields;
};

// The rules of one table by the change they guard, shared by its sinks.
struct TableRules
{
    QString table;
    std::vector<Rule> insert, remove, move, modify, readonly;
};

[[noreturn]] void refuseChange(const TableRules &rules, const Rule &rule)
{
    throw TVQException(
        rule.message.isEmpty()
            ? TVQ::tr("The rule %1 of table %2 refuses the change").arg(rule.name, rules.table)
            : rule.message);
}

// Rules are tried in definition order and all must hold. The first that fails throws, so its
// message is the one reported; an empty list lets the change pass.
void checkRules(const TableRules &rules, const std::vector<Rule> &kind, Record *record,
                const Proposal *proposal = nullptr)
{
    for (const Rule &rule : kind) {
        if (!rule.records->holds(record, proposal))
            refuseChange(rules, rule);
    }
}

// The shared rules live as long as the last sink that holds them, but the plain table pointer does
// not keep the table alive.
template<class Interface, const IID &(*Iid)()>
class RuleSink : public EngineObject<Interface, Iid>
{
public:
    RuleSink(std::shared_ptr<const TableRules> rules, Table *table)
        : m_rules(std::move(rules))
        , m_table(table)
    {}

protected:
    std::shared_ptr<const TableRules> m_rules;
    Table *m_table;
};

// Refusal is by exception alone; the event's bool argument is left untouched, as in the other
// sinks.
class InsertSink final
    : public RuleSink<ITVQBeforeInsertRecordEvent, iidITVQBeforeInsertRecordEvent>
{
public:
    using RuleSink::RuleSink;
    void beforeInsertRecord(int, ITVQRecord *record, bool *) override
    {
        checkRules(*m_rules, m_rules->insert, static_cast<Record *>(record));
    }
};

// The constraint says when a delete is allowed: with Closed = 1, a record whose Closed is 0 cannot
// be deleted.
class DeleteSink final
    : public RuleSink<ITVQBeforeDeleteRecordEvent, iidITVQBeforeDeleteRecordEvent>
{
public:
    using RuleSink::RuleSink;
    void beforeDeleteRecord(ITVQRecord *record, bool *) override
    {
        checkRules(*m_rules, m_rules->remove, static_cast<Record *>(record));
    }
};

class MoveSink final : public RuleSink<ITVQBeforeMoveRecordEvent, iidITVQBeforeMoveRecordEvent>
{
public:
    using RuleSink::RuleSink;
    void beforeMoveRecord(ITVQTable *, int from, int, bool *) override
    {
        // The event gives a position instead of a record, so this lookup relies on the record
        // still standing at its old place. The destination plays no part in the check.
        checkRules(*m_rules, m_rules->move, m_table->records().at(from).get());
    }
};

// Read-only rules come first and read the record as it is now; modify rules then see the proposed
// value. With a read-only constraint Status = 2, a write that changes Status from 1 to 2 therefore
// gets past that rule, and later writes to the fields it picks are refused.
class UpdateSink final : public RuleSink<ITVQBeforeUpdateFieldEvent, iidITVQBeforeUpdateFieldEvent>
{
public:
    using RuleSink::RuleSink;
    void beforeUpdateField(ITVQField *field, const QVariant *newValue, bool, bool *) override
    {
        const int index = field->fieldIndex();
        const Ref<ITVQRecord> held = tvq::adopt(field->record());
        auto *record = static_cast<Record *>(held.get());
        FieldSchema *schema = m_table->schema()->fieldAt(index);
        for (const Rule &rule : m_rules->readonly) {
            // Here a constraint that holds refuses the change, the reverse of the other kinds. As
            // empty texts hold, a rule with both texts empty makes the whole table read-only.
            if (rule.records->holds(record) && rule.fields->holds(schema)) {
                throw TVQException(rule.message.isEmpty()
                                       ? TVQ::tr("Field %1 is read-only by the rule %2")
                                             .arg(schema->fieldName(), rule.name)
                                       : rule.message);
            }
        }
        if (m_rules->modify.empty())
            return;
        // The new value is converted for the field's data type before the constraint reads it in
        // place of the stored one. An invalid value stands for null and skips the conversion.
        const Proposal proposal{
            record, index,
            newValue->isValid()
                ? values::toStorage(schema->dataType(), *newValue, schema->fieldName())
                : QVariant()};
        checkRules(*m_rules, m_rules->modify, record, &proposal);
    }
};

// A text that does not parse throws out of the loop, and the rules built so far are freed with the
// vector.
std::vector<Rule> parsedRules(Table &table, const QVector<SubModelRule> &defs,
                              const QVector<SubModelParameter> &parameters, bool readonly)
{
    std::vector<Rule> rules;
    for (const SubModelRule &def : defs) {
        Rule rule{def.name, def.message,
                  std::make_unique<RecordConstraint>(table, def.constraint, parameters), nullptr};
        if (readonly)
            rule.fields = std::make_unique<FieldConstraint>(def.fieldConstraint, parameters);
        rules.push_back(std::move(rule));
    }
    return rules;
}

} // namespace

FilterMatcher::Variables parameterVariables(const QVector<SubModelParameter> &parameters)
{
    FilterMatcher::Variables variables;
    // Without parameters, texts are parsed exactly as without a definition.
    if (parameters.isEmpty())
        return variables;
    // Each function captures its own copy of the list, so the variables outlive the argument. No
    // other names share the index space here, so the indexes are plain list positions.
    variables.declare = [parameters](const QString &name) {
        return parameterIndex(parameters, name);
    };
    variables.value = [parameters](int index, Record *) { return parameters[index].value; };
    variables.variableType = [parameters](int index) { return parameters[index].dataType; };
    return variables;
}

void attachSubModelRules(Table &table, const SubModelTable &def,
                         const QVector<SubModelParameter> &parameters)
{
    // All five lists are parsed before the first sink is added, so a constraint that does not
    // parse leaves the table's event lists as they were.
    auto rules = std::make_shared<TableRules>();
    rules->table = table.name();
    rules->insert = parsedRules(table, def.insertRules, parameters, false);
    rules->remove = parsedRules(table, def.deleteRules, parameters, false);
    rules->move = parsedRules(table, def.moveRules, parameters, false);
    rules->modify = parsedRules(table, def.modifyRules, parameters, false);
    rules->readonly = parsedRules(table, def.readonlyRules, parameters, true);
    RecordEventLists &records = table.schema()->recordLists();
    if (!rules->insert.empty())
        records.list(RecordEventLists::BeforeInsert).add(new InsertSink(rules, &table), {}, false);
    if (!rules->remove.empty())
        records.list(RecordEventLists::BeforeDelete).add(new DeleteSink(rules, &table), {}, false);
    if (!rules->move.empty())
        records.list(RecordEventLists::BeforeMove).add(new MoveSink(rules, &table), {}, false);
    // One sink serves both kinds, since a field write has to pass the read-only rules before the
    // modify rules.
    if (!rules->modify.empty() || !rules->readonly.empty())
        table.schema()->fieldLists().before().add(new UpdateSink(rules, &table), {}, false);
}

} // namespace tvqe
