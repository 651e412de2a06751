/*
 * Binds a record data source model to the view and lays the view out from that model's data
 * source. Control enters through setModel, which sets sizes, hands the model to the delegate,
 * follows the model's current position, replaces headers where captions exist and applies the
 * options last. From then on the current cell travels both ways, and m_suppressCurrent stops the
 * view from answering its own change. m_settingModel marks the time inside setModel, when a nested
 * call or a reset must not repeat its work.
 */
#include "TVQRecordTableView.h"

#include "CorvaneMultiHeaderView.h"
#include "TVQCellAttributes.h"
#include "TVQGridDisplayOptions.h"
#include "TVQRecordDataSourceModel.h"
#include "TVQRecordGridDataSource.h"
#include "TVQRecordGridSetting.h"
#include "TVQRecordItemDelegate.h"

#include <QScopedValueRollback>

using namespace tvq;

TVQRecordTableView::TVQRecordTableView(QWidget *parent)
    : CorvaneFooterTableView(parent)
{
    setItemDelegate(new TVQRecordItemDelegate(this));
    setShowFilter(false);
    // A form has no total rows to keep apart.
    setFooterVisible(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
}

TVQRecordTableView::~TVQRecordTableView() = default;

void TVQRecordTableView::setModel(QAbstractItemModel *model)
{
    if (m_settingModel)
        return;
    const QScopedValueRollback<bool> setting(m_settingModel, true);
    // Dropped before m_model changes; otherwise the former model would go on moving this view's
    // current cell.
    disconnect(m_followCurrent);
    // Another kind of model is still shown, but m_model is null and each step that needs the data
    // source is skipped.
    m_model = qobject_cast<TVQRecordDataSourceModel *>(model);
    CorvaneFooterTableView::setModel(model);
    applySizes();
    if (auto *delegate = qobject_cast<TVQRecordItemDelegate *>(itemDelegate()))
        delegate->setModel(m_model);
    if (m_model)
        m_followCurrent = connect(
            m_model, qOverload<const QModelIndex &>(&TVQRecordDataSourceModel::currentChanged),
            this, [this](const QModelIndex &index) { setCurrentIndex(viewIndexOf(index)); });
    installCaptionHeaders();
    // After the caption headers exist, so that their sizing and moving options reach them.
    applySettingOptions();
}

void TVQRecordTableView::installCaptionHeaders()
{
    const TVQRecordGridDataSource *source = m_model ? m_model->dataSource() : nullptr;
    if (!source)
        return;
    const auto captionHeader = [this](Qt::Orientation orientation) {
        auto *header = new CorvaneMultiHeaderView(orientation, this);
        header->setSectionsClickable(true);
        header->setHighlightSections(true);
        return header;
    };
    if (source->fixedRowCount() >= 1)
        setHorizontalHeader(captionHeader(Qt::Horizontal));
    if (source->fixedColumnCount() > 0)
        setVerticalHeader(captionHeader(Qt::Vertical));
    // The fixed width in applySizes belongs to the header object, so a header installed after the
    // first pass needs a second one.
    if (source->fixedRowCount() >= 1 || source->fixedColumnCount() > 0)
        applySizes();
}

void TVQRecordTableView::applySettingOptions()
{
    const TVQRecordGridDataSource *source = m_model ? m_model->dataSource() : nullptr;
    const TVQRecordGridSetting *setting = source ? source->recordGridSetting() : nullptr;
    if (!setting)
        return;
    applyGridDisplayOptions(*this, *setting);
}

void TVQRecordTableView::applySizes()
{
    TVQRecordGridDataSource *source = m_model ? m_model->dataSource() : nullptr;
    if (!source)
        return;
    // -1 (no size in the setting) keeps the view's default.
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (source->columnWidth(column) >= 0)
            setColumnWidth(column, source->columnWidth(column));
    }
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (source->rowHeight(row) >= 0)
            setRowHeight(row, source->rowHeight(row));
    }
    const int captionColumns = source->fixedColumnCount();
    setFixedColCount(captionColumns);
    // The row header is as wide as the last caption column (-1: no width in the setting).
    if (captionColumns > 0 && source->columnWidth(-1) >= 0)
        verticalHeader()->setFixedWidth(source->columnWidth(-1));
    setFixedRowCount(source->fixedRowCount());
}

// The list is a snapshot: 4 columns at the time of the call give 0, 1, 2, 3, and without a record
// model it stays empty.
void TVQRecordTableView::setSectionOrderEnabled(bool on)
{
    m_sectionOrder.clear();
    if (!on)
        return;
    const int sections = m_model ? m_model->columnCount() : 0;
    for (int section = 0; section < sections; ++section)
        m_sectionOrder.append(section);
}

void TVQRecordTableView::refreshLayoutCache()
{
    CorvaneFooterTableView::refreshLayoutCache();
    const TVQRecordGridDataSource *source = m_model ? m_model->dataSource() : nullptr;
    // At least one caption row is needed below, where the last one is read at captionRows - 1.
    if (!source || !source->isActive() || source->fixedRowCount() == 0)
        return;
    const int captionRows = source->fixedRowCount();
    horizontalHeader()->setMinimumHeight(source->settingRowHeight(captionRows - 1));
    if (auto *multi = qobject_cast<CorvaneMultiHeaderView *>(horizontalHeader())) {
        // One height per level the header itself reports, each one more than the setting's: 20 and
        // 24 become 21 and 25.
        QVector<int> heights;
        for (int row = 0; row < multi->headerRowCount(); ++row)
            heights << source->settingRowHeight(row) + 1;
        multi->setLevelMinimumHeights(heights);
    }
}

void TVQRecordTableView::setCurrentIndex(const QModelIndex &index)
{
    if (!m_suppressCurrent)
        CorvaneFooterTableView::setCurrentIndex(index);
}

void TVQRecordTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    CorvaneFooterTableView::currentChanged(current, previous);
    if (!m_model)
        return;
    // The model's signal comes back through the connection made in setModel to setCurrentIndex,
    // which drops it while this flag is set. The rollback restores the former value on leaving.
    const QScopedValueRollback<bool> handing(m_suppressCurrent, true);
    m_model->setCurrentIndex(dataIndex(current));
}

void TVQRecordTableView::afterReset()
{
    CorvaneFooterTableView::afterReset();
    // While setModel runs, it applies the sizes itself.
    if (m_settingModel || !m_model)
        return;
    // A setting loaded again brings its sizes with it.
    TVQRecordGridDataSource *source = m_model->dataSource();
    // Clearing the mark keeps later ordinary resets from overwriting column widths and row heights
    // changed since.
    if (source && source->isLayoutChanged()) {
        applySizes();
        source->clearLayoutChanged();
    }
}
