/*
 * Checks a list of code and value definitions: its text and stream forms, lookup before and after
 * validation, change hooks and reference counting. A test typically holds the list by one counted
 * reference, fills it with addDefinition and compares contents, bytes or the exception raised.
 * HookLog records the list at every hook call, which shows the order in which a replacement takes
 * place. The TVQExtPropDefs tests run the engine's list, where definitions returned through the
 * interface carry a reference that the caller must release.
 */
#include "CTVQExtPropDefs.h"
#include "GMemoryStream.h"
#include "GridSettingTestSupport.h"
#include "TVQException.h"
#include "XKQGridSettingXMLBaseReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A list held as a layout part holds it: one reference, given back at the end.
struct Defs
{
    // Default construction already yields a usable empty list, so tests can call through it at
    // once.
    XKQExtPropDefsRef ref;
    CXKQExtPropDefs *operator->() const { return ref.get(); }
};

QByteArray streamOf(const CXKQExtPropDefs &defs)
{
    GMemoryStream stream(QIODevice::ReadWrite);
    defs.saveToStream(&stream);
    return stream.data();
}

void readInto(CXKQExtPropDefs &defs, const QByteArray &bytes)
{
    QByteArray data = bytes;
    GMemoryStream stream(&data, false, QIODevice::ReadOnly);
    defs.loadFromStream(&stream);
}

// The definition joins the list empty and gets its code and value afterwards, so the list briefly
// holds an entry without a code.
void addDefinition(CXKQExtPropDefs &defs, const QString &code, const QString &value)
{
    CXKQExtPropDef *definition = defs.add();
    definition->setCode(code);
    definition->setValue(value);
}

} // namespace

TEST(ExtPropDefs, NewListIsEmptyInEveryForm)
{
    Defs defs;
    EXPECT_EQ(defs->count(), 0);
    EXPECT_TRUE(defs->text().isEmpty());
    // An empty list still writes its count, four zero bytes, and nothing after it.
    EXPECT_EQ(streamOf(*defs.ref.get()), hexBytes("00000000"));
}

TEST(ExtPropDefs, TextFormStartsWithTheSeparatorAndReadsBack)
{
    Defs defs;
    addDefinition(*defs.ref.get(), "A", "1");
    addDefinition(*defs.ref.get(), "B", "2");
    // The separator stands before the first definition too, so splitting this text gives an empty
    // leading part. Reading must skip that part, or the copy would hold three definitions.
    EXPECT_EQ(defs->text(), QStringLiteral(" | A=1 | B=2"));

    Defs copy;
    copy->setText(defs->text());
    ASSERT_EQ(copy->count(), 2);
    EXPECT_EQ(copy->item(1)->code(), QStringLiteral("B"));
    EXPECT_EQ(copy->item(1)->value(), QStringLiteral("2"));
}

TEST(ExtPropDefs, SetTextTrimsEachPartAsAWhole)
{
    Defs defs;
    // The text splits into "a=1", "", "b = 2", "c" and "". The two empty parts are skipped and the
    // other three become definitions.
    defs->setText(QStringLiteral("a=1||b = 2|c|"));
    ASSERT_EQ(defs->count(), 3);
    EXPECT_EQ(defs->item(0)->code(), QStringLiteral("a"));
    EXPECT_EQ(defs->item(0)->value(), QStringLiteral("1"));
    // Trimming acts on the whole part and not on each side of the equals sign, so "b = 2" keeps
    // its inner spaces. The code read from text therefore holds a space that setCode would have
    // removed.
    EXPECT_EQ(defs->item(1)->code(), QStringLiteral("b "));
    EXPECT_EQ(defs->item(1)->value(), QStringLiteral(" 2"));
    // The part "c" has no equals sign: it still takes a place in the list, but with an empty code
    // and value.
    EXPECT_TRUE(defs->item(2)->code().isEmpty());
    EXPECT_TRUE(defs->item(2)->value().isEmpty());
}

