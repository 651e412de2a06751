// The record databases generated into the program folder: each loads through the engine, gives
// back its JSON unchanged, and holds what the program relies on, as the expected-*.json files
// beside the JSON state it (tables, fields with their types, keys and foreign keys, seeds).
#include "ModelJson.h"

#include "TVQDatabase.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQExtPropDef.h"
#include "TVQExtPropDefs.h"
#include "TVQField.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQForeignKeyFieldSchema.h"
#include "TVQLookupItems.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQTables.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace tvq;

// Each name becomes one parameter of the GeneratedDatabase suite, so a contract added here runs
// through all its tests. The names are relative to the source folder, where SetUp reads them.
const char *const contractFiles[] = {"expected-SysInfo.json", "expected-DLXProjectTemplate.json",
                                     "expected-IFCCode2Name.json", "expected-Projects.json",
                                     "expected-DLXEDOTemplate.json"};

// Converts for the assertions: gtest prints a std::string as readable text when a comparison
// fails, which it does not do for a QString.
std::string text(const QString &value)
{
    return value.toStdString();
}

// The macro must expand to a string literal, since it is joined to the slash at compile time.
// Contracts and source JSON are read from here, the generated databases through programPath.
QString sourcePath(const QString &name)
{
    return QStringLiteral(DATABASES_SOURCE_DIR "/") + name;
}

QString programPath(const QString &name)
{
    return QStringLiteral(LOFTWISE_PROGRAM_DIR "/") + name;
}

// An unreadable file, malformed JSON and a top level that is not an object all come back as an
// empty object. Callers therefore check isEmpty before using the result, or the loops over it
// would pass without testing anything.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

TVQModel loadDatabase(const QString &path)
{
    // The library's location has to be set before getEngine is called on the next line. Each load
    // sets it again to the same path, so tests can run alone or in any order.
    tvq::setDefaultEngineFileName(programPath(tvq::CTVQEngineUtils::libraryFileName()));
    const TVQModel model = tvq::getEngine().createModel(false);
    TVQPersist::of(model.intf()).loadFromFile(path, false, false);
    return model;
}

// The value of an extended property, empty when it is absent.
QString extProp(const TVQExtPropDefs &defs, const QString &code)
{
    const TVQExtPropDef def = defs.findByCode(code);
    // An absent property and one with an empty value look the same to callers.
    return def.isEmpty() ? QString() : def.value();
}

// Names come in the database's own table order, so a caller comparing them with a sorted list must
// sort them first.
QStringList tableNames(const TVQDatabase &db)
{
    QStringList names;
    for (int i = 0; i < db.tables().count(); ++i)
        names.append(db.tables().tableAt(i).name());
    return names;
}

// A contract field: "<type>[ key| -> <master table>| enum]".
struct FieldContract
{
    QString type;
    // Stays at this value when the contract gives a type and nothing after it.
    int kind = fkNormalData;
    QString master;
};

// Splits on spaces: "u64 -> ElementType" gives type u64, kind fkForeignKey and master ElementType,
// while plain "text" gives type text and leaves the default kind. QStringList::value returns an
// empty string past the end, so short entries need no length check. An unknown second word also
// leaves the default kind.
FieldContract parseField(const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    FieldContract contract;
    contract.type = words.value(0);
    if (words.value(1) == QLatin1String("key"))
        contract.kind = fkPrimaryKey;
    else if (words.value(1) == QLatin1String("enum"))
        contract.kind = fkEnum;
    else if (words.value(1) == QLatin1String("->")) {
        contract.kind = fkForeignKey;
        contract.master = words.value(2);
    }
    return contract;
}

// A type word missing from the table yields an empty list and so fits nothing, which makes a
// misspelt contract type fail. "text" accepts either of two engine types; the other words accept
// exactly one.
bool dataTypeFits(const QString &type, int dataType)
{
    static const QHash<QString, QList<int>> fits{
        {QStringLiteral("u64"), {dtUInt64}},          {QStringLiteral("int"), {dtLongInt}},
        {QStringLiteral("bool"), {dtBoolean}},        {QStringLiteral("double"), {dtDouble}},
        {QStringLiteral("text"), {dtString, dtText}}, {QStringLiteral("date"), {dtDateTime}}};
    return fits.value(type).contains(dataType);
}

