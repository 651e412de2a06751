// The data-source actions: which action is enabled on which row, what each does to the model
// when it fires, and that a refused or failing action leaves the model as it was and tells the
// user through the message seam.
#include "ActionFixture.h"

#include "TVQClipbrdRule.h"
#include "TVQCopyAction.h"
#include "TVQCutAction.h"
#include "TVQDeleteAction.h"
#include "TVQInsertAction.h"
#include "TVQLevelDownAction.h"
#include "TVQLevelUpAction.h"
#include "TVQMoveDownAction.h"
#include "TVQMoveUpAction.h"
#include "TVQNavigationAction.h"
#include "TVQPasteAction.h"
#include "XKQException.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <memory>

using namespace actiontests;

namespace {

// The rows every enabled state is asked on, in the order of the expectation strings.
const QStringList rowNames{"A", "A1", "A1a", "A2", "B", "total", ""};

// One action of each kind, attached to the source.
struct DataSourceActions
{
    explicit DataSourceActions(TVQDataSource *source)
    {
        insertAtRow.insertViewIndex = 0;
        insertChild.insertViewIndex = 0;
        insertChild.setInsertKind(TVQInsertAction::UnderRow);
        insertParent.insertViewIndex = 0;
        crossUp.setBrotherMode(false);
        crossDown.setBrotherMode(false);
        shallowLevelDown.setMaxLevel(1);
        insertParent.setInsertKind(TVQInsertAction::ParentOfRow);
        actionmodels::addFloorsWithRooms(*copy.clipbrdRule());
        actionmodels::addFloorsWithRooms(*cut.clipbrdRule());
        for (TVQDataSourceAction *action : all())
            action->setDataSource(source);
        // New records are named "N" through the before-insert signal, so the tree shows them.
        for (TVQInsertAction *insert : {&insertAtRow, &insertChild, &insertParent})
            QObject::connect(insert, &TVQInsertAction::beforeInsertEvent,
                             [](TVQRecord record, TVQCustomRowNode *) {
                                 record.setAsString(QStringLiteral("Name"), QStringLiteral("N"));
                             });
    }
    QVector<TVQDataSourceAction *> all()
    {
        return {&first,        &prior,  &next,   &last,     &insertAtRow, &insertChild,
                &insertParent, &remove, &moveUp, &moveDown, &levelUp,     &levelDown,
                &copy,         &cut,    &paste,  &crossUp,  &crossDown,   &shallowLevelDown};
    }

    TVQFirstAction first;
    TVQPriorAction prior;
    TVQNextAction next;
    TVQLastAction last;
    TVQInsertAction insertAtRow;
    TVQInsertAction insertChild;
    TVQInsertAction insertParent;
    TVQDeleteAction remove;
    TVQMoveUpAction moveUp;
    TVQMoveDownAction moveDown;
    TVQLevelUpAction levelUp;
    TVQLevelDownAction levelDown;
    TVQCopyAction copy;
    TVQCutAction cut;
    TVQPasteAction paste;
    // Moves across parents, and a level change that may not go below level 1.
    TVQMoveUpAction crossUp;
    TVQMoveDownAction crossDown;
    TVQLevelDownAction shallowLevelDown;
};

QString enabledRow(TVQDataSourceAction *action, const FloorTree &test)
{
    QString marks;
    for (const QString &name : rowNames) {
        test.setCurrent(name);
        marks += action->calcEnabled() ? QLatin1Char('+') : QLatin1Char('-');
    }
    return marks;
}

} // namespace

