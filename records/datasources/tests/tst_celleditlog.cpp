// Logging a grid's cell edit: the pending engine command goes to the cell-edit log handlers or
// to the log-command handler, and gets a description of the edit.
#include "SiteModel.h"

#include "TVQCommand.h"
#include "TVQDataSource.h"

#include <gtest/gtest.h>

namespace {

// Keeps each command it is given, so an empty list shows that none reached the log.
struct CommandLog : ITVQDataSourceLogCommandEvent
{
    QVector<TVQCommand> commands;
    void logCommand(const TVQCommand &command) override { commands.append(command); }
};

// Notes each call as text and answers with `handles`, through which a test decides whether the
// handler claims the edit.
struct EditLogHandler : TVQCellEditLogEvent
{
    bool handles = false;
    QStringList calls;
    void cellEditLog(TVQCustomRowNode *node, int column, QVariant oldValue, QVariant newValue,
                     TVQCommand command, bool &handled) override
    {
        // The name is read from the record at the time of the call, so a floor already renamed
        // shows its new name. Null variants turn into empty text, which leaves just the ">"
        // between them.
        calls << QStringLiteral("%1 %2 %3>%4 %5")
                     .arg(node ? node->record().asString(QStringLiteral("Name")) : QString())
                     .arg(column)
                     .arg(oldValue.toString(), newValue.toString())
                     .arg(command.isEmpty() ? "none" : "command");
        handled = handles;
    }
};

struct CellEditLog : ::testing::Test
{
    TVQModel model = sitemodel::build();
    TVQTable floors = model.tableByName(QStringLiteral("DB"), QStringLiteral("Floor"));
    TVQDataSource source;
    CommandLog log;
    EditLogHandler handler;

    CellEditLog()
    {
        // The model's name is the first part of the description a logged command gets.
        model.setName(QStringLiteral("Site"));
        source.setViews({floors.createView(QString())});
        source.setActive(true);
        source.cellEditLogHandlers.append(&handler);
    }

    // Renames the first floor and logs the edit of its third field ("Name").
    TVQRecord renameFirstFloor()
    {
        // Setting the name through the engine leaves a pending command, which logCellEdit then
        // finds. The row passed is 4 although the record is the table's first, so the description
        // shows which of the two numbers it uses.
        const TVQRecord floor = floors.record(0);
        floor.setAsString(QStringLiteral("Name"), QStringLiteral("Ground"));
        source.logCellEdit(floor, 4, 2, QStringLiteral("F1"), QStringLiteral("Ground"));
        return floor;
    }
};

} // namespace

// With no log-command handler set, logCellEdit stops before the edit handlers, even though one is
// registered, and leaves the command with the model.
TEST_F(CellEditLog, WithoutALogCommandHandlerNothingHappens)
{
    renameFirstFloor();
    EXPECT_TRUE(handler.calls.isEmpty());
    EXPECT_FALSE(model.fetchCommand().isEmpty()) << "the pending command was taken";
}

TEST_F(CellEditLog, TheCommandGoesToTheLogCommandHandlerWithADescription)
{
    source.setLogCommandHandler(&log);
    renameFirstFloor();
    EXPECT_EQ(handler.calls, QStringList({"Ground 2 F1>Ground command"}));
    ASSERT_EQ(log.commands.size(), 1);
    // Made up of the model name Site, table Floor, row 4, field Name, old value F1 and new value
    // Ground. The row is the argument, not the record's index 0.
    EXPECT_EQ(log.commands.at(0).description(), QStringLiteral("SiteFloor4NameF1Ground"));
    // Logging took the command from the model, so none is left to fetch.
    EXPECT_TRUE(model.fetchCommand().isEmpty());
}

TEST_F(CellEditLog, AHandlerThatHandlesTheEditKeepsTheCommandFromTheLog)
{
    source.setLogCommandHandler(&log);
    handler.handles = true;
    renameFirstFloor();
    EXPECT_EQ(handler.calls.size(), 1);
    EXPECT_TRUE(log.commands.isEmpty());
}

TEST_F(CellEditLog, NoPendingCommandReachesTheHandlersButNotTheLog)
{
    source.setLogCommandHandler(&log);
    // Without this fetch those changes would still be pending, and the edit would find a command
    // after all.
    model.fetchCommand(); // the changes that built the model
    source.logCellEdit(floors.record(0), 0, 2, QVariant(), QVariant());
    EXPECT_EQ(handler.calls, QStringList({"F1 2 > none"}));
    EXPECT_TRUE(log.commands.isEmpty());
}
