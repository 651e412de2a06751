/*
 * Tests the conversion between JSON and record models on two levels: by calling modeljson and
 * TVQPersist directly, and by running the tvqtool program and looking at its exit code, error text
 * and output file. The sample description is the common basis; it is converted there and back, or
 * patched in one place to provoke an error. Databases with a false size are written by hand, as
 * text around filler bytes, and offered to the library and the tool in turn.
 */
#include "ModelJson.h"

#include "TVQEngineUtils.h"
#include "TVQPersist.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file name has to be set before getEngine, so that the engine comes from the program's
// folder. Repeated calls set the same name again.
TVQEngineApi engine()
{
    tvq::setDefaultEngineFileName(QStringLiteral(LOFTWISE_PROGRAM_DIR "/") +
                                  tvq::CTVQEngineUtils::libraryFileName());
    return tvq::getEngine();
}

// Parsed anew on each call, so a test may change its copy without touching the others.
QJsonObject sample()
{
    QFile file(QStringLiteral(LOFTWISE_TEST_DATA_DIR "/sample.json"));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A record database whose data block announces a model size, with packed bytes of the given
// length behind it.
void writeCraftedDatabase(const QString &path, qint64 announcedSize, int packedBytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<c:RecordDatabase xmlns:c=\"urn:loftwise:tvq:model\" "
                              "xmlns:a=\"urn:loftwise:tvq:property\" Version=\"1\" Name=\"X\">"
                              "<c:Data Encoding=\"zlib+base64\" Size=\"%1\">")
                   .arg(announcedSize)
                   .toUtf8());
    // The length counts the bytes before base64, which makes 1336 characters of 1000 bytes. The
    // filler is no zlib stream, as its first byte does not name the deflate method, so it can
    // never unpack to a model.
    file.write(QByteArray(packedBytes, '\x5a').toBase64());
    file.write("</c:Data></c:RecordDatabase>\n");
}

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

TEST(ModelJson, DescriptionBuildsTheModelAndComesBackUnchanged)
{
    const TVQModel model = modeljson::fromJson(engine(), sample());
    const TVQTable buildings = model.tableByName(QStringLiteral("DB"), QStringLiteral("Building"));
    // An ASSERT, because records 0 and 1 are read below.
    ASSERT_EQ(buildings.recordCount(), 2);
    const TVQRecord tower = buildings.record(0);
    // This odd number lies far above 2^53, so a detour through a double would change it.
    EXPECT_EQ(tower.uniqueId(), 9000000000000000001ull);
    EXPECT_EQ(tower.nestedTable(QStringLiteral("Floors")).recordCount(), 2);
    const TVQTable spaces = model.tableByName(QStringLiteral("DB"), QStringLiteral("Space"));
    // The reference has to lead to the second building, not merely to some record.
    EXPECT_EQ(spaces.record(0).masterRecord(QStringLiteral("BuildingID")), buildings.record(1));
    EXPECT_EQ(modeljson::toJson(model), sample());
}

TEST(ModelJson, InvalidDescriptionsNameTheOffendingElement)
{
    struct Case
    {
        const char *path; // in the sample, as a list of keys and indexes
        QJsonValue replacement;
        const char *mentioned;
    };
    // Returns a copy of the JSON with the value at the path replaced. Qt's JSON types are values,
    // so toArray and toObject give copies, and each level has to store its changed child and hand
    // itself back up to the root. For "format", the root stores the result of the call with at =
    // 1, which is the end of the path and returns the replacement.
    const auto patch = [](QJsonObject json, const QStringList &path, const QJsonValue &value) {
        // A std::function, since the lambda calls itself by name. Capturing by reference is fine
        // because it is not used after patch returns.
        std::function<QJsonValue(QJsonValue, int)> set = [&](QJsonValue node,
                                                             int at) -> QJsonValue {
            if (at == path.size())
                return value;
            bool isIndex = false;
            // A path part that reads as a number is taken as an array index, so an object key made
            // of digits could not be reached. The index has to exist in the array.
            const int index = path[at].toInt(&isIndex);
            if (isIndex) {
                QJsonArray array = node.toArray();
                array[index] = set(array[index], at + 1);
                return array;
            }
            QJsonObject object = node.toObject();
            // A missing key is added, which is how the "Nowhere" case puts an unknown field into a
            // record.
            object[path[at]] = set(object[path[at]], at + 1);
            return object;
        };
        return set(json, 0).toObject();
    };
    // The message counts records from 0 as the path does:
    // "databases/0/tables/1/records/0/values/ID" is reported as "DB.Space[0].ID".
    const Case cases[] = {
        {"format", QStringLiteral("other"), "not a version 1"},
        {"databases/0/tables/0/fields/1/kind", QStringLiteral("fkWhatever"), "DB.Building.Name"},
        {"databases/0/tables/0/fields/1/dataType", QStringLiteral("dtNothing"),
         "unknown data type"},
        {"databases/0/tables/0/records/1/values/Height", QStringLiteral("tall"), "Height"},
        {"databases/0/tables/0/records/1/values/Nowhere", 1, "no field Nowhere"},
        {"databases/0/tables/1/records/0/values/ID", 1e12, "DB.Space[0].ID"},
    };
    for (const Case &c : cases) {
        const QJsonObject json =
            patch(sample(), QString::fromLatin1(c.path).split(QLatin1Char('/')), c.replacement);
        try {
            modeljson::fromJson(engine(), json);
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const TVQException &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.mentioned)))
                << qPrintable(e.message());
        }
    }
}

