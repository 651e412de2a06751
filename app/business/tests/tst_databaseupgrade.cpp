/*
 * Tests when opening a project brings its database up to the template and when it must leave the
 * database alone. The tests that open projects share one path: the data proxy creates the project,
 * its database file is rewritten with chosen marks, DLXProject::open loads it, and the marks are
 * read back from the opened model. Those marks, such as Revision and ProductVersion, are extended
 * property definitions on the model itself. The file has to be saved before the open, and marks
 * are written in design mode, with operating mode restored before saving. The other tests call the
 * 64-bit id processor and the revision readers directly.
 */
#include "DLXAppPaths.h"
#include "DLXInt64Processor.h"
#include "DLXLocalDataProxy.h"
#include "DLXProject.h"
#include "DLXProjectDatabaseUpgrade.h"
#include "DataTestEnvironment.h"
#include "IDLXDataProxy.h"
#include "TVQEnums.h"
#include "TVQExtPropDef.h"
#include "TVQExtPropDefs.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TestModel.h"
#include "XKQMessageBoxRecorder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace testmodel;

namespace {

// Walks the whole list instead of looking the code up, so a mark that was appended a second time
// shows as 2. The match is exact, including case.
int definitionCount(const TVQModel &model, const QString &code)
{
    int count = 0;
    const TVQExtPropDefs definitions = model.extPropDefs();
    for (int i = 0; i < definitions.count(); ++i)
        count += definitions.item(i).code() == code;
    return count;
}

QString definition(const TVQModel &model, const QString &code)
{
    const TVQExtPropDef found = model.extPropDefs().findByCode(code);
    return found.isEmpty() ? QStringLiteral("<none>") : found.value();
}

// A project database of an old program: an old revision, no versions, 64-bit ids marked but
// still 32-bit, a ProjectInfo with few fields and a table the template does not know.
TVQModel oldProjectDatabase(quint64 projectId)
{
    TVQModel model = engine().createModel(true);
    // Tables, fields and definitions are set up in design mode; operating mode returns before the
    // record is made.
    model.setMode(tvq::mmDesign);
    const TVQTable info = addTable(model, QStringLiteral("ProjectInfo"),
                                   {{"ProjectID", tvq::fkNormalData, tvq::dtLongInt},
                                    {"Name", tvq::fkNormalData, tvq::dtString}});
    // The 64-bit mark is a property attached to the field. The field's own type stays dtLongInt,
    // which is the mismatch the upgrade has to resolve.
    const TVQExtPropDef dataType = info.tableSchema()
                                       .fieldSchemas()
                                       .itemByName(QStringLiteral("ProjectID"))
                                       .extPropDefs()
                                       .add();
    dataType.setCode(QStringLiteral("DataType"));
    dataType.setValue(QStringLiteral("Int64"));
    addTable(model, QStringLiteral("LegacyNotes"), {{"Text", tvq::fkNormalData, tvq::dtString}});
    // Revision 0 lies below the template's 1, and ProductVersion is left out altogether, so both
    // marks call for an upgrade.
    const TVQExtPropDef revision = model.extPropDefs().add();
    revision.setCode(QStringLiteral("Revision"));
    revision.setValue(QStringLiteral("0"));
    model.setMode(tvq::mmOperating);
    TVQRecord record = info.newRecord();
    // The id is narrowed to int, so callers must pass one that fits in 31 bits, as 77 does.
    record.setAsInteger(QStringLiteral("ProjectID"), int(projectId));
    record.setAsString(QStringLiteral("Name"), QStringLiteral("Old"));
    info.appendRecord(record);
    return model;
}

class UpgradeTest : public ::testing::Test
{
protected:
    // Gives every UpgradeTest a reset environment. The tests declared with plain TEST do not get
    // this, and they open no project.
    void SetUp() override { datatest::resetEnvironment(); }
};

} // namespace