// Split at every "=", a value holding one would empty the definition: the list's own text form
// of a definition Filter=Kind=1 could not be read back.
TEST(ExtPropDefs, DefinitionTextSplitsAtTheFirstEqualsSign)
{
    struct Case
    {
        const char *text;
        const char *code;
        const char *value;
    };
    // A missing value and a missing equals sign differ: "k=" keeps the code k with an empty value,
    // while "novalue" leaves both sides empty instead of becoming a code.
    const Case cases[] = {
        {"x=y=z", "x", "y=z"},
        {"Formula==A+B", "Formula", "=A+B"},
        {"k=", "k", ""},
        {"novalue", "", ""},
    };
    for (const Case &c : cases) {
        Defs defs;
        CXKQExtPropDef *definition = defs->add();
        definition->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(definition->code(), QString::fromUtf8(c.code)) << c.text;
        EXPECT_EQ(definition->value(), QString::fromUtf8(c.value)) << c.text;
    }

    Defs defs;
    addDefinition(*defs.ref.get(), "Filter", "Kind=1");
    Defs copy;
    // The text read here is " | Filter=Kind=1"; cutting at the first equals sign gives Filter and
    // "Kind=1" again.
    copy->setText(defs->text());
    ASSERT_EQ(copy->count(), 1);
    EXPECT_EQ(copy->item(0)->code(), QStringLiteral("Filter"));
    EXPECT_EQ(copy->item(0)->value(), QStringLiteral("Kind=1"));
}

TEST(ExtPropDefs, SetCodeStoresTheCodeTrimmed)
{
    Defs defs;
    defs->add()->setCode(QStringLiteral("  Width  "));
    EXPECT_EQ(defs->item(0)->code(), QStringLiteral("Width"));
}

TEST(ExtPropDefs, LookupIgnoresCaseUntilValidateBuildsTheExactIndex)
{
    Defs defs;
    addDefinition(*defs.ref.get(), "Height", "1");
    addDefinition(*defs.ref.get(), "Width", "2");
    // Without an index the lookup compares codes regardless of case, so WIDTH finds Width at
    // position 1. After validate only the exact spelling matches and the same call answers -1.
    EXPECT_EQ(defs->indexOf(QStringLiteral("WIDTH")), 1);
    defs->validate();
    EXPECT_EQ(defs->indexOf(QStringLiteral("WIDTH")), -1);
    EXPECT_EQ(defs->indexOf(QStringLiteral("Width")), 1);
    // Removing Height shifts Width from 1 to 0. An index left as validate built it would still
    // answer 1, so a removal has to renew or drop it.
    defs->removeAt(0);
    EXPECT_EQ(defs->indexOf(QStringLiteral("Width")), 0);
}

TEST(ExtPropDefs, ValidateRefusesEmptyAndRepeatedCodes)
{
    struct Case
    {
        QStringList codes;
        QString message;
    };
    // An empty message marks codes that must pass. "X" and "x" do, because validation compares
    // exactly, although a lookup before validation would treat them as the same code.
    const Case cases[] = {
        {{"X", "X"}, QStringLiteral("Extended attribute code[X] is repeated")},
        {{"X", "x"}, QString()},
        {{"A", ""}, QStringLiteral("Extended attribute code cannot be null")},
    };
    for (const Case &c : cases) {
        Defs defs;
        for (const QString &code : c.codes)
            addDefinition(*defs.ref.get(), code, QString());
        if (c.message.isEmpty()) {
            EXPECT_NO_THROW(defs->validate());
            continue;
        }
        try {
            defs->validate();
            // Reached only when validate raised nothing, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << qPrintable(c.codes.join(','));
        } catch (const XKQException &e) {
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.code(), -1);
        }
    }
}

// An index of only the codes before the failing definition would answer -1 for the codes after
// it (Height below), which the list does hold.
TEST(ExtPropDefs, AFailedValidateLeavesNoPartialIndex)
{
    Defs defs;
    addDefinition(*defs.ref.get(), "Width", "1");
    addDefinition(*defs.ref.get(), "", "2");
    addDefinition(*defs.ref.get(), "Height", "3");
    EXPECT_THROW(defs->validate(), XKQException);
    // Lookups still walk the whole list, ignoring case.
    EXPECT_EQ(defs->indexOf(QStringLiteral("Height")), 2);
    EXPECT_EQ(defs->indexOf(QStringLiteral("WIDTH")), 0);
}

