// Clipboard rules: the document, its XML form, binding to a model and the transfer rule built
// from it.
#include "TransferModels.h"

#include "CTVQSubModelInfo.h"
#include "TVQClipbrdFieldName.h"
#include "TVQClipbrdRule.h"
#include "TVQDataTransfer.h"
#include "TVQEnums.h"
#include "TVQException.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace transfermodels;

namespace {

// The root declares the prefixes a, c and o that the bodies use. It adds no version, so a document
// counts as version-less unless its body brings an a:Version element.
QString ruleXml(const QString &body)
{
    return QStringLiteral("<ClipbrdRule xmlns:a=\"attribute\" xmlns:c=\"collection\" "
                          "xmlns:o=\"object\">") +
           body + QStringLiteral("</ClipbrdRule>");
}

// Turns a raised TVQException into its message, so a test can compare it in one line. An empty
// result stands for success, which is why tests that expect some failure only check that the text
// is not empty. Exceptions of unrelated types pass through and fail the test.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const TVQException &e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(ClipbrdRule, ANewRuleWritesOnlyWhatDiffersFromTheDefaults)
{
    TVQClipbrdRule rule;
    // A new rule already holds one table with the single field "*". The whole text is compared, so
    // a default value that starts to be written, or a change of indentation or line ends, fails
    // here.
    EXPECT_EQ(rule.xmlText().toStdString(),
              std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<ClipbrdRule xmlns:a=\"attribute\" xmlns:c=\"collection\" "
                          "xmlns:o=\"object\">\n"
                          " <a:Version>2.0.1</a:Version>\n"
                          " <c:ClipbrdTables>\n"
                          "  <o:ClipbrdTable>\n"
                          "   <c:Fields>\n"
                          "    <o:Field>\n"
                          "     <a:FieldName>*</a:FieldName>\n"
                          "    </o:Field>\n"
                          "   </c:Fields>\n"
                          "  </o:ClipbrdTable>\n"
                          " </c:ClipbrdTables>\n"
                          "</ClipbrdRule>\n"));
    TVQClipbrdField *field = rule.mainTable()->fields()->item(0);
    // Import is on by default, so only switching it off makes the element appear in the text.
    field->setIsImportField(false);
    const QString text = rule.xmlText();
    EXPECT_TRUE(text.contains(QStringLiteral("<a:IsImportField>False</a:IsImportField>")));
    EXPECT_FALSE(text.contains(QStringLiteral("IsOverrideField")));
}