TEST_F(UpgradeTest, OldRevisionAndPreInt64DatabaseOpensUpgraded)
{
    constexpr quint64 id = 77;
    ASSERT_TRUE(IDLXDataProxy::instance()->createProject(id, QStringLiteral("Old")));
    // Replaces the database that createProject has just written, so the project must exist first.
    TVQPersist::of(oldProjectDatabase(id).intf())
        .saveToFile(DLXLocalDataProxy::projectDatabasePath(id), false, false);

    std::unique_ptr<DLXProject> project(DLXProject::open(id, QString(), false));
    const TVQModel model = project->model();
    EXPECT_EQ(project->name(), QStringLiteral("Old"));
    // The template's tables and fields are merged in; the project's own table stays.
    EXPECT_FALSE(project->table(QStringLiteral("EDO")).isEmpty());
    EXPECT_FALSE(project->table(QStringLiteral("LegacyNotes")).isEmpty());
    const TVQFieldSchemas infoFields =
        project->table(QStringLiteral("ProjectInfo")).tableSchema().fieldSchemas();
    // The old ProjectInfo had just ProjectID and Name, so finding Addr shows that fields are
    // merged into a table that already existed.
    EXPECT_GE(infoFields.indexOf(QStringLiteral("Addr")), 0);
    // The field's type has changed from dtLongInt, and the row's value must survive that: 77
    // stored as an int reads back as 77 in 64 bits.
    EXPECT_EQ(infoFields.itemByName(QStringLiteral("ProjectID")).dataType(), int(tvq::dtUInt64));
    EXPECT_EQ(project->table(QStringLiteral("ProjectInfo"))
                  .record(0)
                  .asUInt64(QStringLiteral("ProjectID")),
              id);
    EXPECT_EQ(projectRevision(model), templateRevision());
    // QVersionNumber ranks 2 below 2.0, so this equality needs the trailing zero to be dropped
    // when the version is read.
    EXPECT_EQ(projectProductVersion(model), QVersionNumber(2)); // the program's "2.0"
    // Each mark once, set rather than appended.
    for (const char *code : {"Revision", "ProductVersion", "IgnoreProcessInt64"})
        EXPECT_EQ(definitionCount(model, QLatin1String(code)), 1) << code;
}

TEST_F(UpgradeTest, Int64MarksAreSetNotAppended)
{
    TVQModel model = engine().createModel(true);
    model.setMode(tvq::mmDesign);
    addTable(model, QStringLiteral("T"), {{"ID", tvq::fkNormalData, tvq::dtLongInt}});
    // Both marks are already present with a wrong value. A processor that appended would leave two
    // of a code, and one that skipped existing marks would leave "False".
    for (const char *code : {"IgnoreProcessInt64", "ProductVersion"}) {
        const TVQExtPropDef stale = model.extPropDefs().add();
        stale.setCode(QLatin1String(code));
        stale.setValue(QStringLiteral("False"));
    }
    model.setMode(tvq::mmOperating);
    DLXInt64Processor::instance()->process(model, true);
    EXPECT_EQ(definition(model, QStringLiteral("IgnoreProcessInt64")), QStringLiteral("True"));
    EXPECT_EQ(definitionCount(model, QStringLiteral("IgnoreProcessInt64")), 1);
    EXPECT_EQ(definitionCount(model, QStringLiteral("ProductVersion")), 1);
    // The version's exact text is not fixed here, just that the stale value is gone.
    EXPECT_NE(definition(model, QStringLiteral("ProductVersion")), QStringLiteral("False"));
}

// An empty model has no versions: revision -1 and no product version, as for a model without
// the definitions.
TEST(ProjectVersions, AnEmptyModelHasNone)
{
    EXPECT_EQ(projectRevision(TVQModel()), -1);
    EXPECT_TRUE(projectProductVersion(TVQModel()).isNull());
    const TVQModel bare = engine().createModel(true);
    EXPECT_EQ(projectRevision(bare), -1);
    EXPECT_TRUE(projectProductVersion(bare).isNull());
}

TEST_F(UpgradeTest, TemplateRevisionComesFromTheTemplateFile)
{
    // Raising the template's revision means changing this number. The other tests work relative to
    // templateRevision(), but their old projects use revision 0 and so need it to stay above 0.
    EXPECT_EQ(templateRevision(), 1);
}

