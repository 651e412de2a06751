/*
 * Checks the binary stream of a definition and the text form of that stream: exact bytes for small
 * definitions, a golden file for the full one, and errors for cut input and for texts that GBK
 * cannot hold. streamOf() saves a definition to bytes, and loads() reads bytes into a new one and
 * turns an XKQException into false. Whole definitions are compared by their dumps.
 */
#include "CTVQSubModelInfo.h"
#include "SubModelDump.h"
#include "SubModelFixture.h"
#include "TVQEnums.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <random>

namespace {

QByteArray streamOf(const CTVQSubModelInfo &info)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    info.saveToStream(&buffer);
    return buffer.data();
}

// Loads the bytes into a fresh definition; false when the reader raised.
bool loads(const QByteArray &bytes, QString *dump = nullptr)
{
    // QBuffer works on a byte array that it does not own and that is not const, so it gets a copy
    // that outlives it.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    SubModelRef info;
    try {
        // Only XKQException counts as refused input; an exception of another type leaves this
        // function and fails the test.
        info->loadFromStream(&buffer);
    } catch (const XKQException &) {
        return false;
    }
    // Filled only after a complete load, so the caller's text stays untouched when reading fails.
    if (dump)
        *dump = dumpSubModel(*info);
    return true;
}

QString goldenPath()
{
    return QDir(QStringLiteral(SUBMODEL_TEST_DATA)).filePath(QStringLiteral("full.stream"));
}

} // namespace

TEST(SubModelStream, AnEmptyDefinitionIsItsIdAndFiveEmptyCounts)
{
    SubModelRef info;
    info->setID(QStringLiteral("E"));
    // A short string is a length byte and its text, so 01 45 is "E". The counts that follow take
    // four bytes each.
    EXPECT_EQ(streamOf(*info).toHex(' '),
              QByteArray("01 45 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
}

TEST(SubModelStream, InheritedAndAllFieldsCarryOnlyWhatTheyUse)
{
    SubModelRef info;
    TVQSubModelTableInfo *table = info->tableInfos().add(QString(), QString());
    table->setFilter(QStringLiteral("never"));
    table->fieldInfos().add(QStringLiteral("*"));
    table->fieldInfos().add(QStringLiteral("A"));
    const QByteArray bytes = streamOf(*info);
    // No filter items after the flags for an empty table name, then the field count.
    const QByteArray fields = QByteArray::fromHex("02000000"
                                                  "00000000"
                                                  "012a"
                                                  "00000000"
                                                  "0141"
                                                  "00");
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("0000") + fields)) << bytes.toHex().constData();
}

TEST(SubModelStream, TheFullDefinitionMatchesItsGoldenAndReadsBackWhole)
{
    SubModelRef info;
    fillFullDefinition(*info);
    const QByteArray bytes = streamOf(*info);
    // With the variable set, the golden file is rewritten from the current output before it is
    // compared, so such a run cannot show a change in the format. The file is closed at the end of
    // the block, before it is opened again for reading.
    if (qEnvironmentVariableIsSet("SUBMODEL_WRITE_GOLDENS")) {
        QFile golden(goldenPath());
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(bytes);
    }
    QFile golden(goldenPath());
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, golden.readAll());
    // A second object filled in the same way has to give the same bytes, so nothing that varies
    // between objects may enter the stream.
    SubModelRef again;
    fillFullDefinition(*again);
    EXPECT_EQ(streamOf(*again), bytes) << "two writes differ";

    QString dump;
    ASSERT_TRUE(loads(bytes, &dump));
    EXPECT_EQ(dump, dumpSubModel(*info));
}

TEST(SubModelStream, TheTextFormCarriesEveryByte)
{
    SubModelRef info;
    fillFullDefinition(*info);
    // Zero bytes inside a text besides those of the counts, and GBK bytes above 127.
    info->preSQLInfos().at(0)->setTexts(QStringLiteral("楼层\t"),
                                        QStringLiteral("x") + QChar(0) + QStringLiteral("y"));
    const QString text = info->streamText();
    // The text has one character for each byte of the stream, and zero bytes do not end it.
    EXPECT_EQ(text.size(), streamOf(*info).size());
    SubModelRef read;
    read->setStreamText(text);
    EXPECT_EQ(dumpSubModel(*read), dumpSubModel(*info));
    EXPECT_EQ(read->streamText(), text);
}

