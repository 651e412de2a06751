/*
 * Lays out the sum type box above the grid and gives derived tabs the operations they share on
 * both. A derived constructor binds its display table first; from then on a change in the combo
 * box reaches its onCurrentIndexChanged.
 */
#include "DLXModelMeterageBaseWidget.h"

#include "DLXAppPaths.h"
#include "DLXCustomTableView.h"
#include "TVQGridDataSource.h"
#include "TVQTable.h"
#include "TVQView.h"

#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The data columns that both grid layouts hold after their row-number column.
constexpr int kDataColumns = 10;

} // namespace

DLXModelMeterageBaseWidget::DLXModelMeterageBaseWidget(QWidget *parent, const QString &layoutFile,
                                                       const QStringList &sumTypes,
                                                       bool separatorAfterSumTypes)
    : QWidget(parent)
    , m_toolBar(new QToolBar(this))
    , m_sumTypes(new QComboBox)
    , m_view(new DLXCustomTableView(
          configResourceFilePath(QStringLiteral("ModelMeterage"), layoutFile), this))
{
    m_toolBar->setIconSize(QSize(20, 20));
    auto *label = new QLabel(tr("SumType:"));
    // 60 pixels, or what the text needs in a larger font.
    label->setFixedWidth(qMax(60, label->sizeHint().width()));
    // The tool bar takes ownership of the widgets added to it, so the label and the combo box need
    // no parent of their own.
    m_toolBar->addWidget(label);
    m_sumTypes->addItems(sumTypes);
    m_toolBar->addWidget(m_sumTypes);
    if (separatorAfterSumTypes)
        m_toolBar->addSeparator();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_view);
    // Filling the box already emits currentIndexChanged for index 0. Connected earlier, that would
    // call a pure virtual method while the derived object does not exist yet.
    connect(m_sumTypes, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DLXModelMeterageBaseWidget::onCurrentIndexChanged);
}

DLXModelMeterageBaseWidget::~DLXModelMeterageBaseWidget() = default;

// Defined here because the conversion to the base class needs the full type of DLXCustomTableView.
TVQTableView *DLXModelMeterageBaseWidget::gridView() const
{
    return m_view;
}

TVQGridDataSource *DLXModelMeterageBaseWidget::dataSource() const
{
    return m_view->dataSource();
}

void DLXModelMeterageBaseWidget::setSumType(int index, bool showToolBar)
{
    m_sumTypes->setCurrentIndex(index);
    m_toolBar->setVisible(showToolBar);
}

int DLXModelMeterageBaseWidget::sumType() const
{
    return m_sumTypes->currentIndex();
}

void DLXModelMeterageBaseWidget::bindDisplayTable(const TVQTable &display)
{
    dataSource()->setViewList({display.createView(QString())});
    dataSource()->setActive(true);
}

void DLXModelMeterageBaseWidget::setGridActive(bool active)
{
    dataSource()->setActive(active);
}

void DLXModelMeterageBaseWidget::showColumnsExcept(const QList<int> &hidden)
{
    // Every column is set, not only the hidden ones, so columns hidden for the previous sum type
    // come back. With 1 and 2 hidden, 0 and 3 to 9 show.
    for (int column = 0; column < kDataColumns; ++column)
        m_view->setColumnHidden(column, hidden.contains(column));
}
