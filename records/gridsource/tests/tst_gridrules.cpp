// Rule-driven attributes, editability and the reject checks of a grid data source.
#include "GridSourceFixture.h"

#include "TVQGridRuleKinds.h"
#include "TVQGridRules.h"
#include "TVQTableSettings.h"

using namespace gridsource;

namespace {

TEST_F(GridSourceTest, RulesOverrideTheCellFormat)
{
    openGrid();
    const int anchor = rowIndexOf(QStringLiteral("Anchor"));
    const int beam = rowIndexOf(QStringLiteral("Beam"));
    const int column = rowIndexOf(QStringLiteral("Column"));
    // The Font rule needs Amount > 2.
    EXPECT_EQ(source->font(root(), anchor, 0).pointSize(), 9);
    EXPECT_EQ(source->font(root(), beam, 0).pointSize(), 12);
    EXPECT_TRUE(source->font(root(), beam, 0).bold());
    // Stored colours hold red in the low byte: 255 is red, 0xFF0000 blue.
    EXPECT_EQ(source->foregroundColor(root(), beam, 0), QColor(255, 0, 0));
    EXPECT_EQ(source->foregroundColor(root(), anchor, 0), QColor(0, 0, 0));
    EXPECT_EQ(source->backgroundColor(root(), column, 0), QColor(0, 0, 255));
    EXPECT_EQ(source->backgroundColor(root(), anchor, 0), QColor(255, 255, 255));
    // Rules need a record: the header row keeps its format.
    EXPECT_EQ(source->font(root(), 0, 0).pointSize(), 9);
    // Right aligned amounts, centred-vertically as the cell format has them.
    EXPECT_EQ(source->alignment(root(), anchor, 1), 0x80 | 0x0A);
    EXPECT_EQ(quint32(source->cellMargins(root(), anchor, 0)), 0x02010403u);
}

TEST_F(GridSourceTest, MergeIdsMergeOnlyRowsAtOneDepth)
{
    openGrid();
    // Top-level rows hang under the root, whose level is -1.
    EXPECT_EQ(source->mergeStyle(root(), rowIndexOf(QStringLiteral("Anchor")), 3), 5 - 1000);
    EXPECT_EQ(source->mergeStyle(root(), rowIndexOf(QStringLiteral("Anchor")), 0), 0);
}

struct EditableCase
{
    const char *row;
    int column;
    bool editable;
};

TEST_F(GridSourceTest, EditabilityFollowsFieldsAndRules)
{
    openGrid();
    const EditableCase cases[] = {
        {"Anchor", 0, true},  {"Anchor", 3, false}, // an expression cell has no edit field
        {"Anchor", 4, false},                       // a label
        {"Locked", 0, false},                       // Readonly rule
        {"Secret", 0, false},                       // Visible rule
        {"Beam", 5, true},
    };
    for (const EditableCase &c : cases)
        EXPECT_EQ(source->isCellEditable(root(), rowIndexOf(QLatin1String(c.row)), c.column),
                  c.editable)
            << c.row << " " << c.column;
    EXPECT_FALSE(source->isCellEditable(root(), 0, 0));
    EXPECT_FALSE(source->isCellEditable(root(), 6, 0));
    source->gridSetting()->setOption(goEditing, false);
    EXPECT_FALSE(source->isCellEditable(root(), rowIndexOf(QStringLiteral("Anchor")), 0));
}

// A handler that would make every cell editable, noting the rows it is asked about.
struct EditableEverywhere : TVQQueryEditableEvent
{
    QStringList rows;
    void queryEditable(TVQCustomRowNode *, int, TVQField, TVQRecord record, bool &editable,
                       bool &) override
    {
        rows << record.asString(QStringLiteral("Name"));
        editable = true;
    }
};

TEST_F(GridSourceTest, HandlersDecideEditabilityExceptOfHiddenCells)
{
    openGrid();
    EditableEverywhere handler;
    source->queryEditableHandlers.append(&handler);
    // The handler overrules the Readonly rule, but a cell the Visible rule hides is never
    // editable and the handler is not asked about it.
    EXPECT_TRUE(source->isCellEditable(root(), rowIndexOf(QStringLiteral("Locked")), 0));
    EXPECT_FALSE(source->isCellEditable(root(), rowIndexOf(QStringLiteral("Secret")), 0));
    EXPECT_EQ(handler.rows, QStringList{QStringLiteral("Locked")});
}

TEST_F(GridSourceTest, RejectRulesVetoEditsOfMatchingRecordRows)
{
    openGrid();
    for (int row = 1; row <= 5; ++row) {
        TVQCustomRowNode *node = root()->childAt(row);
        const int qty = node->record().asInteger(QStringLiteral("Qty"));
        EXPECT_TRUE(source->matchRejectDelete(node, 0));
        // Neither the edit's flags and direction nor the rule's up flag take part: only the
        // move rule's condition decides.
        for (const int direction : {1, -1})
            for (const int flags : {0, 1})
                EXPECT_EQ(source->matchRejectMove(node, flags, direction, flags), qty > 5)
                    << row << " " << direction << " " << flags;
        EXPECT_FALSE(source->matchRejectLevel(node, 0, 1, 0)); // the level rule is disabled
        EXPECT_FALSE(source->matchRejectInsert(node, view, 1, 0, -1));
    }
    EXPECT_FALSE(source->matchRejectDelete(root()->childAt(0), 0));
    EXPECT_FALSE(source->matchRejectDelete(root()->childAt(6), 0));
    EXPECT_FALSE(source->matchRejectDelete(nullptr, 0));
    EXPECT_FALSE(source->matchRejectInsertChild(nullptr, view, 0, 0));
}

} // namespace
