// What every record action shares: the enabled and visible expressions and their handlers,
// re-checking on data-source changes, bound buttons and actions, attaching a data source.
#include "ActionFixture.h"

#include "TVQDataSourceOperator.h"
#include "TVQMoveUpAction.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace actiontests;

namespace {

// The smallest concrete action: it has no data source of its own and counts its runs, so a test
// can tell a fired action from a mere state change.
class PlainAction : public TVQAction
{
public:
    using TVQAction::TVQAction;
    void executeTarget() override { ++runs; }
    int runs = 0;
};

} // namespace

TEST(ActionBase, ExpressionsMakeHandlersOnlyWhenTheTextChanges)
{
    PlainAction action(QStringLiteral("Go"), nullptr);
    EXPECT_TRUE(action.isEnabled());
    EXPECT_TRUE(action.isVisible());
    EXPECT_TRUE(action.calcEnabled());
    QSignalSpy enabled(&action, &TVQAction::enabledChanged);

    // Without a data source a literal holds.
    action.setEnabledExpression(QStringLiteral("False"));
    EXPECT_TRUE(action.hasEnabledHandler());
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_FALSE(action.isEnabled());
    // Differs from the stored text only in case and outer spaces, so it counts as unchanged: no
    // second report, and the first spelling is kept.
    action.setEnabledExpression(QStringLiteral("  false "));
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(action.enabledExpression(), QStringLiteral("False"));

    // An empty text removes the handler, and calcEnabled falls back to true.
    action.setEnabledExpression(QString());
    EXPECT_FALSE(action.hasEnabledHandler());
    EXPECT_TRUE(action.calcEnabled());

    QSignalSpy visible(&action, &TVQAction::visibleChanged);
    // State names are matched without regard to case.
    action.setState(QStringLiteral("VISIBLE"), false);
    action.setState(QStringLiteral("ENABLED"), false);
    action.setState(QStringLiteral("Checked"), true);
    EXPECT_EQ(visible.count(), 1);
    // This spy has been counting since the start: one report came from the literal False, and one
    // more since then.
    EXPECT_EQ(enabled.count(), 2);
}

TEST(ActionBase, BoundButtonsAndActionsFollowTheStateAndFireTheAction)
{
    PlainAction action(nullptr);
    QPushButton button;
    QAction other(nullptr);
    action.bindButton(&button);
    action.bindAction(&other);
    action.setEnabledExpression(QStringLiteral("False"));
    EXPECT_FALSE(button.isEnabled());
    EXPECT_FALSE(other.isEnabled());
    // Enabled again before firing, because a disabled button ignores click.
    action.setEnabledExpression(QStringLiteral("True"));
    EXPECT_TRUE(button.isEnabled());
    button.click();
    other.trigger();
    action.trigger();
    // The button, the bound action and the action itself each fired it once, which makes three.
    EXPECT_EQ(action.runs, 3);
}

TEST_F(ActionTest, TheEnabledExpressionFollowsTheCurrentRecordAndNotificationsDoNotOverruleIt)
{
    TVQMoveUpAction action;
    action.setDataSource(source);
    action.setEnabledExpression(QStringLiteral("Name = 'A2'"));
    QSignalSpy enabled(&action, &TVQAction::enabledChanged);
    setCurrent(QStringLiteral("A2"));
    EXPECT_TRUE(action.isEnabled());
    // B could move up, as the end of the test shows, so the refusal comes from the expression
    // alone.
    setCurrent(QStringLiteral("B"));
    EXPECT_FALSE(action.isEnabled());
    const int reports = enabled.count();
    // Both notifications would make the action ask its operator, which would allow B. An unchanged
    // count shows that the expression keeps the last word.
    action.reset();
    action.rowInserted(source->rootNode(), 0);
    EXPECT_EQ(enabled.count(), reports);

    // Without the expression every notification asks the operator again.
    action.setEnabledExpression(QString());
    // A is the first row and has nothing above it, so the operator refuses it, while B can move
    // above A.
    setCurrent(QStringLiteral("A"));
    EXPECT_FALSE(action.isEnabled());
    setCurrent(QStringLiteral("B"));
    EXPECT_TRUE(action.isEnabled());
}

