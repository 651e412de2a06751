// Fixtures of the grid data source tests: a model with an item table, the grid laid out by the
// Items.TVF file of tests/data over it, and access to its rows by kind.
#pragma once

#include "ITVQDataSourceLogCommandEvent.h"
#include "TVQCommand.h"
#include "TVQGridDataSource.h"
#include "TVQTable.h"
#include "TVQView.h"
#include "TestModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace gridsource {

// The path of a file of tests/data.
QString dataFile(const QString &name);

// A grid whose variable of one name fails, as a variable does when its value cannot be read.
class TestGrid : public TVQGridDataSource
{
public:
    void queryVarValue(void *row, int colNo, int reservedNo, const JXPVarNode &node) override;

    QString failingVariable;
};

// Keeps the commands a data source logs.
struct CommandLog : ITVQDataSourceLogCommandEvent
{
    QVector<TVQCommand> commands;
    void logCommand(const TVQCommand &command) override { commands.append(command); }
};

// Item(ID pk, Name, Amount double, Qty int, Born date-time, Code GUID, Parts nested table,
// Kind enumeration) with
// Anchor 1.5 x 2, Beam 2.5 x 10, Column (no amount) x 0, Locked 10 x 1, Secret 3 x 6.
struct GridSourceTest : ::testing::Test
{
    TVQModel model = buildModel();
    TVQTable items = model.tableByName(QStringLiteral("DB"), QStringLiteral("Item"));
    TVQView view;
    std::unique_ptr<TestGrid> source;

    void SetUp() override;
    void TearDown() override;

    static TVQModel buildModel();
    TVQRecord addItem(const QString &name, const QVariant &amount, int qty,
                      const QString &born = QString());
    // Opens a grid over the view with the setting of the file.
    void openGrid(const QString &file = QStringLiteral("Items.TVF"));

    // Row nodes under the root: 0 the header row, 1-5 the records, 6 the total row.
    TVQCustomRowNode *root() const { return source->rootNode(); }
    TVQCustomRowNode *rowOf(const QString &name) const;
    int rowIndexOf(const QString &name) const { return rowOf(name)->index(); }
    QString text(int row, int column) const;
    // The grid column showing the setting column.
    int columnOf(int settingColumn) const { return source->gridColumnOf(settingColumn); }
};

} // namespace gridsource