// A revision that is no number reads as 0, as any base-10 reading of the template; only a
// missing file, list or definition leaves it unknown.
TEST(TemplateRevision, IsTheRevisionDefinitionsValueReadBaseTen)
{
    struct Case
    {
        QByteArray content;
        int revision;
    };
    // Builds the smallest template that holds one definition. Both placeholders are filled in a
    // single arg call, so text put in for the first is not searched for the second.
    const auto definitions = [](const char *code, const char *value) {
        return QStringLiteral("<c:Model><c:ExtPropDefs><c:ExtPropDef><a:Code>%1</a:Code>"
                              "<a:Value>%2</a:Value></c:ExtPropDef></c:ExtPropDefs></c:Model>")
            .arg(QLatin1String(code), QLatin1String(value))
            .toUtf8();
    };
    // The code is matched by case: "revision" counts as no definition and gives -1, while
    // "Revision" with an empty value is found and gives 0.
    const Case cases[] = {
        {definitions("Revision", "7"), 7},
        {definitions("Revision", "seven"), 0},
        {definitions("Revision", ""), 0},
        {definitions("revision", "7"), -1},
        {definitions("Other", "7"), -1},
        {"<c:Model/>", -1},
        {"not xml", -1},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("template.xml"));
    // The same path is rewritten for each case, so readTemplateRevision must read the file afresh
    // on every call. Closing it first flushes the content to disk.
    for (const auto &c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        EXPECT_EQ(readTemplateRevision(path), c.revision) << c.content.constData();
    }
    EXPECT_EQ(readTemplateRevision(folder.filePath(QStringLiteral("missing.xml"))), -1);
}

