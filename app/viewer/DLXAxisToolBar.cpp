/*
 * Turns the switch action and the mode menu into numbered commands on the UI bus. Switching on or
 * off first reloads the project's floors (348); switching on then asks for proposed floors (345),
 * and either way a floor list is sent (349), empty for off. Picking a mode sends the mode (346),
 * followed by all the collected floors for All or by the filter dialog for Fixed.
 */
#include "DLXAxisToolBar.h"

#include "DLXAppPaths.h"
#include "DLXBusParameters.h"
#include "DLXMenuIconStyle.h"
#include "DLXProject.h"
#include "DLXShellPictures.h"
#include "ShowAxisFilterDlg.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

namespace {

constexpr int kAxisToolSender = 1;
constexpr quint64 kAxisToolSpecialty = 1;
// The values are stored as action data and also index the mode group's action list, so the
// constructor must add the actions in this order.
enum AxisToolMode { UpperAndLower = 0, Upper, Lower, All, Fixed };

QIcon axisToolIcon(const char *fileName)
{
    return QIcon(shellPicture(toolbarIconPath(QLatin1String(fileName))));
}

} // namespace

DLXAxisToolBar::DLXAxisToolBar(QWidget *parent, DLXUIEventDispatcher *dispatcher)
    : QToolBar(parent)
    , DLXCommonUIBase(dispatcher)
    , openFilterDialog([](ShowAxisFilterDlg &dialog) { return dialog.exec(); })
    , m_menuStyle(std::make_unique<DLXMenuIconStyle>())
    , m_modeGroup(new QActionGroup(this))
    , m_modeButton(new QToolButton(this))
    , m_switchAction(new QAction(axisToolIcon("Axis.png"), tr("Axis Setting"), this))
{
    setWindowTitle(tr("Axis ToolBar"));
    setMovable(false);
    m_switchAction->setCheckable(true);
    connect(m_switchAction, &QAction::triggered, this, &DLXAxisToolBar::slotSwithOn);
    addAction(m_switchAction);

    m_modeButton->setText(tr("Mode"));
    m_modeButton->setIcon(axisToolIcon("fixedAxis.png"));
    m_modeButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_modeButton->setToolTip(tr("Axis setting"));
    m_modeButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(this);
    // A widget does not take ownership of its style, so the bar has to keep the style alive
    // itself.
    menu->setStyle(m_menuStyle.get());
    m_modeGroup->setExclusive(true);
    menu->addAction(addModeAction(tr("upper and lower"), "upper&lower.png", UpperAndLower));
    menu->addAction(addModeAction(tr("upper"), "upperAxis.png", Upper));
    menu->addAction(addModeAction(tr("lower"), "lower.png", Lower));
    menu->addAction(addModeAction(tr("all"), "allAxis.png", All));
    menu->addAction(addModeAction(tr("fixed"), "fixedAxis.png", Fixed));
    // Checking an action from code does not emit triggered, so the preset mode sends no command.
    m_modeGroup->actions().at(Lower)->setChecked(true);
    connect(m_modeGroup, &QActionGroup::triggered, this, &DLXAxisToolBar::slotAxisChangeMode);
    m_modeButton->setMenu(menu);
    addWidget(m_modeButton);

    // The filter dialog does not exist yet. The call works because m_project is still null, which
    // makes slotSwithOn skip setProject and its use of the dialog.
    slotSwithOn(false);
    m_filterDialog = std::make_unique<ShowAxisFilterDlg>(this, dispatcher);
    m_filterDialog->setWindowTitle(tr("Axis filter"));
    m_modeButton->setEnabled(false);
}

DLXAxisToolBar::~DLXAxisToolBar() = default;

// An action whose parent is an action group joins that group by itself, so no separate addAction
// on the group is needed.
QAction *DLXAxisToolBar::addModeAction(const QString &text, const char *icon, int mode)
{
    auto *action = new QAction(axisToolIcon(icon), text, m_modeGroup);
    action->setCheckable(true);
    action->setData(mode);
    return action;
}

void DLXAxisToolBar::setProject(DLXProject *project)
{
    // A null project changes nothing: the previous project and its floor ids stay in use.
    if (!project)
        return;
    m_project = project;
    m_floorIds.clear();
    const TVQTable buildings = project->table(QStringLiteral("Building"));
    const TVQTable floors = project->table(QStringLiteral("Floor"));
    if (!buildings.isEmpty() && !floors.isEmpty()) {
        for (int i = 0; i < buildings.recordCount(); ++i) {
            const TVQRecordList rows = floors.selectRecords(
                QStringLiteral("BuildingID = %1")
                    .arg(buildings.record(i).asUInt64(QStringLiteral("BuildingID"))));
            for (int j = 0; j < rows.count(); ++j)
                m_floorIds.insert(rows.record(j).asUInt64(QStringLiteral("FloorID")));
        }
    }
    sendUICommand(348, {}, kAxisToolSender);
    m_filterDialog->setProject(project);
}

void DLXAxisToolBar::slotSwithOn(bool on)
{
    if (m_project)
        setProject(m_project);
    m_switchAction->setChecked(on);
    // The list goes out empty by address and is read again after the command, so whatever the
    // receiver puts in it becomes the list of floors to show.
    std::vector<quint64> proposed;
    if (on)
        sendUICommand(345, {busPointer(&proposed)}, kAxisToolSender);
    sendAxisFloors(std::move(proposed));
    m_modeButton->setEnabled(on);
}

void DLXAxisToolBar::slotAxisChangeMode(QAction *action)
{
    // The group is exclusive, so checking this action first unchecks the others, and the loop then
    // makes only its font bold.
    action->setChecked(true);
    for (QAction *mode : m_modeGroup->actions()) {
        QFont font = action->font();
        font.setWeight(mode->isChecked() ? QFont::Bold : QFont::Normal);
        mode->setFont(font);
    }
    int mode = action->data().toInt();
    sendUICommand(346, {busPointer(&mode)}, kAxisToolSender);
    if (mode == All)
        sendAxisFloors(std::vector<quint64>(m_floorIds.begin(), m_floorIds.end()));
    else if (mode == Fixed)
        openFilterDialog(*m_filterDialog);
}

// Both lists are locals sent by address, so the pointers hold only until this method returns.
void DLXAxisToolBar::sendAxisFloors(std::vector<quint64> floors)
{
    std::vector<quint64> specialties{kAxisToolSpecialty};
    sendUICommand(349, {busPointer(&floors), busPointer(&specialties)}, kAxisToolSender);
}