TEST(ExtPropDefs, InsertAndRemoveOutsideTheListAppendOrDoNothing)
{
    Defs defs;
    addDefinition(*defs.ref.get(), "A", "1");
    addDefinition(*defs.ref.get(), "B", "2");
    // Position 5 lies beyond the two definitions, so the new one is appended and C lands at
    // position 2.
    defs->insert(5)->setCode(QStringLiteral("C"));
    EXPECT_EQ(defs->item(2)->code(), QStringLiteral("C"));
    defs->removeAt(-1);
    // The count is one past the last position, so this call and the one with -1 test both edges;
    // neither removes anything.
    defs->removeAt(defs->count());
    EXPECT_EQ(defs->count(), 3);
    // Moves the last definition to the front, turning A, B, C into C, A, B.
    defs->move(2, 0);
    EXPECT_EQ(defs->item(0)->code(), QStringLiteral("C"));
    // Unlike insert and removeAt, move does not tolerate a position outside the list: with three
    // definitions the last valid target is 2.
    EXPECT_THROW(defs->move(0, 3), XKQException);
}

// A holder that takes a definition this way may outlive its place in the list: clearing the
// list must not free it while the holder still uses it.
TEST(ExtPropDefs, ReferencedVariantsKeepTheDefinitionForTheCaller)
{
    using Take = std::function<CXKQExtPropDef *(CXKQExtPropDefs &)>;
    // The position is where the taken definition must sit in a list that starts as A, B. Inserting
    // at 1 puts the new one between them, adding puts it at 2, and both lookups yield B, the code
    // "b" matching because no exact index has been built.
    const struct
    {
        const char *name;
        Take take;
        int position;
    } cases[] = {
        {"insertReferenced", [](CXKQExtPropDefs &d) { return d.insertReferenced(1); }, 1},
        {"addReferenced", [](CXKQExtPropDefs &d) { return d.addReferenced(); }, 2},
        {"itemReferenced", [](CXKQExtPropDefs &d) { return d.itemReferenced(1); }, 1},
        {"findByCodeReferenced",
         [](CXKQExtPropDefs &d) { return d.findByCodeReferenced(QStringLiteral("b")); }, 1},
    };
    for (const auto &c : cases) {
        Defs defs;
        addDefinition(*defs.ref.get(), "A", "1");
        addDefinition(*defs.ref.get(), "B", "2");
        CXKQExtPropDef *definition = c.take(*defs.ref.get());
        ASSERT_NE(definition, nullptr) << c.name;
        EXPECT_EQ(defs->item(c.position), definition) << c.name;
        // Copied before the clear, so that the comparison afterwards reads the definition once the
        // list has let go of it. The code is "B" for the two lookups and empty for the two new
        // definitions.
        const QString code = definition->code();
        defs->clear();
        EXPECT_EQ(definition->code(), code) << c.name;
        // The caller's reference was the last one.
        EXPECT_EQ(definition->Release(), 0u) << c.name;
    }

    Defs defs;
    // A code that is not found gives null, whereas a position outside the list raises.
    EXPECT_EQ(defs->findByCodeReferenced(QStringLiteral("missing")), nullptr);
    EXPECT_THROW(defs->itemReferenced(0), XKQException);
}