// A project a newer program saved opens as it is, with the program's warning: nothing of it is
// changed back to what this program knows, on disk or in memory.
TEST_F(UpgradeTest, ANewerProjectOpensUntouchedWithAWarning)
{
    constexpr quint64 id = 78;
    ASSERT_TRUE(IDLXDataProxy::instance()->createProject(id, QStringLiteral("Newer")));
    const QString path = DLXLocalDataProxy::projectDatabasePath(id);
    {
        const TVQModel model = engine().createModel(false);
        TVQPersist::of(model.intf()).loadFromFile(path, false, false);
        model.setMode(tvq::mmDesign);
        setProductVersion(model, QVersionNumber(99999));
        // Counted from the template, so the project stays one revision ahead if the template's is
        // raised.
        setRevision(model, templateRevision() + 1);
        model.setMode(tvq::mmOperating);
        TVQPersist::of(model.intf()).saveToFile(path, false, false);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes on disk are kept for comparison at the end, which also catches a rewrite that
    // leaves the marks themselves unchanged.
    const QByteArray before = file.readAll();
    file.close();

    // The recorder has to exist before the project is opened, since the warning comes during the
    // open.
    XKQMessageBoxRecorder boxes;
    std::unique_ptr<DLXProject> project(DLXProject::open(id, QString(), false));
    ASSERT_NE(project, nullptr);
    // Stops the test here if no box was shown, because the next check indexes the first request.
    ASSERT_EQ(boxes.requests().size(), 1);
    EXPECT_EQ(
        boxes.requests()[0].text,
        QStringLiteral("Your DB version is too low, maybe cause unknown error! please upgrade."));
    EXPECT_EQ(projectProductVersion(project->model()), QVersionNumber(99999));
    EXPECT_EQ(projectRevision(project->model()), templateRevision() + 1);
    // The project is destroyed before the file is read again, so anything written on closing would
    // show up too.
    project.reset();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// Versions are dotted numbers: a project stamped by an older program is upgraded once, one of
// this program's version (however it is written) or of a newer one is left as it is.
TEST_F(UpgradeTest, ProductVersionsAreReadAsVersions)
{
    struct Case
    {
        const char *productVersion;
        bool upgraded;
    };
    // "2.x" begins with this program's number but is not a whole version, so it is upgraded like
    // "not one". "10.0" would sort before "2.0" as text, yet as a version it is newer and is left
    // alone.
    const Case cases[] = {{"1.0", true},     {"1.9.9", true}, {"0", true},  {"2.x", true},
                          {"not one", true}, {"2.0", false},  {"2", false}, {"2.0.0", false},
                          {"2.0.1", false},  {"10.0", false}};
    quint64 id = 90;
    for (const Case &c : cases) {
        // The id goes up before use, so the ten cases get projects 91 to 100 and none meets
        // another's database.
        ASSERT_TRUE(IDLXDataProxy::instance()->createProject(++id, QStringLiteral("Stamped")));
        const QString path = DLXLocalDataProxy::projectDatabasePath(id);
        {
            const TVQModel model = engine().createModel(false);
            TVQPersist::of(model.intf()).loadFromFile(path, false, false);
            model.setMode(tvq::mmDesign);
            // Written as raw text, since setProductVersion takes a QVersionNumber and could not
            // carry "2.x" or keep "2.0.0" as spelled.
            setModelDefinition(model, QStringLiteral("ProductVersion"),
                               QLatin1String(c.productVersion));
            // Revision 0 serves as the tell-tale: an upgrade lifts it to the template's, and a
            // project left alone still shows 0.
            setRevision(model, 0);
            model.setMode(tvq::mmOperating);
            TVQPersist::of(model.intf()).saveToFile(path, false, false);
        }
        std::unique_ptr<DLXProject> project(DLXProject::open(id, QString(), false));
        ASSERT_NE(project, nullptr) << c.productVersion;
        EXPECT_EQ(projectRevision(project->model()), c.upgraded ? templateRevision() : 0)
            << c.productVersion;
        // An upgrade stamps the short form "2", while an untouched project keeps its own spelling,
        // such as "2.0.0".
        EXPECT_EQ(definition(project->model(), QStringLiteral("ProductVersion")),
                  c.upgraded ? QStringLiteral("2") : QLatin1String(c.productVersion))
            << c.productVersion;
    }
}

// A database of a newer revision than the template's is a newer program's whatever version it
// names (none, older, this program's or newer): it opens with the warning and keeps its marks,
// so that it is never stamped as this program's. Of this program's revision, a newer version is
// no reason to warn.
TEST_F(UpgradeTest, ADatabaseOfANewerRevisionKeepsItsMarksWithAWarning)
{
    struct Case
    {
        const char *productVersion; // none when null
        int revisionsAhead;
        bool warned;
    };
    // With the template at 1, these give revisions 2, 2, 2, 99 and 1. The last pair differs in
    // revision alone: "99.0" warns at 99 but not at 1.
    const Case cases[] = {{nullptr, 1, true},
                          {"1.0", 1, true},
                          {"2.0", 1, true},
                          {"99.0", 98, true},
                          {"99.0", 0, false}};
    quint64 id = 120;
    for (const Case &c : cases) {
        const QString version = c.productVersion ? QLatin1String(c.productVersion) : QString();
        SCOPED_TRACE(version.toStdString() + " " + std::to_string(c.revisionsAhead));
        ASSERT_TRUE(IDLXDataProxy::instance()->createProject(++id, QStringLiteral("Newer")));
        const QString path = DLXLocalDataProxy::projectDatabasePath(id);
        const int revision = templateRevision() + c.revisionsAhead;
        {
            const TVQModel model = engine().createModel(false);
            TVQPersist::of(model.intf()).loadFromFile(path, false, false);
            model.setMode(tvq::mmDesign);
            // Nothing is removed for the null case, so it relies on a newly created project having
            // no ProductVersion.
            if (c.productVersion)
                setModelDefinition(model, QStringLiteral("ProductVersion"), version);
            setRevision(model, revision);
            model.setMode(tvq::mmOperating);
            TVQPersist::of(model.intf()).saveToFile(path, false, false);
        }
        // A new recorder for each case starts the count at zero, so a warning from an earlier case
        // is not counted again.
        XKQMessageBoxRecorder boxes;
        std::unique_ptr<DLXProject> project(DLXProject::open(id, QString(), false));
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(boxes.requests().size(), c.warned ? 1 : 0);
        EXPECT_EQ(projectRevision(project->model()), revision);
        EXPECT_EQ(definition(project->model(), QStringLiteral("ProductVersion")),
                  c.productVersion ? version : QStringLiteral("<none>"));
    }
}
