// Damaged input never crashes a reader: every prefix and many seeded byte flips of a stream and
// of a layout file either load or raise XKQException, and a failed stream read leaves the
// document as it was.
#include "GridSettingTestSupport.h"
#include "XKQGridLayouts.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

// Applies to each fixture separately, so a test with two fixtures loads 3000 damaged copies.
constexpr int flipRounds = 1500;

using Factory = std::function<std::unique_ptr<XKQCustomGridSetting>()>;

// Loads the bytes into a document that already holds the fixture; true when they loaded.
bool loadsOrRaises(const Factory &make, const QByteArray &fixture, const QByteArray &bytes)
{
    auto target = make();
    loadStream(*target, fixture);
    try {
        loadStream(*target, bytes);
    } catch (const XKQException &) {
        // Compares saved bytes, which works because the fixture saves back to exactly the bytes it
        // was loaded from.
        EXPECT_EQ(streamBytes(*target), fixture) << "a failed read changed the document";
        return false;
    }
    // A successful load of damaged bytes has no expected content. Writing the document in both
    // forms makes the code walk through whatever was loaded.
    try {
        streamBytes(*target);
        xmlText(*target);
    } catch (const XKQException &) {
        // Text decoded from damaged bytes may have no GBK form to be written back in.
    }
    return true;
}

bool layoutLoadsOrRaises(const Factory &make, const QByteArray &bytes)
{
    auto target = make();
    // Only XKQException counts as a refusal; any other exception leaves the helper and fails the
    // test.
    try {
        // Invalid UTF-8 is replaced during decoding, so a cut or flip inside a character reaches
        // the parser as changed text.
        loadXml(*target, QString::fromUtf8(bytes));
        target->setUpdating(false);
        xmlText(*target);
    } catch (const XKQException &) {
        // Unlike a stream read, a failed layout load is not checked for what it left in the
        // document.
        return false;
    }
    return true;
}

QByteArray flipped(const QByteArray &bytes, std::mt19937 &random)
{
    QByteArray result = bytes;
    std::uniform_int_distribution<int> flips(1, 4);
    // The bytes must not be empty, or the range would run from 0 to -1.
    std::uniform_int_distribution<int> position(0, result.size() - 1);
    // Starts at 1 because XOR with 0 changes nothing. Two flips at the same position can still
    // cancel out, so a result may equal its input.
    std::uniform_int_distribution<int> mask(1, 255);
    for (int i = flips(random); i > 0; --i) {
        const int at = position(random);
        result[at] = char(result[at] ^ mask(random));
    }
    return result;
}

QByteArray layoutBytes(const char *folder, const char *file)
{
    registerGridLayouts();
    QFile layout(gridLayoutPath(QString::fromLatin1(folder), QString::fromLatin1(file)));
    // A file that does not open is recorded as a failure, but the function goes on and returns
    // empty bytes.
    EXPECT_TRUE(layout.open(QIODevice::ReadOnly));
    return layout.readAll();
}

struct StreamFixture
{
    const char *name;
    Factory make;
    QByteArray bytes;
};

// Each factory must make the kind of document its bytes were saved from, since the undamaged bytes
// are loaded into it first.
std::vector<StreamFixture> streamFixtures()
{
    return {
        {"grid", [] { return std::unique_ptr<XKQCustomGridSetting>(NamedGridSetting::create()); },
         streamBytes(*richGridSetting())},
        {"record grid",
         [] { return std::unique_ptr<XKQCustomGridSetting>(NamedRecordGridSetting::create()); },
         streamBytes(*richRecordGridSetting())},
    };
}

struct LayoutFixture
{
    const char *name;
    Factory make;
    QByteArray bytes;
};

std::vector<LayoutFixture> layoutFixtures()
{
    return {
        {"FloorSetting.TVF",
         [] { return std::unique_ptr<XKQCustomGridSetting>(NamedGridSetting::create()); },
         layoutBytes("ProjectInfo", "FloorSetting.TVF")},
        {"ProjectInfo.RGF",
         [] { return std::unique_ptr<XKQCustomGridSetting>(NamedRecordGridSetting::create()); },
         layoutBytes("ProjectInfo", "ProjectInfo.RGF")},
    };
}

} // namespace

TEST(DamagedInput, EveryPrefixOfAStreamRaises)
{
    for (const StreamFixture &fixture : streamFixtures()) {
        SCOPED_TRACE(fixture.name);
        // Runs from the empty stream to one byte short of the whole. Every one of these must
        // raise, so even a missing last byte has to be noticed.
        for (int length = 0; length < fixture.bytes.size(); ++length)
            EXPECT_FALSE(loadsOrRaises(fixture.make, fixture.bytes, fixture.bytes.left(length)))
                << length;
        EXPECT_TRUE(loadsOrRaises(fixture.make, fixture.bytes, fixture.bytes));
    }
}

TEST(DamagedInput, FlippedStreamBytesLoadOrRaise)
{
    for (const StreamFixture &fixture : streamFixtures()) {
        SCOPED_TRACE(fixture.name);
        // The fixed seed repeats the same damage on each run, so a failing round can be
        // reproduced.
        std::mt19937 random(20261213);
        // The result is ignored because both outcomes are allowed; failures come from the check
        // inside the helper or from another kind of exception.
        for (int round = 0; round < flipRounds; ++round)
            loadsOrRaises(fixture.make, fixture.bytes, flipped(fixture.bytes, random));
    }
}

TEST(DamagedInput, EveryPrefixOfALayoutLoadsOrRaises)
{
    for (const LayoutFixture &fixture : layoutFixtures()) {
        SCOPED_TRACE(fixture.name);
        // Either outcome is accepted here, since a prefix that lacks only trailing white space is
        // still a complete XML document.
        for (int length = 0; length < fixture.bytes.size(); ++length)
            layoutLoadsOrRaises(fixture.make, fixture.bytes.left(length));
        EXPECT_TRUE(layoutLoadsOrRaises(fixture.make, fixture.bytes));
    }
}

TEST(DamagedInput, FlippedLayoutBytesLoadOrRaise)
{
    for (const LayoutFixture &fixture : layoutFixtures()) {
        SCOPED_TRACE(fixture.name);
        // The generator starts afresh for each fixture, so the damage to one does not depend on
        // the size of the other.
        std::mt19937 random(1213);
        for (int round = 0; round < flipRounds; ++round)
            layoutLoadsOrRaises(fixture.make, flipped(fixture.bytes, random));
    }
}