TEST_F(ActionTest, AttachingTheSameSourceChangesNothingAndNullDetachesTheOperator)
{
    TVQMoveUpAction action;
    action.setDataSource(source);
    action.setDataSource(source);
    EXPECT_EQ(action.editOperator()->dataSource(), source);
    action.setDataSource(nullptr);
    EXPECT_EQ(action.dataSource(), nullptr);
    EXPECT_EQ(action.editOperator()->dataSource(), nullptr);
    EXPECT_FALSE(action.calcEnabled());
    // B is a row that could move up, so the unchanged tree proves that the detached action did
    // nothing.
    setCurrent(QStringLiteral("B"));
    action.trigger();
    EXPECT_EQ(tree(), QStringLiteral("A (A1 (A1a), A2), B, <total>"));
}

// An action may hold the last reference to its data source: its handlers leave the data
// source before the action lets it go, so no observer is left to a deleted data source.
TEST(ActionBase, AnActionHoldingTheLastReferenceDetachesItsHandlersFirst)
{
    // Reports how many observers remain at the moment the source is destroyed.
    struct WatchedSource : TVQDataSource
    {
        explicit WatchedSource(int *observersLeft)
            : left(observersLeft)
        {}
        // The destructor body runs before the base class is torn down, so the observer list can
        // still be read.
        ~WatchedSource() override { *left = observers().count(); }
        int *left;
    };
    const TVQModel model = actionmodels::siteModel();
    // Returns the source without retaining it, which leaves the action as the only holder once it
    // is attached.
    const auto watched = [&model](int *observersLeft) {
        auto *source = new WatchedSource(observersLeft);
        source->setViews({actionmodels::table(model, "Floor").createView(QString())});
        source->setActive(true);
        return source;
    };
    enum class LetGo { DeleteAction, SwitchToAnother, SwitchToNone };
    for (const LetGo how : {LetGo::DeleteAction, LetGo::SwitchToAnother, LetGo::SwitchToNone}) {
        SCOPED_TRACE(static_cast<int>(how));
        // Starts at -1 so that a source that was never destroyed also fails the check for 0.
        int observersLeft = -1;
        int otherObserversLeft = -1;
        auto *action = new TVQMoveUpAction;
        action->setDataSource(watched(&observersLeft));
        // Two expressions give two handlers that observe the source, and both have to leave it.
        action->setEnabledExpression(QStringLiteral("Name = 'A'"));
        action->setVisibleExpression(QStringLiteral("Name <> 'A'"));
        if (how == LetGo::SwitchToAnother)
            action->setDataSource(watched(&otherObserversLeft));
        else if (how == LetGo::SwitchToNone)
            action->setDataSource(nullptr);
        else
            delete action;
        // The first source must be gone by now in all three cases, with no observer left.
        EXPECT_EQ(observersLeft, 0);
        // In the two switching cases the action still exists; deleting it also releases the second
        // source, if there is one.
        if (how != LetGo::DeleteAction)
            delete action;
        if (how == LetGo::SwitchToAnother)
            EXPECT_EQ(otherObserversLeft, 0);
    }
}

// An action deriving from the base itself, evaluating on a data source it names: its handlers
// leave that data source when the action goes.
TEST(ActionBase, ABaseActionReleasesItsHandlersWhenDeleted)
{
    // Makes the observer count readable while the source is still alive.
    struct CountedSource : TVQDataSource
    {
        int observerCount() { return observers().count(); }
    };
    struct SourcedAction : PlainAction
    {
        explicit SourcedAction(TVQDataSource *source)
            : m_source(source)
        {}
        // This override no longer applies once the base destructor runs, so the clean-up there
        // cannot find the source by calling dataSource().
        TVQDataSource *dataSource() const override { return m_source; }
        TVQDataSource *m_source;
    };
    const TVQModel model = actionmodels::siteModel();
    // Lives on the stack and outlasts the action, so its observers can be counted after the
    // delete.
    CountedSource source;
    source.setViews({actionmodels::table(model, "Floor").createView(QString())});
    source.setActive(true);
    auto *action = new SourcedAction(&source);
    action->setEnabledExpression(QStringLiteral("Name = 'A'"));
    action->setVisibleExpression(QStringLiteral("Name <> 'A'"));
    // One observer for the enabled expression and one for the visible expression.
    EXPECT_EQ(source.observerCount(), 2);
    delete action;
    EXPECT_EQ(source.observerCount(), 0);
}