// Rows: A (top, children), A1 (first child, a child), A1a (only child), A2 (last child),
// B (last top row), the total row, no current row.
TEST_F(ActionTest, EachActionIsEnabledOnTheRowsItsOperatorAccepts)
{
    DataSourceActions actions(source);
    const struct
    {
        TVQDataSourceAction *action;
        const char *enabled;
    } cases[] = {
        {&actions.first, "-++++++"},
        {&actions.prior, "-++++++"},
        {&actions.next, "+++++--"},
        {&actions.last, "+++++--"},
        {&actions.insertAtRow, "+++++-+"},
        {&actions.insertChild, "+++++-+"},
        {&actions.insertParent, "-+++---"},
        {&actions.remove, "+++++--"},
        {&actions.moveUp, "---++--"},
        {&actions.moveDown, "++-----"},
        {&actions.crossUp, "--+++--"},
        {&actions.crossDown, "++++---"},
        {&actions.levelUp, "-+++---"},
        {&actions.levelDown, "---++--"},
        {&actions.copy, "+++++--"},
        {&actions.cut, "+++++--"},
        {&actions.shallowLevelDown, "----+--"},
        // The clipboard is read when the paste runs.
        {&actions.paste, "+++++--"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(enabledRow(c.action, *this), QLatin1String(c.enabled))
            << c.action->metaObject()->className() << " kind "
            << (qobject_cast<TVQInsertAction *>(c.action)
                    ? qobject_cast<TVQInsertAction *>(c.action)->insertKind()
                    : -1);
}

namespace {

struct Step
{
    const char *name;
    std::function<TVQDataSourceAction *(DataSourceActions &)> action;
    const char *row;
    // The tree afterwards; empty: unchanged, and then the model's stream must be unchanged too.
    const char *tree;
    // The text the action showed; empty: none.
    const char *box;
};

} // namespace

// Each step on a fresh tree A (A1 (A1a), A2), B: what the action did to the tree, or, when
// it was refused or failed, the message it showed and a model stream byte for byte as before.
TEST(DataSourceActionSteps, EachActionChangesTheModelAsItsOperatorDoes)
{
    const QString before = QStringLiteral("A (A1 (A1a), A2), B, <total>");
    const Step steps[] = {
        {"move up", [](DataSourceActions &a) { return &a.moveUp; }, "A2",
         "A (A2, A1 (A1a)), B, <total>", ""},
        {"move down", [](DataSourceActions &a) { return &a.moveDown; }, "A",
         "B, A (A1 (A1a), A2), <total>", ""},
        {"move across", [](DataSourceActions &a) { return &a.crossDown; }, "A2",
         "A (A1 (A1a)), B (A2), <total>", ""},
        {"level up", [](DataSourceActions &a) { return &a.levelUp; }, "A1",
         "A, A1 (A1a, A2), B, <total>", ""},
        {"level down", [](DataSourceActions &a) { return &a.levelDown; }, "B",
         "A (A1 (A1a), A2, B), <total>", ""},
        {"delete", [](DataSourceActions &a) { return &a.remove; }, "A1", "A (A2), B, <total>", ""},
        {"insert", [](DataSourceActions &a) { return &a.insertAtRow; }, "A2",
         "A (A1 (A1a), N, A2), B, <total>", ""},
        {"insert child", [](DataSourceActions &a) { return &a.insertChild; }, "B",
         "A (A1 (A1a), A2), B (N), <total>", ""},
        {"insert parent", [](DataSourceActions &a) { return &a.insertParent; }, "A1",
         "A, N (A1 (A1a), A2), B, <total>", ""},
        {"move down past the end", [](DataSourceActions &a) { return &a.moveDown; }, "B", "",
         "There Is No Data Row Following the Current Row; Unable to Move down"},
        {"level up a top row", [](DataSourceActions &a) { return &a.levelUp; }, "A", "",
         "There Is No Parent Node or Follow-up Brother Node at Current Row; Level Cannot Be "
         "Moved up"},
        {"delete the total row", [](DataSourceActions &a) { return &a.remove; }, "total", "",
         "The current node illegal"},
        {"parent of a top row", [](DataSourceActions &a) { return &a.insertParent; }, "A", "",
         "Current Row Is Root Node, Parent Cannot Be Inserted"},
        {"paste from an empty clipboard", [](DataSourceActions &a) { return &a.paste; }, "B", "",
         "Invalid Clipboard Data"},
    };
    for (const Step &step : steps) {
        FloorTree test;
        DataSourceActions actions(test.source);
        test.setCurrent(QLatin1String(step.row));
        const QByteArray bytes = test.bytes();
        ASSERT_EQ(test.tree(), before);
        step.action(actions)->trigger();
        const QString tree = QLatin1String(step.tree);
        EXPECT_EQ(test.tree(), tree.isEmpty() ? before : tree) << step.name;
        EXPECT_EQ(test.boxTexts().join(QLatin1Char('|')), QLatin1String(step.box)) << step.name;
        if (tree.isEmpty()) {
            EXPECT_TRUE(test.bytes() == bytes) << step.name;
        }
    }
}

TEST_F(ActionTest, ADeleteIsAskedFirstAndAnEngineRefusalCanShowItsOwnText)
{
    TVQDeleteAction remove;
    remove.setDataSource(source);
    remove.confirmText = QStringLiteral("Delete the floor?");
    setCurrent(QStringLiteral("A1"));
    const QByteArray before = bytes();

    boxes.setAnswer(QMessageBox::No);
    remove.trigger();
    EXPECT_EQ(boxTexts(), QStringList{"Delete the floor?"});
    EXPECT_TRUE(bytes() == before);

    // A record still referred to elsewhere: the engine's code picks the window's own text.
    remove.confirmText.clear();
    QMetaObject::Connection refusal = QObject::connect(
        &remove, &TVQDeleteAction::beforeDelete,
        [](TVQRecord, TVQCustomRowNode *) { throw XKQException(QStringLiteral("in use"), 6005); });
    remove.trigger();
    remove.referencedText = QStringLiteral("The floor still has rooms.");
    remove.trigger();
    EXPECT_EQ(boxTexts(),
              (QStringList{"Delete the floor?", "in use", "The floor still has rooms."}));
    EXPECT_TRUE(bytes() == before);

    // A veto of the window disables the action; without one it deletes.
    QObject::disconnect(refusal);
    QObject::connect(&remove, &TVQDeleteAction::canDelete, [](TVQRecord record, bool &can) {
        can = record.asString(QStringLiteral("Name")) != QLatin1String("A1");
    });
    EXPECT_FALSE(remove.calcEnabled());
    setCurrent(QStringLiteral("A2"));
    EXPECT_TRUE(remove.calcEnabled());
    remove.trigger();
    EXPECT_EQ(tree(), QStringLiteral("A (A1 (A1a)), B, <total>"));
}

TEST_F(ActionTest, ACutFloorIsPastedIntoAnotherModelOnce)
{
    FloorTree target;
    TVQCutAction cut;
    cut.setDataSource(source);
    actionmodels::addFloorsWithRooms(*cut.clipbrdRule());
    TVQPasteAction paste;
    paste.setDataSource(target.source);
    paste.pasteBefore = false;
    int copies = 0;
    QObject::connect(&cut, &TVQCutAction::beforeCopyToClipbrd,
                     [&copies](TVQClipbrdRule *, TVQModel) { ++copies; });

    setCurrent(QStringLiteral("A1"));
    cut.trigger();
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(tree(), QStringLiteral("A (A2), B, <total>"));
    EXPECT_TRUE(actionmodels::orphanKeys(model).isEmpty());

    target.setCurrent(QStringLiteral("B"));
    EXPECT_TRUE(paste.calcEnabled());
    paste.trigger();
    EXPECT_EQ(target.tree(), QStringLiteral("A (A1 (A1a), A2), B, A1 (A1a), <total>"));
    EXPECT_TRUE(boxTexts().isEmpty());
    EXPECT_TRUE(target.boxTexts().isEmpty());
}

TEST_F(ActionTest, AFailedCopyStopsTheCutAndANoLeavesTheClipboardAlone)
{
    TVQCutAction cut;
    cut.setDataSource(source);
    actionmodels::addFloorsWithRooms(*cut.clipbrdRule());
    setCurrent(QStringLiteral("A1"));
    const QByteArray before = bytes();

    cut.confirmText = QStringLiteral("Cut the floor?");
    boxes.setAnswer(QMessageBox::No);
    cut.trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(!data || data->formats().isEmpty());

    cut.confirmText.clear();
    QObject::connect(&cut, &TVQCutAction::beforeCopyToClipbrd, [](TVQClipbrdRule *, TVQModel) {
        throw XKQException(QStringLiteral("clipboard busy"));
    });
    cut.trigger();
    EXPECT_EQ(boxTexts(), (QStringList{"Cut the floor?", "clipboard busy"}));
    EXPECT_TRUE(bytes() == before);
}

TEST_F(ActionTest, PastedRecordsMustTakeTheFieldValuesOfThePaste)
{
    TVQCopyAction copy;
    copy.setDataSource(source);
    actionmodels::addFloorsWithRooms(*copy.clipbrdRule());
    setCurrent(QStringLiteral("B"));

    const struct
    {
        const char *field;
        const char *value;
        const char *box;
    } cases[] = {
        {"Nope", "1", "The field name [Nope] is invalid"},
        {"Name", "  ", "[Floor.FieldValues] Field name [Name] is null value."},
    };
    for (const auto &c : cases) {
        FloorTree target;
        copy.trigger();
        TVQPasteAction paste;
        paste.setDataSource(target.source);
        paste.fieldValues.append({QLatin1String(c.field), QLatin1String(c.value)});
        target.setCurrent(QStringLiteral("A"));
        const QByteArray before = target.bytes();
        paste.trigger();
        // The transfer puts its own heading above the check's text.
        EXPECT_EQ(target.boxTexts(),
                  QStringList{QStringLiteral("[DB.Floor] -> [DB.Floor] import error\n\r"
                                             "Detailed information:") +
                              QLatin1String(c.box)});
        EXPECT_TRUE(target.bytes() == before) << c.field;
    }
}

TEST_F(ActionTest, ARuleSourceThatCannotBeReadRaises)
{
    const struct
    {
        int ruleIsFile;
        const char *source;
        const char *error;
    } cases[] = {
        {1, "", "Error property, file name is not specified"},
        {1, "/no/such/Rule.xml",
         "Property setting error, the file [/no/such/Rule.xml] does not exist"},
    };
    for (const auto &c : cases) {
        TVQCopyAction copy;
        copy.ruleIsFile = c.ruleIsFile;
        EXPECT_EQ(actionmodels::errorOf([&] { copy.setClipbrdRule(QLatin1String(c.source)); }),
                  QLatin1String(c.error));
    }
    TVQCopyAction copy;
    copy.ruleIsFile = 0;
    EXPECT_FALSE(
        actionmodels::errorOf([&] { copy.setClipbrdRule(QStringLiteral("<Rule")); }).isEmpty());
    TVQClipbrdRule rule;
    actionmodels::addFloorsWithRooms(rule);
    copy.setClipbrdRule(rule.xmlText());
    EXPECT_EQ(copy.clipbrdRule()->xmlText(), rule.xmlText());
}

// Attaching a data source sets the state at once: only header and total rows disable the
// actions that need a record row.
TEST(DataSourceActionAttach, ASourceWithoutRecordRowsDisablesTheRowActionsAtOnce)
{
    FloorTree site;
    FloorTree empty;
    for (int i = empty.floors().recordCount() - 1; i >= 0; --i)
        empty.floors().record(i).remove();
    ASSERT_EQ(empty.tree(), QStringLiteral("<total>"));
    DataSourceActions actions(site.source);
    for (TVQDataSourceAction *action : actions.all()) {
        action->setDataSource(empty.source);
        const bool needsRecordRow =
            !qobject_cast<TVQInsertAction *>(action) && !qobject_cast<TVQPasteAction *>(action);
        EXPECT_EQ(action->isEnabled(), !needsRecordRow) << action->metaObject()->className();
        action->setDataSource(site.source);
        EXPECT_TRUE(action->isEnabled()) << action->metaObject()->className();
    }
}

// The copy and cut actions bind their own log-command event into their operator, which no
// edit reads: the command of an edit stays with its model, whose own log takes it.
TEST_F(ActionTest, AnEditsCommandStaysWithItsModelUnlessASinkIsSet)
{
    DataSourceActions actions(source);
    const QVector<TVQDataSourceOperatorAction *> unbound = {
        &actions.insertAtRow, &actions.remove,    &actions.moveUp, &actions.moveDown,
        &actions.levelUp,     &actions.levelDown, &actions.paste};
    for (TVQDataSourceOperatorAction *action : unbound)
        EXPECT_EQ(action->editOperator()->logCommandEvent(), nullptr)
            << action->metaObject()->className();
    EXPECT_EQ(actions.copy.editOperator()->logCommandEvent(), &actions.copy);
    EXPECT_EQ(actions.cut.editOperator()->logCommandEvent(), &actions.cut);

    CommandCount log;
    source->setLogCommandHandler(&log);
    model.fetchCommand();
    setCurrent(QStringLiteral("A"));
    actions.moveDown.trigger();
    EXPECT_EQ(log.count, 0);
    EXPECT_FALSE(model.fetchCommand().isEmpty());
    // An owner that makes the action the operator's sink logs through the data source.
    actions.moveDown.setLogCommandSink(&actions.moveDown);
    setCurrent(QStringLiteral("B"));
    actions.moveDown.trigger();
    EXPECT_EQ(log.count, 1);
    // Without a command nothing is handed on.
    actions.moveDown.logCommand(TVQCommand());
    EXPECT_EQ(log.count, 1);
    actions.moveDown.setLogCommands(false);
    setCurrent(QStringLiteral("A"));
    actions.moveDown.trigger();
    EXPECT_EQ(log.count, 1);
    EXPECT_EQ(tree(), QStringLiteral("B, A (A1 (A1a), A2), <total>"));
    source->setLogCommandHandler(nullptr);
}
