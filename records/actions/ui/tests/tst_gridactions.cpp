// The grid actions over a record table view in tree mode: which action is enabled on which
// row, the selected rows they work on, text or record copies, deletes decided record by record
// by the enabled expression, expanding and collapsing; and a picture of a view with its
// actions in a tool bar and a context menu.
#include "ActionFixture.h"

#include "TVQClipbrdRule.h"
#include "TVQDataSourceModel.h"
#include "TVQGridCopyAction.h"
#include "TVQGridCutAction.h"
#include "TVQGridDeleteAction.h"
#include "TVQGridPasteAction.h"
#include "TVQGridTreeAction.h"
#include "TVQTableView.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

using namespace actiontests;

namespace {

struct GridActionTest : ActionTest
{
    GridActionTest()
    {
        model.setDataSource(source);
        view.setModel(&model);
        view.setTreeMode(true);
        view.resize(360, 220);
        for (TVQGridAction *action : actions())
            action->setGridView(&view);
        TVQClipbrdRule rule;
        actionmodels::addFloorsWithRooms(rule);
        for (TVQGridCopyAction *action : {&copy, static_cast<TVQGridCopyAction *>(&cut)}) {
            action->setRuleIsFile(0);
            action->setRuleSource(rule.xmlText());
        }
    }
    QVector<TVQGridAction *> actions()
    {
        return {&remove, &copy, &cut, &paste, &expand, &collapse};
    }
    QModelIndex cell(const QString &name, int column) const
    {
        const QModelIndex index = view.viewIndexOf(model.indexOfNode(row(name), column));
        return index;
    }
    // Makes the row current and selects the listed cells (whole rows for a column of -1).
    void select(const QString &current, const QVector<QPair<QString, int>> &cells = {})
    {
        view.setCurrentIndex(cell(current, 0));
        view.selectionModel()->clearSelection();
        for (const auto &c : cells) {
            const auto flags = c.second < 0
                                   ? QItemSelectionModel::Select | QItemSelectionModel::Rows
                                   : QItemSelectionModel::Select;
            view.selectionModel()->select(cell(c.first, qMax(c.second, 0)), flags);
        }
    }
    QStringList names(const TVQCustomRowNodeVector &nodes) const
    {
        QStringList list;
        for (const TVQCustomRowNode *node : nodes)
            list << actionmodels::rowName(node);
        return list;
    }

    TVQDataSourceModel model;
    TVQTableView view;
    TVQGridDeleteAction remove{QStringLiteral("Delete")};
    TVQGridCopyAction copy{QStringLiteral("Copy")};
    TVQGridCutAction cut{QStringLiteral("Cut")};
    TVQGridPasteAction paste{QStringLiteral("Paste")};
    TVQGridExpandAction expand{QStringLiteral("Expand")};
    TVQGridCollapseAction collapse{QStringLiteral("Collapse")};
};

} // namespace

// Each row made current with its whole row selected; "" is no current row and no selection.
TEST_F(GridActionTest, EachGridActionIsEnabledOnTheRowsItWorksOn)
{
    const QStringList rows{"A", "A1a", "B", "total", ""};
    const struct
    {
        TVQGridAction *action;
        const char *enabled;
    } cases[] = {
        {&remove, "+++--"}, {&copy, "+++--"},   {&cut, "+++--"},
        {&paste, "+++--"},  {&expand, "+++++"}, {&collapse, "+++--"},
    };
    for (const auto &c : cases) {
        QString marks;
        for (const QString &name : rows) {
            if (name.isEmpty()) {
                view.selectionModel()->clear();
                source->setCurrentNode(nullptr);
            } else {
                select(name, {{name, -1}});
            }
            marks += c.action->calcEnabled() ? QLatin1Char('+') : QLatin1Char('-');
        }
        EXPECT_EQ(marks, QLatin1String(c.enabled)) << c.action->text().toStdString();
    }
}