// A definition made by the list but never added is the caller's: the list neither counts nor
// frees it, and the caller's reference is the only one.
TEST(ExtPropDefs, ADefinitionMadeAndNeverAddedBelongsToItsCaller)
{
    // The flag tells which class the list must create: the engine list has to make engine
    // definitions even when called through the base class.
    const struct
    {
        const char *name;
        std::function<CXKQExtPropDefs *()> make;
        bool engineDefinition;
    } cases[] = {
        {"grid list", [] { return new CXKQExtPropDefs; }, false},
        {"engine list", [] { return new CTVQExtPropDefs; }, true},
    };
    for (const auto &c : cases) {
        XKQExtPropDefsRef defs(c.make());
        addDefinition(*defs, "A", "1");
        CXKQExtPropDef *definition = defs->createExtPropDef();
        ASSERT_NE(definition, nullptr) << c.name;
        // The definition knows the list that made it, although the list does not hold it.
        EXPECT_EQ(definition->owner(), defs.get()) << c.name;
        EXPECT_EQ(dynamic_cast<CTVQExtPropDef *>(definition) != nullptr, c.engineDefinition)
            << c.name;
        definition->setCode(QStringLiteral(" B "));
        EXPECT_EQ(definition->code(), QStringLiteral("B")) << c.name;
        EXPECT_EQ(defs->count(), 1) << c.name;
        EXPECT_EQ(defs->findByCode(QStringLiteral("B")), nullptr) << c.name;
        // The definition arrives with no reference counted. AddRef makes the first one, and the
        // matching Release returns 0 and ends the definition.
        definition->AddRef();
        EXPECT_EQ(definition->Release(), 0u) << c.name;
    }
}

TEST(ExtPropDefs, StreamFormOfOneDefinition)
{
    Defs defs;
    addDefinition(*defs.ref.get(), "A", "1");
    // The count takes four bytes, low byte first. Then comes the code behind a one-byte length
    // (01, 41 for "A") and the value behind a four-byte length (01000000, 31 for "1").
    EXPECT_EQ(streamOf(*defs.ref.get()), hexBytes("01000000 0141 0100000031"));

    GMemoryStream pair(QIODevice::ReadWrite);
    // A definition saved alone writes the same bytes without the count in front.
    defs->item(0)->saveToStream(&pair);
    EXPECT_EQ(pair.data(), hexBytes("0141 0100000031"));
    // Reading goes through setCode, which trims.
    QByteArray bytes = hexBytes("03204220 0100000032");
    GMemoryStream stream(&bytes, false, QIODevice::ReadOnly);
    defs->item(0)->loadFromStream(&stream);
    // The three code bytes 20 42 20 spell " B ", which is stored as "B".
    EXPECT_EQ(defs->item(0)->code(), QStringLiteral("B"));
    EXPECT_EQ(defs->item(0)->value(), QStringLiteral("2"));
}

TEST(ExtPropDefs, StreamFormCarriesChineseTextAsGbk)
{
    Defs defs;
    addDefinition(*defs.ref.get(), QString::fromUtf8("宋体"), QString::fromUtf8("宋体"));
    // The lengths count GBK bytes and not characters: two characters take four bytes, hence 04
    // before the code and 04000000 before the value.
    EXPECT_EQ(streamOf(*defs.ref.get()), hexBytes("01000000 04CBCECCE5 04000000CBCECCE5"));
    Defs copy;
    copy->assign(*defs.ref.get());
    EXPECT_EQ(copy->item(0)->value(), QString::fromUtf8("宋体"));
}

TEST(ExtPropDefs, TextGbkCannotHoldIsRefused)
{
    Defs defs;
    // These four UTF-8 bytes are a single emoji, which has no GBK form. Saving has to raise, since
    // a substitute character would silently change the value.
    addDefinition(*defs.ref.get(), "Icon", QString::fromUtf8("\xF0\x9F\x98\x80"));
    EXPECT_THROW(streamOf(*defs.ref.get()), XKQException);
}

TEST(ExtPropDefs, ShortOrForeignStreamRaisesAndKeepsTheList)
{
    Defs defs;
    addDefinition(*defs.ref.get(), "Keep", "1");
    const QByteArray cases[] = {
        hexBytes("01000000 0141 01000000"),   // value cut short
        hexBytes("02000000 0141 0100000031"), // count beyond the data
        hexBytes("01000000 0541"),            // code cut short
    };
    // One list serves all three cases, so each failed read starts from what the previous one left
    // behind.
    for (const QByteArray &bytes : cases) {
        EXPECT_THROW(readInto(*defs.ref.get(), bytes), XKQException) << bytes.toHex().constData();
        ASSERT_EQ(defs->count(), 1);
        EXPECT_EQ(defs->item(0)->code(), QStringLiteral("Keep"));
    }
}

