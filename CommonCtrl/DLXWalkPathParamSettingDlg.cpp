/*
 * Takes the floors it may offer, groups them by building through the project's tables, and returns
 * a name and a floor id. The constructor fills the building map and the building box;
 * slotBuildingChanged then refills the floor box from that map each time another building is
 * chosen. The project pointer is kept and read again on each refill, so the project has to outlive
 * the dialog's use. The caller reads pathName() and floorId() once the dialog is accepted.
 */
#include "DLXWalkPathParamSettingDlg.h"

#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Numbers the proposed names of one run.
unsigned g_walkPathNameCounter = 1;

// With no project or no such table the result is an empty record, so callers test the record
// rather than the project.
TVQRecord walkDialogRecord(DLXProject *project, const QString &table, const QString &idField,
                           quint64 id)
{
    const TVQTable records = project ? project->table(table) : TVQTable();
    return records.isEmpty() ? TVQRecord() : records.locate(idField, QVariant(id));
}

} // namespace

DLXWalkPathParamSettingDlg::DLXWalkPathParamSettingDlg(QWidget *parent, DLXProject *project,
                                                       const std::vector<quint64> &floorIds)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_buildings(new QComboBox(this))
    , m_floors(new QComboBox(this))
    , m_name(new QLineEdit(this))
    , m_project(project)
{
    setWindowTitle(tr("Create Walk Path"));
    for (const quint64 floorId : floorIds) {
        const TVQRecord floor =
            walkDialogRecord(project, QStringLiteral("Floor"), QStringLiteral("FloorID"), floorId);
        // A floor id without a record is dropped here and cannot be chosen later.
        if (!floor.isEmpty())
            m_buildingFloors[floor.asUInt64(QStringLiteral("BuildingID"))].push_back(floorId);
    }
    // The map is ordered by key, so buildings are listed by ascending BuildingID whatever the
    // order of floorIds.
    for (const auto &entry : m_buildingFloors) {
        const TVQRecord building = walkDialogRecord(project, QStringLiteral("Building"),
                                                    QStringLiteral("BuildingID"), entry.first);
        m_buildings->addItem(building.isEmpty() ? QString() : building.asString(QStringLiteral("Name")),
                             QVariant::fromValue<quint64>(entry.first));
    }
    if (m_buildings->count() > 0) {
        m_buildings->setCurrentIndex(0);
        // Called by hand because the signal is connected only further down; without it the floor
        // box would start empty.
        slotBuildingChanged(0);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Name"), this));
    layout->addWidget(m_name);
    layout->addWidget(new QLabel(tr("Building"), this));
    layout->addWidget(m_buildings);
    layout->addWidget(new QLabel(tr("Floor"), this));
    layout->addWidget(m_floors);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_buildings, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DLXWalkPathParamSettingDlg::slotBuildingChanged);
    // The counter moves on with each dialog built, cancelled ones included: the first proposes
    // number 1, the next number 2.
    m_name->setText(tr("WalkPath") + QString::number(g_walkPathNameCounter++));
}

QString DLXWalkPathParamSettingDlg::pathName() const
{
    return m_name->text();
}

quint64 DLXWalkPathParamSettingDlg::floorId() const
{
    // With no floor in the box the data is an invalid QVariant, which converts to 0.
    return m_floors->currentData(Qt::UserRole).value<quint64>();
}

void DLXWalkPathParamSettingDlg::slotBuildingChanged(int index)
{
    if (index < 0 || index >= m_buildings->count())
        return;
    m_floors->clear();
    std::vector<quint64> floors = m_buildingFloors[m_buildings->itemData(index).value<quint64>()];
    const auto position = [this](quint64 floorId) {
        return walkDialogRecord(m_project, QStringLiteral("Floor"), QStringLiteral("FloorID"), floorId)
            .recNo();
    };
    // Floors follow their record numbers in the Floor table, not their ids: ids 7 and 3 with
    // record numbers 0 and 1 are listed as 7, 3. The sort works on a copy, so the map keeps the
    // order given.
    std::stable_sort(floors.begin(), floors.end(),
                     [&](quint64 a, quint64 b) { return position(a) < position(b); });
    for (const quint64 floorId : floors) {
        const TVQRecord floor =
            walkDialogRecord(m_project, QStringLiteral("Floor"), QStringLiteral("FloorID"), floorId);
        m_floors->addItem(QIcon(), floor.asString(QStringLiteral("Name")),
                          QVariant::fromValue<quint64>(floorId));
    }
}