TEST(Tvqtool, JsonToTvqAndBackGivesTheSameJson)
{
    QTemporaryDir dir;
    const QString tvq = dir.filePath(QStringLiteral("sample.TVQ"));
    const QString json = dir.filePath(QStringLiteral("sample.json"));
    // QProcess::execute gives a negative number when the program cannot start or crashes, so
    // comparing with 0, 1 or 2 rules that out as well.
    EXPECT_EQ(QProcess::execute(QStringLiteral(TVQTOOL_PATH),
                                {QStringLiteral("to-tvq"),
                                 QStringLiteral(LOFTWISE_TEST_DATA_DIR "/sample.json"), tvq}),
              0);
    EXPECT_EQ(
        QProcess::execute(QStringLiteral(TVQTOOL_PATH), {QStringLiteral("to-json"), tvq, json}), 0);
    EXPECT_EQ(readJson(json), sample());
    // The JSON file is passed as the database, so loading it has to fail with 1.
    EXPECT_EQ(
        QProcess::execute(QStringLiteral(TVQTOOL_PATH), {QStringLiteral("to-json"), json, tvq}), 1);
    // A single argument ends in the usage text because of the argument count, before the command
    // is looked at.
    EXPECT_EQ(QProcess::execute(QStringLiteral(TVQTOOL_PATH), {QStringLiteral("bogus")}), 2);
}

// A size no allocation can take, or more than the packed bytes can inflate to, is refused with
// a message that names it, by the library and by the tool, before anything is allocated for it.
TEST(Tvqtool, ModelSizesBeyondTheDataOrOneAllocationAreRefused)
{
    // Deflate shrinks data by 1032 to 1 at best, so two megabytes could unpack to 2164260864
    // bytes. That is more than 2^31, so the first two cases can only be refused for the limit on a
    // model, while 2^32 - 1 is beyond what the data could hold. In the last case, 1000 bytes reach
    // 1032000 at most and 1032065 is announced.
    const int twoMegabytes = 2 * 1024 * 1024;
    struct Case
    {
        qint64 announcedSize;
        int packedBytes;
        const char *reason;
    };
    const Case cases[] = {
        {qint64(1) << 31, twoMegabytes, "is larger than the largest model"},
        {(qint64(1) << 31) - 1, twoMegabytes, "is larger than the largest model"},
        {(qint64(1) << 32) - 1, twoMegabytes, "does not match the data"},
        {1000 * 1032 + 65, 1000, "does not match the data"},
    };
    QTemporaryDir dir;
    const QString crafted = dir.filePath(QStringLiteral("crafted.TVQ"));
    const QString json = dir.filePath(QStringLiteral("crafted.json"));
    for (const Case &c : cases) {
        writeCraftedDatabase(crafted, c.announcedSize, c.packedBytes);
        // For the last case this is "model size 1032065 does not match the data".
        const QString expected =
            QStringLiteral("model size %1 %2").arg(c.announcedSize).arg(QLatin1String(c.reason));

        // A fresh model for each case, so that nothing of a refused load carries over to the next.
        const TVQModel model = engine().createModel(false);
        try {
            TVQPersist::of(model.intf()).loadFromFile(crafted, false, false);
            ADD_FAILURE() << "accepted " << c.announcedSize;
        } catch (const TVQException &e) {
            EXPECT_TRUE(e.message().contains(expected)) << qPrintable(e.message());
        }

        QProcess tool;
        tool.start(QStringLiteral(TVQTOOL_PATH), {QStringLiteral("to-json"), crafted, json});
        // Without a finished process the exit status and code below would mean nothing, so the
        // test stops here.
        ASSERT_TRUE(tool.waitForFinished(60000));
        // Checked apart from the exit code, which is only valid after a normal exit.
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << c.announcedSize;
        EXPECT_EQ(tool.exitCode(), 1) << c.announcedSize;
        const QString errors = QString::fromUtf8(tool.readAllStandardError());
        EXPECT_TRUE(errors.contains(expected)) << qPrintable(errors);
        // The cases share this path, so a file left by any of them would also fail those after it.
        EXPECT_FALSE(QFile::exists(json));
    }
}