TEST(ExtPropDefs, ACountOfZeroOrLessReadsAsAnEmptyList)
{
    // The count is read as a signed number, low byte first: FFFFFFFF is -1 and 00000080 is
    // -2147483648. Both empty the list just as zero does, and the definition held before is gone.
    for (const char *count : {"00000000", "FFFFFFFF", "00000080"}) {
        Defs defs;
        addDefinition(*defs.ref.get(), "Gone", "1");
        QByteArray data = hexBytes(count) + hexBytes("0141");
        GMemoryStream stream(&data, false, QIODevice::ReadOnly);
        defs->loadFromStream(&stream);
        EXPECT_EQ(defs->count(), 0) << count;
        EXPECT_EQ(stream.pos(), 4) << count; // what follows is left to the next reader
    }
}

// Records the list as each hook sees it: count, then the last definition's code and value.
class HookLog : public CXKQExtPropDefs
{
public:
    QStringList calls;

    void beforeChange() override { calls << QStringLiteral("before ") + state(); }
    void afterChange() override { calls << QStringLiteral("after ") + state(); }

private:
    // Two definitions ending in B=2 give "2 B=2"; an empty list has no last definition and gives
    // the bare "0".
    QString state() const
    {
        if (count() == 0)
            return QStringLiteral("0");
        const CXKQExtPropDef *last = item(count() - 1);
        // Code and value go in through one arg call, so a "%3" inside a code would not be replaced
        // by the value.
        return QStringLiteral("%1 %2=%3").arg(count()).arg(last->code(), last->value());
    }
};

TEST(ExtPropDefs, EveryWayOfReplacingTheListAddsAndSetsEachDefinitionThroughTheHooks)
{
    Defs source;
    addDefinition(*source.ref.get(), "A", "1");
    addDefinition(*source.ref.get(), "B", "2");
    const std::pair<const char *, std::function<void(CXKQExtPropDefs &)>> ways[] = {
        {"stream", [&](CXKQExtPropDefs &defs) { readInto(defs, streamOf(*source.ref.get())); }},
        {"definitions", [](CXKQExtPropDefs &defs) { defs.setDefinitions({{"A", "1"}, {"B", "2"}}); }},
        {"assign", [&](CXKQExtPropDefs &defs) { defs.assign(*source.ref.get()); }},
    };
    for (const auto &way : ways) {
        XKQExtPropDefsRef ref(new HookLog);
        auto &defs = static_cast<HookLog &>(*ref.get());
        addDefinition(defs, "Old", "0");
        // Drops what adding the old definition logged, leaving only the calls of the replacement.
        defs.calls.clear();
        way.second(defs);
        // The log opens with "before 0", so the old definition has already gone, and no hook
        // reported its removal. Each new definition then makes three pairs of calls: added empty,
        // code set, value set. Two definitions thus give twelve entries, the same for all three
        // ways.
        EXPECT_EQ(defs.calls, QStringList({"before 0", "after 1 =", "before 1 =", "after 1 A=",
                                           "before 1 A=", "after 1 A=1", "before 1 A=1",
                                           "after 2 =", "before 2 =", "after 2 B=",
                                           "before 2 B=", "after 2 B=2"}))
            << way.first;
    }
}

// The second definition is cut short after the first was read whole.
TEST(ExtPropDefs, AFailedReadCallsNoHook)
{
    XKQExtPropDefsRef ref(new HookLog);
    auto &defs = static_cast<HookLog &>(*ref.get());
    addDefinition(defs, "Keep", "1");
    defs.calls.clear();
    // The second code announces five bytes but only 42 43 43 follow. The hooks stay silent because
    // the whole stream must be read before the list is changed, which also keeps the old
    // definition in place.
    EXPECT_THROW(readInto(defs, hexBytes("02000000 0141 0100000031 0542 4343")), XKQException);
    EXPECT_TRUE(defs.calls.isEmpty());
    EXPECT_EQ(defs.text(), QStringLiteral(" | Keep=1"));
}