TEST(ClipbrdRule, EveryPropertySurvivesARoundTrip)
{
    TVQClipbrdRule rule;
    rule.setClipbrdName(QStringLiteral("复制规则"));
    TVQClipbrdTable *table = rule.mainTable();
    // The blanks around both names are there to be lost: the copy must hold "DB" and "账单", while
    // the blanks inside the filter stay.
    table->setDatabaseName(QStringLiteral(" DB "));
    table->setTableName(QStringLiteral("  账单 "));
    table->setFilter(QStringLiteral("名称 = '甲'"));
    // The empty name in the middle must keep its place, so "A,,B" comes back as three names and
    // not as two.
    table->setFilterMasterFieldNamesText(QStringLiteral("A,,B"));
    table->setTransferMode(2);
    table->setIgnoreDetailRecordWhenOverride(true);
    // The new field goes behind the "*" that each new table starts with, so the copy is searched
    // by name rather than by position.
    TVQClipbrdField *field = table->fields()->add(-1);
    field->setFieldName(QStringLiteral("编码"));
    field->setIsMatchKey(true);
    field->setIsOverrideField(false);

    QByteArray bytes;
    QBuffer device(&bytes);
    rule.saveToDevice(&device);
    // A device that was closed is opened and closed again by the save, so the test has to open it
    // itself before reading. A device that is already open stays open, as a later test shows.
    EXPECT_FALSE(device.isOpen());
    device.open(QIODevice::ReadOnly);
    TVQClipbrdRule copy;
    copy.loadFromDevice(&device);
    EXPECT_EQ(copy.clipbrdName(), QStringLiteral("复制规则"));
    EXPECT_EQ(copy.mainTableName(), QStringLiteral("账单"));
    EXPECT_EQ(copy.mainDatabaseName(), QStringLiteral("DB"));
    EXPECT_EQ(copy.mainTable()->filter(), QStringLiteral("名称 = '甲'"));
    EXPECT_EQ(copy.mainTable()->filterMasterFieldNames(), QStringList({"A", "", "B"}));
    EXPECT_EQ(copy.mainTable()->filterMasterFieldNamesText(), QStringLiteral("A,,B"));
    EXPECT_EQ(copy.mainTable()->transferMode(), 2);
    EXPECT_TRUE(copy.mainTable()->ignoreDetailRecordWhenOverride());
    const TVQClipbrdField *read = copy.mainTable()->fields()->find(QStringLiteral("编码"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isMatchKey());
    EXPECT_TRUE(read->isImportField());
    EXPECT_FALSE(read->isOverrideField());
    // Comparing the texts also covers what the checks above leave out, such as the field "*" and
    // the order of the fields.
    EXPECT_EQ(copy.xmlText(), rule.xmlText());
}

TEST(ClipbrdRule, ReadingRulesOfTheDocument)
{
    // Each case gives the body of a document and a check to run on the rule read from it. Bodies
    // that belong together differ in one point, such as the version element in the first two, so a
    // failure shows which reading rule changed.
    const struct
    {
        const char *name;
        const char *body;
        std::function<void(const TVQClipbrdRule &)> check;
    } cases[] = {
        {"semicolons of a version-less document separate names",
         "<c:ClipbrdTables><o:ClipbrdTable><a:FilterMasterFieldNames>A;B"
         "</a:FilterMasterFieldNames></o:ClipbrdTable></c:ClipbrdTables>",
         [](const TVQClipbrdRule &r) {
             EXPECT_EQ(r.mainTable()->filterMasterFieldNames(), QStringList({"A", "B"}));
         }},
        {"semicolons of a versioned document are part of a name",
         "<a:Version>2.0.1</a:Version><c:ClipbrdTables><o:ClipbrdTable>"
         "<a:FilterMasterFieldNames>A;B</a:FilterMasterFieldNames></o:ClipbrdTable>"
         "</c:ClipbrdTables>",
         [](const TVQClipbrdRule &r) {
             EXPECT_EQ(r.mainTable()->filterMasterFieldNames(), QStringList({"A;B"}));
         }},
        {"only the exact text True is true",
         "<c:ClipbrdTables><o:ClipbrdTable><a:IgnoreDetailRecordWhenOverride>true"
         "</a:IgnoreDetailRecordWhenOverride><c:Fields><o:Field><a:IsMatchKey>1</a:IsMatchKey>"
         "<a:IsImportField>True</a:IsImportField><a:IsOverrideField>TRUE</a:IsOverrideField>"
         "</o:Field></c:Fields></o:ClipbrdTable></c:ClipbrdTables>",
         [](const TVQClipbrdRule &r) {
             // The texts "true", "1" and "TRUE" all read as false; only "True" counts. A reader
             // that ignored case would change the meaning of such documents.
             EXPECT_FALSE(r.mainTable()->ignoreDetailRecordWhenOverride());
             const TVQClipbrdField *f = r.mainTable()->fields()->item(0);
             EXPECT_FALSE(f->isMatchKey());
             EXPECT_TRUE(f->isImportField());
             EXPECT_FALSE(f->isOverrideField());
         }},
        {"a table without fields has none, not the field *",
         "<c:ClipbrdTables><o:ClipbrdTable><a:TableName> Bill </a:TableName></o:ClipbrdTable>"
         "</c:ClipbrdTables>",
         [](const TVQClipbrdRule &r) {
             // Reading replaces the field "*" that a new table starts with, so a document that
             // lists no fields must not turn into a copy of all of them.
             EXPECT_EQ(r.mainTable()->fields()->count(), 0);
             EXPECT_EQ(r.mainTableName(), QStringLiteral("Bill"));
         }},
        {"every child is a table whatever its tag",
         "<c:ClipbrdTables><x><a:TableName>A</a:TableName></x><o:ClipbrdTable/><y/>"
         "</c:ClipbrdTables><a:TransferMode>x</a:TransferMode>",
         [](const TVQClipbrdRule &r) {
             // The elements x, o:ClipbrdTable and y make three tables, and the first is the main
             // one. The TransferMode stands outside the tables and is no number, so the main table
             // keeps mode 0.
             EXPECT_EQ(r.tables()->count(), 3);
             EXPECT_EQ(r.mainTableName(), QStringLiteral("A"));
             EXPECT_EQ(r.mainTable()->transferMode(), 0);
         }},
        {"property names are matched exactly, their case included",
         "<c:ClipbrdTables><o:ClipbrdTable><a:transfermode>2</a:transfermode></o:ClipbrdTable>"
         "<o:ClipbrdTable><a:TransferMode>2</a:TransferMode></o:ClipbrdTable></c:ClipbrdTables>",
         [](const TVQClipbrdRule &r) {
             EXPECT_EQ(r.tables()->item(0)->transferMode(), 0);
             EXPECT_EQ(r.tables()->item(1)->transferMode(), 2);
         }},
        {"a document without tables leaves none", "<a:ClipbrdName>n</a:ClipbrdName>",
         [](const TVQClipbrdRule &r) {
             // Leaving the collection out altogether is accepted and gives a rule without tables,
             // where mainTable raises. An empty collection element is refused while reading, as
             // the test of bad documents shows.
             EXPECT_EQ(r.tables()->count(), 0);
             EXPECT_EQ(r.clipbrdName(), QStringLiteral("n"));
             EXPECT_EQ(errorOf([&] { r.mainTable(); }),
                       QStringLiteral("The clipboard rule has no main table"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rule for each case keeps one document from leaving values behind for the next.
        TVQClipbrdRule rule;
        rule.loadFromText(ruleXml(QLatin1String(c.body)));
        c.check(rule);
    }
}

// A new table or field goes before the item at the index, at the end for the count or a negative
// index; an index past the end is refused and the list stays as it was.
TEST(ClipbrdRule, ListsRefuseAnIndexPastTheirEnd)
{
    // A list made on its own starts empty, unlike the one inside a rule. The second add(0) pushes
    // the earlier tables back, so the expected order is first, middle, last.
    TVQClipbrdTables tables;
    const TVQClipbrdTable *middle = tables.add(0);
    const TVQClipbrdTable *last = tables.add(-1);
    const TVQClipbrdTable *first = tables.add(0);
    EXPECT_EQ(tables.item(0), first);
    EXPECT_EQ(tables.item(1), middle);
    EXPECT_EQ(tables.item(2), last);
    // With three tables, index 3 would still append; 4 is the first index tried here that lies
    // past the end.
    EXPECT_EQ(errorOf([&] { tables.add(4); }), QStringLiteral("List index [4] out of bounds"));
    EXPECT_EQ(tables.count(), 3);
    TVQClipbrdFields *fields = tables.item(0)->fields();
    // The list holds one field, so 2 is refused while 1, equal to the count, appends below.
    EXPECT_EQ(errorOf([&] { fields->add(2); }), QStringLiteral("List index [2] out of bounds"));
    EXPECT_EQ(fields->count(), 1); // the field "*"
    const TVQClipbrdField *appended = fields->add(1);
    EXPECT_EQ(fields->item(1), appended);
}

// Rule builders may derive their own lists; one is destroyed through the list it stands for.
TEST(ClipbrdRule, DerivedListsAreDestroyedThroughTheirBase)
{
    struct Noted : TVQClipbrdTables
    {
        // The flag lives outside the object, because it is read after the object is gone.
        explicit Noted(bool &gone) : gone(gone) {}
        // The override makes this fail to compile if the base destructor stops being virtual.
        ~Noted() override { gone = true; }
        bool &gone;
    };
    struct NotedFields : TVQClipbrdFields
    {
        explicit NotedFields(bool &gone) : TVQClipbrdFields(nullptr), gone(gone) {}
        ~NotedFields() override { gone = true; }
        bool &gone;
    };
    bool tablesGone = false;
    bool fieldsGone = false;
    // Held by a pointer to the base, so reset reaches the derived destructor, and sets the flag,
    // only through a virtual one.
    std::unique_ptr<TVQClipbrdTables> tables = std::make_unique<Noted>(tablesGone);
    std::unique_ptr<TVQClipbrdFields> fields = std::make_unique<NotedFields>(fieldsGone);
    tables.reset();
    fields.reset();
    EXPECT_TRUE(tablesGone);
    EXPECT_TRUE(fieldsGone);
}

TEST(ClipbrdRule, BadDocumentsRaiseAndLeaveTheRuleAsItWas)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    const QString broken = dir.filePath(QStringLiteral("broken.xml"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<ClipbrdRule>\n<a:Version>\n</ClipbrdRule>");
    file.close();

    TVQClipbrdRule rule;
    rule.setClipbrdName(QStringLiteral("kept"));
    EXPECT_TRUE(errorOf([&] { rule.loadFromFile(missing); }).startsWith("Cannot open file ["));
    EXPECT_FALSE(QFile::exists(missing)); // reading never creates the file
    const QString parseError = errorOf([&] { rule.loadFromFile(broken); });
    EXPECT_TRUE(parseError.startsWith(QLatin1Char('[') + broken + "] is no clipboard rule"))
        << parseError.toStdString();
    EXPECT_TRUE(parseError.contains(QStringLiteral("line 3"))) << parseError.toStdString();
    EXPECT_FALSE(errorOf([&] { rule.loadFromText(QStringLiteral("not xml")); }).isEmpty());
    // The document is well formed but its table collection is empty. Its refusal comes from the
    // rule's own check and not from the XML parser.
    EXPECT_EQ(errorOf([&] { rule.loadFromText(ruleXml("<c:ClipbrdTables/>")); }),
              QStringLiteral("The clipboard rule has no main table"));
    QByteArray bytes("\x01\x02 garbage");
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    EXPECT_FALSE(errorOf([&] { rule.loadFromDevice(&device); }).isEmpty());
    // The same rule went through all the failed reads above, so these checks show that none of
    // them changed its name or its table count.
    EXPECT_EQ(rule.clipbrdName(), QStringLiteral("kept"));
    EXPECT_EQ(rule.tables()->count(), 1);
}

TEST(ClipbrdRule, SavingToAFileIsAtomicAndFailuresRaise)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rule.xml"));
    TVQClipbrdRule rule;
    rule.setClipbrdName(QStringLiteral("规则"));
    rule.saveToFile(path);
    TVQClipbrdRule read;
    read.loadFromFile(path);
    EXPECT_EQ(read.clipbrdName(), QStringLiteral("规则"));
    // The directories on this path do not exist. Saving does not create them but raises, so a
    // caller learns that nothing was stored.
    EXPECT_FALSE(errorOf([&] {
                     rule.saveToFile(dir.filePath(QStringLiteral("no/such/dir/rule.xml")));
                 }).isEmpty());
}

TEST(ClipbrdRule, AppendsBehindBytesAlreadyInAnOpenDevice)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadWrite);
    // These are 11 bytes, the offset to which the device is moved back before reading. Reading has
    // to start at the current position; from the beginning it would meet text that is no XML.
    device.write("model bytes");
    TVQClipbrdRule rule;
    rule.setClipbrdName(QStringLiteral("behind 规则")); // beyond Latin-1: kept whole
    rule.saveToDevice(&device);
    // The caller opened the device, so it must be left open for whatever follows the rule in it.
    EXPECT_TRUE(device.isOpen());
    device.seek(11);
    TVQClipbrdRule read;
    read.loadFromDevice(&device);
    EXPECT_EQ(read.clipbrdName(), QStringLiteral("behind 规则"));
    EXPECT_TRUE(bytes.startsWith("model bytes<?xml"));

    QBuffer readOnly(&bytes);
    // An open device is used in the mode it has, so one that cannot be written must make the save
    // raise.
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(errorOf([&] { rule.saveToDevice(&readOnly); }).isEmpty());
}

// Binding reads "&" as the first character, the copy and the paste as the second.
TEST(ClipbrdFieldName, MarkersOfAFieldName)
{
    using namespace tvq;
    // The bound name drops two characters when the first is "&", the target name when the second
    // is. So "&&Code" gives "Code" both ways, while "&Code" binds as "ode" but keeps "&Code" as
    // its target. A lone "&" has no second character: it binds as an empty name and stays whole as
    // a target.
    const struct
    {
        const char *name;
        const char *bound;
        const char *target;
        bool allFields;
        // Names are split at commas and semicolons and lose the blanks around them, but a
        // separator inside quotes or parentheses does not split: 'b,c' and f(x, y) stay whole,
        // quotes included. Without the minus, as in "* [A]", the marker still means all fields but
        // excludes none.
        QStringList excluded;
    } cases[] = {
        {"&&Code", "Code", "Code", false, {}},
        {"&Code", "ode", "&Code", false, {}},
        {"X&Code", "X&Code", "Code", false, {}},
        {"&", "", "&", false, {}},
        {"*", "*", "*", true, {}},
        {"* - [Remark; Memo]",
         "* - [Remark; Memo]",
         "* - [Remark; Memo]",
         true,
         {"Remark", "Memo"}},
        {"*-[A, 'b,c', f(x, y)]",
         "*-[A, 'b,c', f(x, y)]",
         "*-[A, 'b,c', f(x, y)]",
         true,
         {"A", "'b,c'", "f(x, y)"}},
        {"* [A]", "* [A]", "* [A]", true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(clipbrdFieldBoundName(name), QString::fromUtf8(c.bound));
        EXPECT_EQ(clipbrdFieldTargetName(name), QString::fromUtf8(c.target));
        EXPECT_EQ(isAllFieldsMarker(name), c.allFields);
        EXPECT_EQ(allFieldsExclusions(name), c.excluded);
    }
}

namespace {

// Gives each test two separate models of one schema and a rule that is not yet bound, so records
// added to the source cannot show up in the target unless they were transferred.
class ClipbrdBindingTest : public ::testing::Test
{
protected:
    TVQClipbrdTable *setMain(const QString &table)
    {
        // Sets the model, database and table anew on each call but leaves the fields, filter and
        // modes of the main table alone. Tests that call it in a loop therefore set the fields
        // they depend on themselves.
        rule.setRefModel(source);
        TVQClipbrdTable *main = rule.mainTable();
        main->setDatabaseName(QStringLiteral("DB"));
        main->setTableName(table);
        return main;
    }

    TVQModel source = billModel();
    TVQModel target = billModel();
    TVQClipbrdRule rule;
};

} // namespace

TEST_F(ClipbrdBindingTest, BindingFailuresNameWhatDidNotResolve)
{
    // This has to come before the first setMain, which gives the rule its model.
    EXPECT_EQ(errorOf([&] { rule.buildDataTransferRule(); }),
              QStringLiteral("Please select Ref Model"));
    setMain(QStringLiteral("Bill"))->setDatabaseName(QStringLiteral("Nope"));
    EXPECT_EQ(errorOf([&] { rule.buildDataTransferRule(); }),
              QStringLiteral("Invalid database name [Nope]"));
    // setMain puts the valid database name back, so the failure moves on to the table name.
    setMain(QStringLiteral("Nope"));
    EXPECT_EQ(errorOf([&] { rule.buildDataTransferRule(); }),
              QStringLiteral("Invalid table name [Nope]"));
    // Binding looks for "ode", which Bill lacks, yet the message has to show the name as the user
    // wrote it.
    setMain(QStringLiteral("Bill"))->fields()->add(-1)->setFieldName(QStringLiteral("&Code"));
    EXPECT_EQ(errorOf([&] { rule.buildDataTransferRule(); }),
              QStringLiteral("The field name [&Code] is invalid"));
}

TEST_F(ClipbrdBindingTest, TheTransferRuleFollowsTheClipboardTables)
{
    TVQClipbrdTable *main = setMain(QStringLiteral("Bill"));
    main->fields()->item(0)->setFieldName(QStringLiteral("* - [Lines]"));
    main->setTransferMode(2);
    TVQClipbrdField *code = main->fields()->add(-1);
    code->setFieldName(QStringLiteral("Code"));
    code->setIsMatchKey(true);
    main->fields()->add(-1)->setFieldName(QStringLiteral("&&Ex"));
    TVQClipbrdTable *items = rule.tables()->add(-1);
    items->setDatabaseName(QStringLiteral("DB"));
    items->setTableName(QStringLiteral("Item"));
    items->setIgnoreDetailRecordWhenOverride(true);

    std::unique_ptr<TVQDataTransferRule> built = rule.buildDataTransferRule();
    // One rule each for Bill and Item.
    ASSERT_EQ(built->tableRules()->count(), 2); // the excluded nested table adds none
    EXPECT_EQ(built->targetTables()->at(0)->transferMode(), 2);
    EXPECT_FALSE(built->sourceTables()->at(0)->checkMasterOverride());
    EXPECT_TRUE(built->sourceTables()->at(1)->checkMasterOverride());
    EXPECT_TRUE(built->sourceTables()->at(1)->ignoreDetailWhenOverride());
    const TVQFieldRules *fields = built->tableRules()->at(0)->recordRules()->at(0)->fieldRules();
    // Each clipboard field becomes one field rule in the same order; the marker for all fields
    // stays a single rule and is not expanded here.
    ASSERT_EQ(fields->count(), 3);
    EXPECT_EQ(fields->at(0)->sourceExpression, QStringLiteral("* - [Lines]"));
    EXPECT_TRUE(fields->at(1)->isMatchKey);
    // The source side keeps the prefix and only the target name loses it, so "&&Ex" is paired with
    // "Ex".
    EXPECT_EQ(fields->at(2)->sourceExpression, QStringLiteral("&&Ex"));
    EXPECT_EQ(fields->at(2)->targetFieldName, QStringLiteral("Ex"));

    // Excluded names are compared as written, as the copy compares them: "lines" leaves the
    // nested table "Lines" in, so the paste has a pair for the records the copy carries.
    for (const char *marker : {"*", "* - [lines]"}) {
        SCOPED_TRACE(marker);
        main->fields()->item(0)->setFieldName(QString::fromLatin1(marker));
        built = rule.buildDataTransferRule();
        // Bill, its nested table Lines and Item: the nested pair comes directly behind the table
        // that holds it, which moves Item from position 1 to 2.
        ASSERT_EQ(built->sourceTables()->count(), 3);
        EXPECT_EQ(built->sourceTables()->at(1)->tableName(), QStringLiteral("Bill.Lines"));
        // The copy has to carry the nested field in the same cases in which the paste gets a pair
        // for it; otherwise records would travel with no rule, or a rule would find none.
        EXPECT_TRUE(rule.buildSubModelInfo()->tableInfos().at(0)->fieldInfos().find(
            QStringLiteral("Lines")));
    }
}

// The pair of a nested table is only named: the main table's override and transfer settings
// are not its own.
TEST_F(ClipbrdBindingTest, NestedTablePairsKeepTheDefaults)
{
    // The nested table is reached once through the marker for all fields and once by its own name;
    // both ways must give the same pair.
    for (const char *name : {"*", "Lines"}) {
        SCOPED_TRACE(name);
        TVQClipbrdTable *main = setMain(QStringLiteral("Bill"));
        main->fields()->item(0)->setFieldName(QString::fromUtf8(name));
        main->setTransferMode(2);
        main->setIgnoreDetailRecordWhenOverride(true);

        const std::unique_ptr<TVQDataTransferRule> built = rule.buildDataTransferRule();
        ASSERT_EQ(built->tableRules()->count(), 2);
        EXPECT_EQ(built->sourceTables()->at(1)->tableName(), QStringLiteral("Bill.Lines"));
        EXPECT_FALSE(built->sourceTables()->at(1)->ignoreDetailWhenOverride());
        EXPECT_EQ(built->targetTables()->at(1)->transferMode(), 0);
        // The main pair has to show the settings, or the defaults on the nested pair would prove
        // nothing.
        EXPECT_TRUE(built->sourceTables()->at(0)->ignoreDetailWhenOverride());
        EXPECT_EQ(built->targetTables()->at(0)->transferMode(), 2);
    }
}

namespace {

// Tables whose field names meet the readings of "&".
void addPrefixTables(const TVQModel &model)
{
    using namespace tvq;
    // Tables can be added only in design mode, so the model returned by billModel is switched over
    // and back again.
    model.setMode(mmDesign);
    testmodel::addTable(model, QStringLiteral("Plain"),
                        {{"ID", fkPrimaryKey, dtLongInt}, {"Code", fkNormalData, dtString}});
    testmodel::addTable(model, QStringLiteral("Short"),
                        {{"ID", fkPrimaryKey, dtLongInt}, {"ode", fkNormalData, dtString}});
    // Holds both names that "&Code" can stand for: "ode" for binding and "&Code" for copy and
    // paste. This is the one table here where all the steps succeed with it.
    testmodel::addTable(model, QStringLiteral("Both"),
                        {{"ID", fkPrimaryKey, dtLongInt},
                         {"ode", fkNormalData, dtString},
                         {"&Code", fkNormalData, dtString}});
    testmodel::addTable(model, QStringLiteral("Marked"),
                        {{"ID", fkPrimaryKey, dtLongInt},
                         {"X&Code", fkNormalData, dtString},
                         {"Code", fkNormalData, dtString}});
    model.setMode(mmOperating);
}

// Keeps the order of the definition, because tests compare the order of the fields as well as
// their names.
QStringList fieldInfoNames(const TVQSubModelTableInfo &tableInfo)
{
    QStringList names;
    for (int i = 0; i < tableInfo.fieldInfos().count(); ++i)
        names << tableInfo.fieldInfos().at(i)->fieldName();
    return names;
}

} // namespace

// Binding drops the first two characters when the first is "&", the copy and the paste when
// the second is: each step fails on a name its schema lacks, naming the field as written.
TEST_F(ClipbrdBindingTest, PrefixedNamesBindCopyAndPasteByTheirOwnCharacter)
{
    addPrefixTables(source);
    // In "Short", "&Code" binds to "ode" and gets a paste target, but the copy then looks for
    // "&Code", which the table lacks. In "Marked", "X&Code" binds as written while the copy takes
    // "Code". The pair of expectations in each row shows which step fails.
    const struct
    {
        const char *table;
        const char *field;
        const char *target; // the paste's target field name, or the binding's error
        const char *copied; // the copy's field info, or its error
    } cases[] = {
        {"Plain", "&&Code", "Code", "Code"},
        {"Short", "&Code", "&Code", "The field name [&Code] is invalid"},
        {"Both", "&Code", "&Code", "&Code"},
        {"Plain", "&Code", "The field name [&Code] is invalid",
         "The field name [&Code] is invalid"},
        {"Marked", "X&Code", "Code", "Code"},
        {"Plain", "X&Code", "The field name [X&Code] is invalid",
         "The field name [X&Code] is invalid"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 in %2").arg(QString::fromUtf8(c.field), c.table).toStdString());
        const QString field = QString::fromUtf8(c.field);
        // Replaces the only field of the rule, so each row is tried alone.
        setMain(QString::fromUtf8(c.table))->fields()->item(0)->setFieldName(field);

        QString target;
        const QString error = errorOf([&] {
            const std::unique_ptr<TVQDataTransferRule> built = rule.buildDataTransferRule();
            const TVQFieldRule *fieldRule =
                built->tableRules()->at(0)->recordRules()->at(0)->fieldRules()->at(0);
            EXPECT_EQ(fieldRule->sourceExpression, field);
            target = fieldRule->targetFieldName;
        });
        // If the build raises, target stays empty and the message is compared in its place, so one
        // column can hold either result.
        EXPECT_EQ(error.isEmpty() ? target : error, QString::fromUtf8(c.target));

        QString copied;
        const QString copyError = errorOf([&] {
            copied = rule.buildSubModelInfo()->tableInfos().at(0)->fieldInfos().at(0)->fieldName();
        });
        EXPECT_EQ(copyError.isEmpty() ? copied : copyError, QString::fromUtf8(c.copied));
    }

    // With all fields as well, a field is copied once, whichever name of it the schema bears.
    TVQClipbrdTable *marked = setMain(QStringLiteral("Marked"));
    marked->fields()->item(0)->setFieldName(QStringLiteral("X&Code"));
    marked->fields()->add(-1)->setFieldName(QStringLiteral("*"));
    // "X&Code" is copied as "Code". The marker then adds only "ID": it must skip "Code", which is
    // already there, and also "X&Code", the other name of the same entry.
    EXPECT_EQ(fieldInfoNames(*rule.buildSubModelInfo()->tableInfos().at(0)),
              QStringList({"Code", "ID"}));
}

TEST_F(ClipbrdBindingTest, APastedMasterDetailRuleCarriesRecordsAndExpressions)
{
    const TVQRecord bill = addBill(source, QStringLiteral("A"), QStringLiteral("a"));
    // The formula itself is set, so that the check below can tell a copied expression from a
    // copied result.
    bill.setExpression(QStringLiteral("Ex"), QStringLiteral("Qty + 1"));
    addItem(source, bill.id(), QStringLiteral("a1"), 1.5);
    // With a bill already in the target, the pasted one becomes the second record. An item whose
    // reference merely pointed at the first bill would then be noticed.
    addBill(target, QStringLiteral("old"), QStringLiteral("old"));
    setMain(QStringLiteral("Bill"))->fields()->add(-1)->setFieldName(QStringLiteral("&&Ex"));
    TVQClipbrdTable *items = rule.tables()->add(-1);
    items->setDatabaseName(QStringLiteral("DB"));
    items->setTableName(QStringLiteral("Item"));

    std::unique_ptr<TVQDataTransferRule> built = rule.buildDataTransferRule();
    // The transfer is given a plain pointer, so the built rule stays in its own variable, declared
    // first and thus destroyed last.
    TVQDataTransfer paste(built.get());
    paste.execute(source, target, false, true, true);
    const TVQTable bills = table(target, QStringLiteral("Bill"));
    ASSERT_EQ(names(bills), QStringList({"old", "a"}));
    EXPECT_EQ(bills.record(1).expression(QStringLiteral("Ex")), QStringLiteral("Qty + 1"));
    const TVQTable pastedItems = table(target, QStringLiteral("Item"));
    ASSERT_EQ(pastedItems.recordCount(), 1);
    // The item has to refer to the pasted bill in the target and not to "old"; this shows that the
    // link between the two tables was carried over.
    EXPECT_EQ(pastedItems.record(0).masterRecord(QStringLiteral("BillID")), bills.record(1));
}

TEST_F(ClipbrdBindingTest, TheSubModelDefinitionCutsTheClipboardTablesOut)
{
    EXPECT_EQ(errorOf([&] { rule.buildSubModelInfo(); }),
              QStringLiteral("Please select Ref Model"));
    TVQClipbrdTable *main = setMain(QStringLiteral("Bill"));
    // Excludes one plain field and the nested table, separated by a semicolon.
    main->fields()->item(0)->setFieldName(QStringLiteral("* - [Name; Lines]"));
    // Written in lower case on purpose: the schema has "Code", and the name is still found.
    main->fields()->add(-1)->setFieldName(QStringLiteral("&&code"));
    main->setFilter(QStringLiteral("[ID] = 1"));
    TVQClipbrdTable *items = rule.tables()->add(-1);
    items->setDatabaseName(QStringLiteral("DB"));
    items->setTableName(QStringLiteral("Item"));
    items->fields()->item(0)->setFieldName(QStringLiteral("Name"));
    items->setFilterByMasterFieldNames({QStringLiteral("BillID")});

    const CTVQSubModelInfoPtr info = rule.buildSubModelInfo();
    ASSERT_EQ(info->tableInfos().count(), 2);
    const TVQSubModelTableInfo *bill = info->tableInfos().at(0);
    EXPECT_TRUE(bill->discardMacroDefs());
    EXPECT_EQ(bill->filter(), QStringLiteral("[ID] = 1"));
    // "code" is named once whatever its case; the excluded fields stay out.
    EXPECT_EQ(fieldInfoNames(*bill),
              QStringList({"code", "ID", "Amount", "Qty", "Big", "Ex", "Ca"}));
    const TVQSubModelFieldInfo *ex = bill->fieldInfos().find(QStringLiteral("Ex"));
    // In the source model Ex is an expression and Ca a calculated field. In the copy Ex becomes
    // normal data with its own data type, so its definition has to override both properties, while
    // a plain field such as Amount overrides none.
    EXPECT_EQ(ex->usePropNames().names(), QStringList({"FieldKind", "DataType"}));
    EXPECT_EQ(ex->fieldKind(), tvq::fkNormalData);
    EXPECT_EQ(ex->dataType(), tvq::dtText);
    EXPECT_EQ(bill->fieldInfos().find(QStringLiteral("Ca"))->dataType(), tvq::dtDouble);
    EXPECT_TRUE(bill->fieldInfos().find(QStringLiteral("Amount"))->usePropNames().isEmpty());
    const TVQSubModelTableInfo *item = info->tableInfos().at(1);
    EXPECT_EQ(item->filterByMasterFieldNames(), QStringList({"BillID"}));
    // The key travels although the rule names only Name.
    ASSERT_EQ(item->fieldInfos().count(), 2);
    // The key is added behind the named field, so Name stays at position 0.
    EXPECT_EQ(item->fieldInfos().at(1)->fieldName(), QStringLiteral("ID"));
}