// The JSON type of the expected value decides how the field is read. An empty or null field
// matches nothing, not even an expected empty string.
bool valueMatches(const TVQField &field, const QJsonValue &expected)
{
    if (field.isEmpty() || field.isNull())
        return false;
    if (expected.isBool())
        return field.asBoolean() == expected.toBool();
    // JSON numbers arrive as doubles, integers included, hence the small tolerance. Whole numbers
    // above 2^53 can lose their last digits here, so neighbouring large ids may compare equal.
    if (expected.isDouble())
        return std::abs(field.asFloat() - expected.toDouble()) < 1e-9;
    return field.asString() == expected.toString();
}

// Compares only the fields named in the expected object; other fields of the record are ignored,
// and an empty object matches any record.
bool recordMatches(const TVQRecord &record, const QJsonObject &expected)
{
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (!valueMatches(record.findField(it.key()), it.value()))
            return false;
    }
    return true;
}

// Loads one contract and its generated database afresh for each test, so no test sees changes made
// by another.
class GeneratedDatabase : public ::testing::TestWithParam<const char *>
{
protected:
    // The contract is read first because it names the generated file. A failed ASSERT here makes
    // gtest skip the test body, so the bodies can rely on a filled contract and a database that
    // was found.
    void SetUp() override
    {
        m_contract = readJson(sourcePath(QString::fromLatin1(GetParam())));
        ASSERT_FALSE(m_contract.isEmpty()) << GetParam();
        const QString generated = m_contract[QLatin1String("generated")].toString();
        ASSERT_TRUE(QFile::exists(programPath(generated))) << qPrintable(generated);
        m_model = loadDatabase(programPath(generated));
        m_db = m_model.databaseByName(QStringLiteral("DB"));
        ASSERT_FALSE(m_db.isEmpty());
    }

    QJsonObject m_contract;
    // Declared before m_db so that it is destroyed after it, as m_db is obtained from this model.
    TVQModel m_model;
    TVQDatabase m_db;
};

TEST_P(GeneratedDatabase, LoadsThroughTheEngineAndGivesBackItsJson)
{
    const QJsonObject source = readJson(sourcePath(m_contract[QLatin1String("source")].toString()));
    ASSERT_FALSE(source.isEmpty());
    // QJsonObject equality ignores the order of keys but not the order of array elements, so a
    // reordered array counts as a difference.
    EXPECT_TRUE(modeljson::toJson(m_model) == source)
        << "the database differs from " << text(m_contract[QLatin1String("source")].toString());
}

TEST_P(GeneratedDatabase, HasExactlyTheTablesAndFieldsOfItsContract)
{
    const QJsonObject tables = m_contract[QLatin1String("tables")].toObject();
    QStringList names = tableNames(m_db);
    // QJsonObject::keys is sorted, so the engine's names are sorted too. Joining both lists makes
    // one failure message show all the missing and extra tables.
    names.sort();
    EXPECT_EQ(text(names.join(QLatin1String(", "))),
              text(QStringList(tables.keys()).join(QLatin1String(", "))));
    for (auto t = tables.begin(); t != tables.end(); ++t) {
        const TVQTable table = m_db.findTable(t.key());
        ASSERT_FALSE(table.isEmpty()) << qPrintable(t.key());
        const TVQFieldSchemas schemas = table.tableSchema().fieldSchemas();
        const QJsonObject fields = t.value().toObject();
        // The equal count rules out extra fields, and the lookups below rule out missing ones;
        // both are needed for an exact match.
        EXPECT_EQ(schemas.count(), fields.size()) << qPrintable(t.key());
        for (auto f = fields.begin(); f != fields.end(); ++f) {
            const QString where = t.key() + QLatin1Char('.') + f.key();
            const TVQFieldSchema schema = schemas.itemByName(f.key());
            ASSERT_FALSE(schema.isEmpty()) << qPrintable(where);
            // Compares the name the schema itself holds, so letter case must agree with the
            // contract whatever the lookup accepts.
            EXPECT_EQ(text(schema.fieldName()), text(f.key())) << "spelling";
            const FieldContract contract = parseField(f.value().toString());
            EXPECT_TRUE(dataTypeFits(contract.type, schema.dataType())) << qPrintable(where);
            EXPECT_EQ(schema.fieldKind(), contract.kind) << qPrintable(where);
            if (contract.kind == fkForeignKey) {
                EXPECT_EQ(text(TVQForeignKeyFieldSchema::from(schema).masterTableName()),
                          text(contract.master))
                    << qPrintable(where);
            }
            if (contract.kind == fkEnum) {
                EXPECT_GT(schema.lookupItems().count(), 0) << qPrintable(where);
            }
            // The 64-bit id step turns every field marked so into an unsigned 64-bit one.
            if (contract.type == QLatin1String("u64")) {
                // The marker reads Int64 although the field's type, checked above, is dtUInt64.
                // The project start test at the end of the file selects fields by this same text.
                EXPECT_EQ(text(extProp(schema.extPropDefs(), QStringLiteral("DataType"))), "Int64")
                    << qPrintable(where);
            }
        }
    }
}

