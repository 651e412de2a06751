/*
 * Asks over the bus which floors' axis grids are shown, checks those floors in the tree and, on
 * ok, sends the checked floors back. Both commands carry the addresses of local vectors, so their
 * handlers must be done with them before sendUICommand returns.
 */
#include "ShowAxisFilterDlg.h"

#include "DLXBusParameters.h"
#include "DLXFloorsTreeWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kAxisSenderKind = 1;
constexpr quint64 kAxisSpecialty = 1;

} // namespace

ShowAxisFilterDlg::ShowAxisFilterDlg(QWidget *toolBar, DLXUIEventDispatcher *dispatcher)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , DLXCommonUIBase(dispatcher)
    , m_floorsTree(new DLXFloorsTreeWidget(this, nullptr))
    , m_okButton(new QPushButton(tr("ok"), this))
    , m_closeButton(new QPushButton(tr("close"), this))
{
    Q_UNUSED(toolBar)
    setWindowTitle(tr("Axis Config"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_floorsTree);
    auto *buttons = new QHBoxLayout;
    buttons->addSpacing(240);
    m_okButton->setFixedWidth(60);
    buttons->addWidget(m_okButton);
    buttons->addSpacing(10);
    m_closeButton->setFixedWidth(60);
    buttons->addWidget(m_closeButton);
    buttons->addSpacing(10);
    layout->addLayout(buttons);
    setMinimumSize(150, 450);
    connect(m_okButton, &QPushButton::clicked, this, &ShowAxisFilterDlg::ResponseOK);
    connect(m_closeButton, &QPushButton::clicked, this, &ShowAxisFilterDlg::ResponseCancel);
}

void ShowAxisFilterDlg::prepare()
{
    // Without a project the tree is left as it was, and exec still opens the dialog.
    if (!m_project)
        return;
    std::vector<quint64> shown;
    std::vector<quint64> specialties{kAxisSpecialty};
    // The answer comes back through the first vector, which is read below as soon as the call
    // returns.
    sendUICommand(350, {busPointer(&shown), busPointer(&specialties)}, kAxisSenderKind);
    m_floorsTree->setProject(m_project);
    m_floorsTree->loadAllFloors();
    // Checked last, since loadAllFloors has to put the rows there first.
    m_floorsTree->checkFloors(shown);
}

int ShowAxisFilterDlg::exec()
{
    prepare();
    // The dialog's own result is dropped: ok has already sent its selection by the time the loop
    // ends.
    QDialog::exec();
    return 0;
}

void ShowAxisFilterDlg::DoSelection(bool apply)
{
    if (!apply)
        return;
    std::vector<quint64> floors = m_floorsTree->checkedFloorRows();
    std::vector<quint64> specialties{kAxisSpecialty};
    sendUICommand(349, {busPointer(&floors), busPointer(&specialties)}, kAxisSenderKind);
}

void ShowAxisFilterDlg::ResponseOK()
{
    // Sent before accept, so the grids change while the dialog is still open.
    DoSelection(true);
    accept();
}

void ShowAxisFilterDlg::ResponseCancel()
{
    reject();
}

void ShowAxisFilterDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    emit sigVisibility(true);
}

void ShowAxisFilterDlg::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    emit sigVisibility(false);
}