TEST(SubModelStream, TextsAreReadAsTheyWereWritten)
{
    SubModelRef info;
    info->tableInfos()
        .add(QString(), QStringLiteral("Tbl"))
        ->fieldInfos()
        .add(QStringLiteral("Fld"));
    // Adding a field takes the blanks out of its name, so they are put straight into the bytes.
    // The length byte has to change with the text: 03 "Tbl" becomes 05 " Tbl ", and 03 "Fld"
    // becomes 04 "F ld".
    QByteArray bytes = streamOf(*info);
    // A table name with blanks around it and a field name with one inside.
    bytes.replace(QByteArray::fromHex("0354626c"), QByteArray::fromHex("052054626c20"));
    bytes.replace(QByteArray::fromHex("03466c64"), QByteArray::fromHex("0446206c64"));
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    SubModelRef read;
    read->loadFromStream(&buffer);
    const TVQSubModelTableInfo *table = read->tableInfos().at(0);
    EXPECT_EQ(table->tableName(), QStringLiteral(" Tbl "));
    EXPECT_EQ(table->fieldInfos().at(0)->fieldName(), QStringLiteral("F ld"));
}

TEST(SubModelStream, EachListWritesAndReadsItsOwnBlock)
{
    SubModelRef info;
    fillFullDefinition(*info);
    const TVQSubModelTableInfo *floors = info->tableInfos().at(0);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The three blocks stand one behind the other and are loaded in the same order, so each load
    // has to stop exactly where its block ends.
    floors->fieldInfos().save(&buffer);
    floors->readonlyRuleDefs().save(&buffer);
    floors->save(&buffer);
    buffer.seek(0);
    SubModelRef read;
    TVQSubModelTableInfo *table = read->tableInfos().add(QString(), QString());
    table->fieldInfos().load(&buffer);
    EXPECT_EQ(table->fieldInfos().count(), floors->fieldInfos().count());
    table->readonlyRuleDefs().load(&buffer);
    const auto *rule = dynamic_cast<TVQSubModelReadonlyRuleDef *>(table->readonlyRuleDefs().at(0));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->fieldConstraint(), QStringLiteral("Name, Level"));
    // Replaces the fields and rules loaded above; added to them, they would appear twice in the
    // dump.
    table->load(&buffer);
    EXPECT_EQ(dumpSubModelTable(*table), dumpSubModelTable(*floors));
}

struct RefusedCase
{
    const char *name;
    QString text;
    // True puts the text into the catalog, a short string; false puts it into the filter, a long
    // one.
    bool shortString;
};

TEST(SubModelStream, TextsGbkCannotHoldAreRefused)
{
    // The length of a short string is a single byte, so 255 is the limit: 128 characters of two
    // bytes each make 256.
    const RefusedCase cases[] = {
        {"256 GBK bytes in a short string", QString(128, QChar(0x697C)), true},
        {"outside GBK in a short string", QStringLiteral("snow ☃"), true},
        {"outside GBK in a long string", QStringLiteral("emoji 😀"), false},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.name);
        SubModelRef info;
        TVQSubModelTableInfo *table = info->tableInfos().add(QString(), QStringLiteral("T"));
        if (c.shortString)
            table->setCatalog(c.text);
        else
            table->setFilter(c.text);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_THROW(info->saveToStream(&buffer), XKQException);
        // The text form raises too: an empty text would read back as an empty definition.
        EXPECT_THROW(info->streamText(), XKQException);
    }
    SubModelRef fits;
    // 127 characters of two bytes and one of a single byte make 255, the longest text that fits.
    fits->setID(QString(127, QChar(0x697C)) + QLatin1Char('x'));
    QString dump;
    ASSERT_TRUE(loads(streamOf(*fits), &dump));
    EXPECT_EQ(dump, dumpSubModel(*fits));
}

TEST(SubModelStream, EveryPrefixAndSeededByteFlipLoadsOrRaises)
{
    SubModelRef info;
    fillFullDefinition(*info);
    const QByteArray bytes = streamOf(*info);
    // Stops one byte short of the full stream, which is the only length that may load.
    for (int length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(loads(bytes.left(length))) << "a prefix of " << length << " bytes loaded";
    // The text form too: a cut text is an error, not a definition read as far as it goes.
    SubModelRef cut;
    EXPECT_THROW(cut->setStreamText(info->streamText().left(bytes.size() / 2)), XKQException);
    // The fixed seed makes a failing run repeatable with the same standard library.
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> position(0, bytes.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    for (int round = 0; round < 2000; ++round) {
        QByteArray flipped = bytes;
        // Changes one, two or three bytes in turn, as round % 3 runs from 0 to 2.
        for (int n = 1 + round % 3; n > 0; --n)
            flipped[position(random)] = char(value(random));
        // The result is not checked, because a changed byte inside a text can still load. The
        // round fails only when something other than an XKQException comes out.
        loads(flipped);
    }
    // An empty id and then a count of 2147483647, far more than the bytes that follow could hold.
    const QByteArray hugeCount = QByteArray::fromHex("00"
                                                     "ffffff7f");
    EXPECT_FALSE(loads(hugeCount));
    // The same place read as a signed number is -1, which has to be refused and not taken for an
    // empty list.
    const QByteArray negativeCount = QByteArray::fromHex("00"
                                                         "ffffffff");
    EXPECT_FALSE(loads(negativeCount));
}