TEST(TVQExtPropDefs, AnswersItsOwnInterfaceAndIUnknownOnly)
{
    auto *defs = new CTVQExtPropDefs;
    // The test's own reference keeps the list alive, so the Release after each successful query is
    // not the last one.
    defs->AddRef();
    void *out = nullptr;
    EXPECT_EQ(defs->QueryInterface(iidITVQExtPropDefs(), &out), S_OK);
    EXPECT_EQ(out, static_cast<ITVQExtPropDefs *>(defs));
    // A successful query counts a reference for the caller, which is given back here.
    static_cast<ITVQExtPropDefs *>(out)->Release();
    EXPECT_EQ(defs->QueryInterface(iidIUnknown(), &out), S_OK);
    static_cast<IUnknown *>(out)->Release();
    // The list is asked for the interface of a single definition. The pointer still holds the
    // result of the previous query, so the null check below proves that a refusal clears it.
    EXPECT_EQ(defs->QueryInterface(iidITVQExtPropDef(), &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    static_cast<ITVQExtPropDefs *>(defs)->Release();
}

TEST(TVQExtPropDefs, BothClassesAnswerTheEngineIdentifiers)
{
    auto *defs = new CTVQExtPropDefs;
    defs->AddRef();
    // No Release answers this call: the definition is left to the list.
    CTVQExtPropDef *definition = defs->addDefinition();
    // The identifiers are spelled out and not taken from the iid functions, because a wrong
    // constant there would still match itself.
    const struct
    {
        IUnknown *object;
        const char *id;
    } cases[] = {
        {static_cast<ITVQExtPropDefs *>(defs), "{5042DE06-B331-B576-7C10-8CA8E3235C99}"},
        {static_cast<ITVQExtPropDef *>(definition), "{8B4AFFDD-EB56-B89D-7C72-54F17CA27368}"},
    };
    for (const auto &c : cases) {
        void *out = nullptr;
        EXPECT_EQ(c.object->QueryInterface(guidFromString(c.id), &out), S_OK) << c.id;
        EXPECT_EQ(out, c.object) << c.id;
        // The expectations above do not stop the test, so a refused query gets here with a null
        // pointer.
        if (out)
            static_cast<IUnknown *>(out)->Release();
    }
    static_cast<ITVQExtPropDefs *>(defs)->Release();
}

TEST(TVQExtPropDefs, TheInterfacesCarryEveryOperationOfTheList)
{
    XKQExtPropDefsRef ref(new CTVQExtPropDefs);
    auto *own = static_cast<CTVQExtPropDefs *>(ref.get());
    // Changes go through the interface pointer and are checked through the base class reference,
    // which shows that both work on the same list.
    ITVQExtPropDefs *list = own;
    list->setText(QStringLiteral("A=1 | B=2 | C=3"));
    EXPECT_EQ(list->text(), ref->text());
    EXPECT_EQ(list->indexOf(QStringLiteral("b")), 1);

    // The list goes from A, B, C to C, A, B; removing A then leaves C, B.
    list->move(2, 0);
    list->remove(QStringLiteral("A"));
    EXPECT_EQ(ref->text(), QStringLiteral(" | C=3 | B=2"));
    list->removeAt(1);
    EXPECT_EQ(ref->count(), 1);

    ITVQExtPropDef *byCode = list->findByCode(QStringLiteral("C"));
    ITVQExtPropDef *itemByCode = list->itemByCode(QStringLiteral("c"));
    // Both lookups return the same definition, "c" matching C regardless of case, but each counted
    // its own reference. That is why the test ends with two Release calls on one object.
    EXPECT_EQ(byCode, itemByCode);
    // Setting the text replaces the code as well, so the definition found as C is D from here on.
    byCode->setText(QStringLiteral("D=4"));
    EXPECT_EQ(byCode->text(), QStringLiteral("D=4"));
    EXPECT_EQ(ref->item(0)->code(), QStringLiteral("D"));

    // Only the address matters: a tag is a pointer that must come back unchanged.
    int marker = 0;
    list->setTag(&marker);
    byCode->setTag(&marker);
    EXPECT_EQ(ref->tag(), &marker);
    EXPECT_EQ(ref->item(0)->tag(), &marker);
    byCode->Release();
    itemByCode->Release();
}

TEST(TVQExtPropDefs, ReturnedDefinitionsCarryAReferenceForTheCaller)
{
    auto *defs = new CTVQExtPropDefs;
    defs->AddRef();
    ITVQExtPropDef *definition = defs->add();
    definition->setCode(QStringLiteral("Code"));
    // Gives back the caller's reference; the list has its own, so the definition stays and the
    // count remains 1.
    definition->Release();
    EXPECT_EQ(defs->count(), 1);
    EXPECT_EQ(defs->definitionAt(0)->code(), QStringLiteral("Code"));

    ITVQExtPropDef *byCode = defs->findByCode(QStringLiteral("code"));
    ITVQExtPropDef *byItem = defs->itemByCode(QStringLiteral("CODE"));
    EXPECT_EQ(byCode, byItem);
    void *out = nullptr;
    EXPECT_EQ(byCode->QueryInterface(iidITVQExtPropDef(), &out), S_OK);
    // The query adds a reference on top of the two from the lookups, so three Release calls belong
    // to this one definition.
    static_cast<ITVQExtPropDef *>(out)->Release();
    byCode->Release();
    byItem->Release();
    EXPECT_EQ(defs->findByCode(QStringLiteral("missing")), nullptr);

    // The variant without a reference for the caller.
    CTVQExtPropDef *first = defs->insertDefinition(0);
    EXPECT_EQ(defs->definitionAt(0), first);
    EXPECT_EQ(defs->count(), 2);
    static_cast<ITVQExtPropDefs *>(defs)->Release();
}

TEST(TVQExtPropDefs, CodesAreLimitedTo255CharactersAfterTrimming)
{
    XKQExtPropDefsRef defs(new CTVQExtPropDefs);
    CXKQExtPropDef *definition = defs->add();
    const QString longest(255, QLatin1Char('c'));
    // The text is 259 characters long with its spaces, so it passes only if trimming comes before
    // the length check.
    definition->setCode(QStringLiteral("  ") + longest + QStringLiteral("  "));
    EXPECT_EQ(definition->code(), longest);
    try {
        definition->setCode(QString(256, QLatin1Char('c')));
        ADD_FAILURE();
    } catch (const TVQException &e) {
        EXPECT_EQ(e.code(), 27);
        EXPECT_EQ(e.message(),
                  QStringLiteral("Length of character string must be less than or equal to 255"));
    }
    // The refused code must not replace the old one, so the check has to come before the
    // assignment.
    EXPECT_EQ(definition->code(), longest);
}

TEST(TVQExtPropDefs, AnOverLongCodeInAFileLeavesNoHalfMadeEntry)
{
    XKQExtPropDefsRef defs(new CTVQExtPropDefs);
    addDefinition(*defs.get(), "Old", "0");
    // The first entry is valid and the second has a code of 256 characters, one over the limit, so
    // the failure comes when one definition has already been read.
    const QString text = QStringLiteral("<c:ExtPropDefs><o:ExtPropDef Code=\"First\" Value=\"1\"/>"
                                        "<o:ExtPropDef Code=\"%1\" Value=\"2\"/></c:ExtPropDefs>")
                             .arg(QString(256, QLatin1Char('x')));
    const QDomDocument document = XKQGridSettingXMLBaseReader::parseText(text);
    EXPECT_THROW(
        XKQGridSettingXMLBaseReader().readExtPropDefs(document.documentElement(), *defs.get()),
        TVQException);
    // Neither the valid first entry nor an empty second one may remain. Adding a definition and
    // then setting its code directly in this list would leave both behind.
    ASSERT_EQ(defs->count(), 1);
    EXPECT_EQ(defs->item(0)->code(), QStringLiteral("Old"));
}
