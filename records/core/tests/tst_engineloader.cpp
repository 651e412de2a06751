/*
 * Checks how engine libraries are found, registered and refused, plus two small matters beside
 * them: list joining and facade handles. The loader tests compare the handle from
 * testmodel::engine() with what tvq::getEngine answers for no name, for another spelling of the
 * path and for a missing file. Later tests build models on that same engine, so they depend on it
 * loading.
 */
#include "TestModel.h"

#include "TVQEngineUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(EngineLoader, NullNameLoadsOnceAndAnswersTheSameRoot)
{
    const TVQEngineApi first = testmodel::engine();
    const TVQEngineApi second = tvq::getEngine();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);
}

TEST(EngineLoader, AnotherNameOfTheSameFileAnswersTheRegisteredRoot)
{
    // The path leaves the program folder and comes back through "../bin/", so its text differs
    // while the file is the same.
    const QString roundabout =
        QStringLiteral(LOFTWISE_PROGRAM_DIR "/../bin/") + tvq::CTVQEngineUtils::libraryFileName();
    EXPECT_EQ(tvq::getEngine(roundabout), testmodel::engine());
}

// A library missing where it is named is never looked for in the current folder, where a file
// "TVQEngine" planted by anyone would run with the program's rights.
TEST(EngineLoader, MissingLibraryIsReportedWithItsPathAndNotTakenFromTheCurrentFolder)
{
    QTemporaryDir current;
    ASSERT_TRUE(current.isValid());
    // A real engine copied under the bare name makes a fallback to the current folder succeed,
    // which would then end in ADD_FAILURE.
    ASSERT_TRUE(QFile::copy(QStringLiteral(LOFTWISE_PROGRAM_DIR "/") +
                                tvq::CTVQEngineUtils::libraryFileName(),
                            current.filePath(QStringLiteral("TVQEngine"))));
    // The current folder belongs to the whole process, so it is kept here and put back after the
    // try block for the tests that follow.
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(current.path());
    const QString missing = QDir::temp().filePath(QStringLiteral("no-such-folder/TVQEngine.so"));
    try {
        tvq::getEngine(missing);
        ADD_FAILURE() << "a missing library loaded";
    } catch (const TVQException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Platform engine file %1 does not exist")
                                   .arg(QDir::toNativeSeparators(missing)));
        EXPECT_EQ(e.code(), -1);
    }
    QDir::setCurrent(oldCurrent);
}

TEST(EngineLoader, ModelsTakeAnExpressionEngine)
{
    const TVQEngineApi engine = testmodel::engine();
    const TVQModel model = engine.createModel(false, engine.expressionEngine());
    ASSERT_FALSE(model.isEmpty());
    EXPECT_EQ(model.databaseCount(), 0);
}

TEST(EngineLoader, UnregisteringAnUnknownFileIsRefused)
{
    const QString unknown = QStringLiteral(LOFTWISE_SOURCE_DIR "/CMakeLists.txt");
    EXPECT_THROW(tvq::unregisterEngine(unknown), TVQException);
}

TEST(EngineLoader, AppendCommaSeparated)
{
    struct Case
    {
        const char *item;
        const char *list;
        const char *expected;
    };
    // The item comes first and the list second: "c" with "a,b" gives "a,b,c", and an empty list
    // adds no leading comma.
    const Case cases[] = {{"b", "", "b"}, {"b", "a", "a,b"}, {"c", "a,b", "a,b,c"}};
    for (const Case &c : cases)
        EXPECT_EQ(appendCommaSeparated(QLatin1String(c.item), QLatin1String(c.list)),
                  QLatin1String(c.expected));
}

TEST(FacadeValues, CopiesShareTheInterfaceAndCompareByPointer)
{
    const TVQModel model = testmodel::floorModel();
    const TVQTable a = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    // findTable takes the table name before the database, the reverse of tableByName.
    TVQTable b = model.findTable(QStringLiteral("Floor"), QStringLiteral("DB"));
    EXPECT_EQ(a, b);
    b = model.tableByName(QString(), QStringLiteral("Room"));
    EXPECT_NE(a, b);
    b = b;
    EXPECT_FALSE(b.isEmpty());
    EXPECT_TRUE(TVQTable().isEmpty());
}
