/*
 * Gives the model a grid data source of its own making, sends that source's error texts to the
 * prompt box, and builds row header texts from the frozen columns.
 */
#include "TVQGridDataSourceModel.h"

#include "TVQGridDataSource.h"
#include "XKQMessageBox.h"

TVQGridDataSourceModel::TVQGridDataSourceModel(QObject *parent)
    : TVQDataSourceModel(parent)
{
    auto *grid = new TVQGridDataSource;
    // Refused writes nobody handles reach the user.
    grid->errorPrompt = [](const QString &text) { showPrompt(text); };
    setDataSource(grid);
}

TVQGridDataSourceModel::~TVQGridDataSourceModel() = default;

TVQGridDataSource *TVQGridDataSourceModel::gridDataSource() const
{
    return dynamic_cast<TVQGridDataSource *>(dataSource());
}

QVariant TVQGridDataSourceModel::rowHeaderText(TVQCustomRowNode *parent, int row) const
{
    TVQGridDataSource *grid = gridDataSource();
    if (!grid)
        return QVariant();
    const int columns = grid->fixedCols();
    QStringList texts;
    // Frozen columns have negative numbers: with 2 of them the loop reads -2, then -1, giving
    // "A|B". With none the text is empty.
    for (int i = 0; i < columns; ++i)
        texts.append(grid->rowHeader(parent, row, i - columns).toString());
    return texts.join(QLatin1Char('|'));
}
