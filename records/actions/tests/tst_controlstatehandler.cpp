// A control state that follows an expression on the current record of a data source.
#include "ActionModels.h"

#include "TVQControlStateHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace actionmodels;

namespace {

class StateLog : public ITVQControlStateSetter
{
public:
    void setState(const QString &propertyName, bool value) override
    {
        log << QStringLiteral("%1=%2").arg(propertyName).arg(value);
    }
    QStringList log;
};

} // namespace

TEST(ControlStateHandler, WithoutARecordLiteralsOrTheDefaultHold)
{
    struct Case
    {
        const char *expression;
        bool defaultValue;
        const char *reported;
    };
    const Case cases[] = {
        {"", true, "Enabled=1"},
        {" true ", false, "Enabled=1"},
        {"FALSE", true, "Enabled=0"},
        {"Name = 'A'", true, "Enabled=1"},
        {"Name = 'A'", false, "Enabled=0"},
    };
    for (const Case &c : cases) {
        StateLog states;
        TVQControlStateHandler handler(&states, QStringLiteral(" Enabled "),
                                       QLatin1String(c.expression), c.defaultValue, nullptr, {});
        handler.refresh();
        EXPECT_EQ(states.log, QStringList({QLatin1String(c.reported)})) << c.expression;
        EXPECT_FALSE(handler.hasEvaluator());
    }
}

TEST(ControlStateHandler, FollowsTheCurrentRowAndTheRecordsValues)
{
    const TVQModel model = siteModel();
    TVQDataSource source;
    TVQDataSource other; // outlives the handler that ends up attached to it
    showFloors(source, model, false);
    source.setCurrentRecord(recordNamed(table(model, "Floor"), QStringLiteral("A")));
    StateLog states;
    TVQControlStateHandler *created = createControlStateHandler(
        &states, QStringLiteral("Visible"), QStringLiteral("Name = 'A'"), false, &source, {});
    TVQControlStateHandler &handler = *created;
    handler.refresh();
    EXPECT_TRUE(handler.value());
    source.setCurrentRecord(recordNamed(table(model, "Floor"), QStringLiteral("B")));
    EXPECT_FALSE(handler.value());
    // A change of the record's value is reported without a row change.
    TVQRecord b = recordNamed(table(model, "Floor"), QStringLiteral("B"));
    b.setAsString(QStringLiteral("Name"), QStringLiteral("A"));
    EXPECT_TRUE(handler.value());
    EXPECT_EQ(states.log.last(), QStringLiteral("Visible=1"));

    // Without a row the former row's evaluator is let go: its record's changes report nothing.
    handler.currentChanged(nullptr, -1);
    EXPECT_FALSE(handler.value());
    EXPECT_FALSE(handler.hasEvaluator());
    const int withoutRow = states.log.size();
    b.setAsString(QStringLiteral("Name"), QStringLiteral("B"));
    b.setAsString(QStringLiteral("Name"), QStringLiteral("A"));
    EXPECT_EQ(states.log.size(), withoutRow);
    EXPECT_FALSE(handler.value());

    // A failing expression gives the default and keeps no evaluator.
    handler.reset(QStringLiteral("NoSuchField + "), &source, {});
    EXPECT_FALSE(handler.value());
    EXPECT_FALSE(handler.hasEvaluator());

    // After a reset onto another data source the old one no longer drives it.
    showFloors(other, model, false);
    other.setCurrentRecord(recordNamed(table(model, "Floor"), QStringLiteral("A1")));
    handler.reset(QStringLiteral("Name = 'A1'"), &other, {});
    EXPECT_TRUE(handler.value());
    const int reports = states.log.size();
    source.setCurrentRecord(recordNamed(table(model, "Floor"), QStringLiteral("A2")));
    EXPECT_EQ(states.log.size(), reports);
    releaseControlStateHandler(created);
}

// The floors shown with A current, and a state log.
struct CreatedHandler : ::testing::Test
{
    CreatedHandler()
    {
        showFloors(source, model, false);
        setCurrent("A");
    }
    void setCurrent(const char *name)
    {
        source.setCurrentRecord(recordNamed(table(model, "Floor"), QLatin1String(name)));
    }
    TVQControlStateHandler *createForB(bool defaultValue)
    {
        return createControlStateHandler(&states, QStringLiteral("Enabled"),
                                         QStringLiteral("Name = 'B'"), defaultValue, &source, {});
    }

    const TVQModel model = siteModel();
    TVQDataSource source;
    StateLog states;
};

TEST_F(CreatedHandler, ACreatedHandlerFollowsItsSourceUntilReleased)
{
    TVQControlStateHandler *handler = createForB(true);
    EXPECT_TRUE(states.log.isEmpty()); // the caller refreshes
    handler->refresh();
    setCurrent("B");
    EXPECT_EQ(states.log, QStringList({"Enabled=0", "Enabled=1"}));

    releaseControlStateHandler(handler);
    EXPECT_EQ(handler, nullptr);
    setCurrent("A");
    EXPECT_EQ(states.log.size(), 2);
    releaseControlStateHandler(handler); // a null handler is left alone
}

// A data source that has no current row gives a new handler no record, even when it still
// remembers the record of its former row: the literal or default rule decides.
TEST_F(CreatedHandler, WithoutACurrentRowTheDefaultHolds)
{
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"closed", [&] { source.setActive(false); }},
        {"a record without a row made current",
         [&] { source.setCurrentRecord(recordNamed(table(model, "Room"), QStringLiteral("rA"))); }},
    };
    for (const auto &[way, leaveTheRow] : ways) {
        SCOPED_TRACE(way);
        showFloors(source, model, false);
        setCurrent("A");
        leaveTheRow();
        ASSERT_EQ(source.currentRowNode(), nullptr);
        TVQControlStateHandler *handler = createControlStateHandler(
            &states, QStringLiteral("Enabled"), QStringLiteral("Name <> 'B'"), false, &source, {});
        handler->refresh();
        EXPECT_FALSE(handler->value());
        EXPECT_FALSE(handler->hasEvaluator());
        releaseControlStateHandler(handler);
    }
}

// The handler is counted: it answers the refresh sink's id itself, and a second holder keeps
// it alive (and still following its data source) after the creator's release.
TEST_F(CreatedHandler, ASecondHolderKeepsItAlive)
{
    TVQControlStateHandler *handler = createForB(false);
    handler->refresh();
    void *sink = nullptr;
    ASSERT_EQ(handler->QueryInterface(iidITVQEvaluatorRefreshValueEvent(), &sink), S_OK);
    EXPECT_EQ(sink, static_cast<ITVQEvaluatorRefreshValueEvent *>(handler));
    TVQControlStateHandler *kept = handler;

    releaseControlStateHandler(handler);
    ASSERT_EQ(handler, kept);
    setCurrent("B");
    EXPECT_TRUE(kept->value());
    EXPECT_EQ(states.log.last(), QStringLiteral("Enabled=1"));

    // The reference taken through the sink's id is the last one.
    releaseControlStateHandler(kept);
    EXPECT_EQ(kept, nullptr);
    const int reports = states.log.size();
    setCurrent("A");
    EXPECT_EQ(states.log.size(), reports);
}
