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
