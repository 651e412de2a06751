/*
 * Supplies the grid source tests with a small item model, five sample rows and a grid over them.
 * The model and its table are built by member initialisers, so they exist before SetUp fills them
 * and creates the view and a closed grid. A test then calls openGrid, or binds views and setting
 * itself, and reads rows and cell texts through the lookups. TearDown closes whichever grid source
 * holds by then, since a test may have put its own there.
 */
#include "GridSourceFixture.h"

#include "TVQEnums.h"
#include "TVQException.h"
#include "TVQRecord.h"

#include <QDateTime>
#include <QDir>

using namespace tvq;

namespace gridsource {

QString dataFile(const QString &name)
{
    return QDir(QStringLiteral(LOFTWISE_GRIDSOURCE_DATA_DIR)).filePath(name);
}

void TestGrid::queryVarValue(void *row, int colNo, int reservedNo, const JXPVarNode &node)
{
    // An empty failingVariable turns the failure off. The match ignores case, so "qty" also fails
    // a variable named Qty.
    if (!failingVariable.isEmpty() &&
        node.varName().compare(failingVariable, Qt::CaseInsensitive) == 0)
        throw TVQException(QStringLiteral("The variable cannot be read"), -1);
    TVQGridDataSource::queryVarValue(row, colNo, reservedNo, node);
}

TVQModel GridSourceTest::buildModel()
{
    TVQModel model = testmodel::engine().createModel(false);
    model.setMode(mmDesign);
    testmodel::addTable(model, QStringLiteral("Item"),
                        {{"ID", fkPrimaryKey, dtLongInt},
                         {"Name", fkNormalData, dtString},
                         {"Amount", fkNormalData, dtDouble},
                         {"Qty", fkNormalData, dtLongInt},
                         {"Born", fkNormalData, dtDateTime},
                         {"Code", fkNormalData, dtGUID},
                         {"Parts", fkNestedTable, 0},
                         {"Kind", fkEnum, dtLongInt}});
    model.setMode(mmOperating);
    return model;
}

TVQRecord GridSourceTest::addItem(const QString &name, const QVariant &amount, int qty,
                                  const QString &born)
{
    TVQRecord item = items.newRecord();
    item.setAsString(QStringLiteral("Name"), name);
    // An invalid variant leaves Amount unset rather than zero: Column passes QVariant(), while the
    // int 10 of Locked is stored as 10.0.
    if (amount.isValid())
        item.setAsFloat(QStringLiteral("Amount"), amount.toDouble());
    item.setAsInteger(QStringLiteral("Qty"), qty);
    if (!born.isEmpty())
        item.setValue(QStringLiteral("Born"),
                      QDateTime::fromString(born, QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    items.appendRecord(item);
    return item;
}

void GridSourceTest::SetUp()
{
    addItem(QStringLiteral("Anchor"), 1.5, 2, QStringLiteral("2024-01-05 00:00:00"));
    addItem(QStringLiteral("Beam"), 2.5, 10, QStringLiteral("2023-06-01 00:00:00"));
    addItem(QStringLiteral("Column"), QVariant(), 0);
    addItem(QStringLiteral("Locked"), 10, 1);
    addItem(QStringLiteral("Secret"), 3, 6);
    view = items.createView(QString());
    source = std::make_unique<TestGrid>();
}

void GridSourceTest::TearDown()
{
    if (source)
        source->setActive(false);
    // Destroys the grid while the view, table and model are still alive.
    source.reset();
}

void GridSourceTest::openGrid(const QString &file)
{
    source->setViews({view});
    source->loadGridSetting(dataFile(file));
    source->setActive(true);
}

TVQCustomRowNode *GridSourceTest::rowOf(const QString &name) const
{
    // Returns the first match in row order, which matters when names repeat. rowIndexOf
    // dereferences the result unchecked, so its name must exist.
    for (TVQCustomRowNode *node = source->firstNode(); node; node = node->nextNode()) {
        if (node->record() && node->record().asString(QStringLiteral("Name")) == name)
            return node;
    }
    return nullptr;
}

QString GridSourceTest::text(int row, int column) const
{
    // An invalid value also reads as an empty string.
    return source->displayData(root(), row, column).toString();
}

} // namespace gridsource
