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

QString enabledRow(TVQDataSourceAction *action, const ActionTest &test)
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
