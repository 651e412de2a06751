#include "DLXCustomTableView.h"

#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "XKQMessageBox.h"

namespace {

TVQGridDataSource *newGridDataSource()
{
    auto *grid = new TVQGridDataSource;
    // Refused writes nobody handles reach the user, as in a grid model's own data source.
    grid->errorPrompt = [](const QString &text) { showPrompt(text); };
    return grid;
}

} // namespace

DLXCustomTableView::DLXCustomTableView(const QString &gridName, QWidget *parent,
                                       TVQGridDataSource *dataSource, TVQGridDataSourceModel *model)
    : TVQTableView(parent)
    , m_dataSource(dataSource ? dataSource : newGridDataSource())
    , m_model(model ? model : new TVQGridDataSourceModel(this))
{
    // The view keeps its own reference, so a borrowed data source outlives it only by choice.
    m_dataSource->retain();
    try {
        if (!gridName.isEmpty())
            m_dataSource->loadGridSetting(gridName);
    } catch (...) {
        // The destructor does not run for a view that was never made.
        m_dataSource->release();
        throw;
    }
    m_model->setDataSource(m_dataSource);
    setModel(m_model);
}

DLXCustomTableView::~DLXCustomTableView()
{
    m_dataSource->release();
}

void DLXCustomTableView::selectionChanged(const QItemSelection &selected,
                                          const QItemSelection &deselected)
{
    TVQTableView::selectionChanged(selected, deselected);
    emit sigSelectionChanged();
}