TEST_P(GeneratedDatabase, HoldsTheSeedRecordsAndModelPropertiesOfItsContract)
{
    const QJsonObject seeds = m_contract[QLatin1String("seeds")].toObject();
    for (auto s = seeds.begin(); s != seeds.end(); ++s) {
        const TVQTable table = m_db.findTable(s.key());
        ASSERT_FALSE(table.isEmpty()) << qPrintable(s.key());
        const QJsonObject seed = s.value().toObject();
        // The count is optional. Without it, records beyond the listed ones are allowed.
        if (seed.contains(QLatin1String("count"))) {
            EXPECT_EQ(table.recordCount(), seed[QLatin1String("count")].toInt())
                << qPrintable(s.key());
        }
        // Each expected record may match at any position, so seed order does not matter. The inner
        // loop stops at the first match.
        for (const QJsonValue &expected : seed[QLatin1String("records")].toArray()) {
            bool found = false;
            for (int i = 0; i < table.recordCount() && !found; ++i)
                found = recordMatches(table.record(i), expected.toObject());
            EXPECT_TRUE(found)
                << qPrintable(s.key()) << " lacks "
                << QJsonDocument(expected.toObject()).toJson(QJsonDocument::Compact).constData();
        }
    }
    const QJsonObject properties = m_contract[QLatin1String("modelProperties")].toObject();
    for (auto p = properties.begin(); p != properties.end(); ++p)
        EXPECT_EQ(text(extProp(m_model.extPropDefs(), p.key())), text(p.value().toString()));
}

// Walks all tables of the loaded database rather than those the contract lists. A null foreign key
// is accepted as having no master; a key with a value must lead to a record.
TEST_P(GeneratedDatabase, EverySeedForeignKeyFindsItsMaster)
{
    for (int t = 0; t < m_db.tables().count(); ++t) {
        const TVQTable table = m_db.tables().tableAt(t);
        for (int i = 0; i < table.recordCount(); ++i) {
            const TVQRecord record = table.record(i);
            for (int f = 0; f < record.fieldCount(); ++f) {
                const TVQField field = record.field(f);
                if (field.fieldKind() == fkForeignKey && !field.isNull()) {
                    EXPECT_FALSE(field.masterRecord().isEmpty())
                        << qPrintable(table.name()) << "[" << i << "]."
                        << qPrintable(field.fieldName());
                }
            }
        }
    }
}

// Five contracts and four parameterised tests give 20 test runs, numbered /0 to /4 in the order of
// contractFiles.
INSTANTIATE_TEST_SUITE_P(Program, GeneratedDatabase, ::testing::ValuesIn(contractFiles));

// The project upgrade reads the template's revision from the file's XML, not from the model.
TEST(ProjectTemplate, RevisionIsReadableFromTheFileXml)
{
    QFile file(programPath(QStringLiteral("Projects/Template/DLXProjectTemplate.TVQ")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString code, revision;
    // Stops at the data section, so the property must stand before it. atEnd also becomes true on
    // malformed XML, which ends the loop and leaves the revision empty or as last read.
    while (!xml.atEnd() && xml.qualifiedName() != QLatin1String("c:Data")) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Remembers the latest code so that the value following it can be recognised; this relies
        // on a:Code coming before a:Value in the file. Qualified names are compared, so the
        // prefixes must match literally.
        if (xml.qualifiedName() == QLatin1String("a:Code"))
            code = xml.readElementText();
        else if (xml.qualifiedName() == QLatin1String("a:Value") &&
                 code == QLatin1String("Revision"))
            revision = xml.readElementText();
    }
    EXPECT_EQ(text(revision), "1");
}

// A new project starts as the data proxy and the 64-bit id step make it from the template: every
// field marked Int64 is set to unsigned 64-bit in design mode, then record 0 of ProjectInfo is
// filled in operating mode.
TEST(ProjectTemplate, StartsANewProjectTheWayTheProgramDoes)
{
    const TVQModel model =
        loadDatabase(programPath(QStringLiteral("Projects/Template/DLXProjectTemplate.TVQ")));
    model.setMode(mmDesign);
    const TVQDatabase db = model.databaseByName(QStringLiteral("DB"));
    // Counted so that the test fails if no field carries the marker, instead of passing with
    // nothing converted.
    int marked = 0;
    for (int t = 0; t < db.tables().count(); ++t) {
        const TVQFieldSchemas schemas = db.tables().tableAt(t).tableSchema().fieldSchemas();
        for (int f = 0; f < schemas.count(); ++f) {
            const TVQFieldSchema schema = schemas.item(f);
            if (extProp(schema.extPropDefs(), QStringLiteral("DataType")) ==
                QLatin1String("Int64")) {
                schema.setDataType(dtUInt64);
                ++marked;
            }
        }
    }
    EXPECT_GT(marked, 0);
    model.setMode(mmOperating);
    const TVQRecord info =
        model.findTable(QStringLiteral("ProjectInfo"), QStringLiteral("DB")).record(0);
    ASSERT_FALSE(info.isEmpty());
    // This is 2^64 - 59, above the signed 64-bit maximum and not exactly representable as a
    // double. Reading it back unchanged shows that the id passes through neither on the way.
    info.setAsUInt64(QStringLiteral("ProjectID"), 18446744073709551557ull);
    info.setAsString(QStringLiteral("Name"), QStringLiteral("Tower"));
    info.setValue(QStringLiteral("CreateDate"), QVariant(46000));
    EXPECT_EQ(info.asUInt64(QStringLiteral("ProjectID")), 18446744073709551557ull);
    EXPECT_EQ(info.asInteger(QStringLiteral("CreateDate")), 46000);
    // Checks that a seed record can still be located and read after the type change and both mode
    // switches. Code 1074 belongs to trade 1, in line with the thousands rule tested below.
    const TVQRecord axis = model.findTable(QStringLiteral("ElementType"), QStringLiteral("DB"))
                               .locate(QStringLiteral("ElementTypeID"), 1074);
    ASSERT_FALSE(axis.isEmpty());
    EXPECT_EQ(axis.asUInt64(QStringLiteral("SpecialtyID")), 1u);
}

// Element types form a tree under their trade: codes are unique, categories belong to the same
// trade, and a code's thousands give its trade (axis records and rebar details rely on it).
TEST(ProjectTemplate, ElementTypeCatalogueIsConsistent)
{
    const TVQModel model =
        loadDatabase(programPath(QStringLiteral("Projects/Template/DLXProjectTemplate.TVQ")));
    const TVQTable types = model.findTable(QStringLiteral("ElementType"), QStringLiteral("DB"));
    ASSERT_FALSE(types.isEmpty());
    QSet<int> codes;
    for (int i = 0; i < types.recordCount(); ++i) {
        const TVQRecord type = types.record(i);
        // Only records with NodeType 2 are checked as element types; the categories they point to
        // through PID must have NodeType 1.
        if (type.asInteger(QStringLiteral("NodeType")) != 2)
            continue;
        const int code = type.asInteger(QStringLiteral("ElementTypeID"));
        const quint64 trade = type.asUInt64(QStringLiteral("SpecialtyID"));
        EXPECT_FALSE(codes.contains(code)) << code;
        codes.insert(code);
        // Integer division gives the trade, as 1074 / 1000 = 1. Codes below 1000 would give 0, so
        // they are exempt from this rule but still checked for uniqueness and category.
        if (code >= 1000) {
            EXPECT_EQ(quint64(code / 1000), trade) << code;
        }
        const TVQRecord category = type.masterRecord(QStringLiteral("PID"));
        // A type without a category record is accepted; the tree rules apply only where a parent
        // is found.
        if (!category.isEmpty()) {
            EXPECT_EQ(category.asInteger(QStringLiteral("NodeType")), 1) << code;
            EXPECT_EQ(category.asUInt64(QStringLiteral("SpecialtyID")), trade) << code;
        }
    }
    // Counts distinct codes of NodeType 2, so adding or removing an element type in the template
    // means changing this number as well.
    EXPECT_EQ(codes.size(), 301);
}

} // namespace
