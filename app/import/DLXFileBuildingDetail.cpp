/*
 * Shows one file building as a row that is ignored, created as new or matched to a project
 * building, with the combo index as the choice. Changes of type or name run through two slots that
 * recompute m_ready, update the status and emit sigNeedCheckReady. An accepted new name is written
 * at once into the caller's DLXFileBuilding, while the matched building and its floor pairs stay
 * in the row until they are asked for. The detail window's result enters by slotMatchedByDetail,
 * which bypasses the type slot.
 */
#include "DLXFileBuildingDetail.h"

#include "DLXProject.h"
#include "DLXStatusText.h"
#include "DLXWheelFocusGuard.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQString.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// "Ignore" is entry 0 and "New" entry 1, so project buildings start at 2. Another fixed entry
// would shift this and the comparisons with New and Match.
constexpr int kFirstBuildingEntry = 2;
}

// The building and the project map are kept as pointers: both must outlive the row, and the
// building is written to.
DLXFileBuildingDetail::DLXFileBuildingDetail(DLXProject *project, int elevationSystem,
                                             DLXFileBuilding *building,
                                             const DLXProjectBuildingMap *projectBuildings,
                                             QWidget *parent, const DLXBuildingGuesses *guesses)
    : QWidget(parent)
    , m_project(project)
    , m_elevationSystem(elevationSystem)
    , m_building(building)
    , m_projectBuildings(projectBuildings)
    , m_name(new QLineEdit(building->name))
    , m_type(new QComboBox)
    , m_status(new QLabel)
    , m_showDetail(new QPushButton(tr("Show Detail")))
{
    // The name takes the row's free width; the type combo shows its longest text whole (every
    // row's combo holds the same texts, so the columns stay aligned).
    m_name->setMinimumWidth(80);
    m_type->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Rows stand in a list that scrolls: the wheel must not change the type of a row it passes.
    DLXWheelFocusGuard::guard(m_type);
    m_status->setMinimumWidth(120);
    m_showDetail->setFixedWidth(100);
    auto *box = new QGroupBox;
    auto *row = new QHBoxLayout(box);
    row->addWidget(m_name, 1);
    row->addWidget(m_type);
    row->addWidget(m_status);
    row->addWidget(m_showDetail);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    setFixedHeight(60);

    m_type->addItem(tr("Ignore"));
    m_type->addItem(tr("New"));
    for (auto it = projectBuildings->cbegin(); it != projectBuildings->cend(); ++it)
        m_type->addItem(it->name, QVariant::fromValue(it.key()));
    m_type->setCurrentIndex(0);
    m_ready = true;
    m_name->setEnabled(false);
    // Connected only after the combo is filled, so filling it triggers no check. The automatic
    // match comes last because it relies on these connections to set the row's state.
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DLXFileBuildingDetail::slotTypeChanged);
    connect(m_name, &QLineEdit::textChanged, this, &DLXFileBuildingDetail::slotBuildingNameChanged);
    connect(m_showDetail, &QPushButton::clicked, this, &DLXFileBuildingDetail::slotShowDetail);
    autoMatch(guesses);
}

void DLXFileBuildingDetail::autoMatch(const DLXBuildingGuesses *guesses)
{
    // Without shared guesses the row guesses for its own building alone and cannot know which
    // project buildings other rows have taken.
    const DLXBuildingGuess guess =
        guesses ? guesses->value(fileBuildingId())
                : guessBuildingMatches({{fileBuildingId(), *m_building}}, *m_projectBuildings,
                                       m_elevationSystem)
                      .value(fileBuildingId());
    const quint64 match = guess.projectBuildingId;
    const int entry = match != 0 ? m_type->findData(QVariant::fromValue(match)) : -1;
    // A guess names only the building, so the floors are paired again here to fill m_floorPairs.
    // If that fails, the row falls through to New.
    if (entry >= kFirstBuildingEntry && matchFloors(match, m_floorPairs)) {
        m_type->setCurrentIndex(entry);
        m_ready = true;
        updateMatchLabel();
        return;
    }
    if (!guess.newName.isEmpty()) {
        // The proposal is not an edit of the user's: the type change below checks it.
        const QSignalBlocker quiet(m_name);
        m_name->setText(guess.newName);
    }
    // Moves the combo from 0 to 1 and so runs slotTypeChanged, which checks the name, stores it
    // and enables the field.
    m_type->setCurrentIndex(1);
}

void DLXFileBuildingDetail::setOtherNewNames(std::function<QSet<QString>()> otherNewNames)
{
    m_otherNewNames = std::move(otherNewNames);
}

int DLXFileBuildingDetail::matchType() const
{
    if (!m_ready)
        return NotReady;
    // Entries beyond Match are capped to it, so the result does not tell which project building is
    // chosen; projectBuildingId does.
    return std::min(m_type->currentIndex(), int(Match));
}

quint64 DLXFileBuildingDetail::projectBuildingId() const
{
    return m_type->currentIndex() >= kFirstBuildingEntry ? m_type->currentData().toULongLong() : 0;
}

void DLXFileBuildingDetail::copyFloorMatches(DLXFloorMap &floorMap) const
{
    // Pairs of an earlier match remain after the row turns to New or Ignore, so the result has
    // meaning only while the type is Match.
    for (auto it = m_floorPairs.cbegin(); it != m_floorPairs.cend(); ++it)
        floorMap.insert(it.key(), it.value());
}

bool DLXFileBuildingDetail::matchFloors(quint64 projectBuildingId, DLXFloorMap &floorMap) const
{
    const auto target = m_projectBuildings->constFind(projectBuildingId);
    if (target == m_projectBuildings->cend()) {
        // Clears as a failed comparison does, so an unknown id leaves no pairs of an earlier
        // match.
        floorMap.clear();
        return false;
    }
    return matchFileFloors(*m_building, *target, m_elevationSystem, floorMap);
}

// A row turned to New from a match still shows its file building's name, which the matched
// project building usually has: it is offered the next free name, as the first guess would be.
void DLXFileBuildingDetail::proposeFreeName()
{
    // The callback is optional; without it only the project's names count. A row matched to
    // "Tower" and turned to New is offered "Tower (2)" if that is free.
    QSet<QString> used = m_otherNewNames ? m_otherNewNames() : QSet<QString>();
    for (const DLXProjectBuilding &building : *m_projectBuildings)
        used.insert(building.name);
    const QString name = freeBuildingName(m_name->text(), used);
    if (name == m_name->text())
        return;
    // Not an edit of the user's: the type change checks it.
    const QSignalBlocker quiet(m_name);
    m_name->setText(name);
}

// Asks the project's table as it is now, not the snapshot. Names in other rows are not part of
// this check.
bool DLXFileBuildingDetail::checkBuildingName(const QString &name)
{
    if (name.isEmpty()) {
        showStatusText(m_status, tr("Empty name."), true);
        return false;
    }
    // The name is quoted: a quote in it is part of the name, not of the filter.
    const TVQRecord used = m_project->table(QStringLiteral("Building"))
                               .findFirst(QStringLiteral("%1 = %2").arg(QStringLiteral("Name"),
                                                                        quotedStr(name, '\'')));
    if (used.isEmpty()) {
        m_status->clear();
        return true;
    }
    showStatusText(m_status, tr("Name used."), true);
    return false;
}

void DLXFileBuildingDetail::updateMatchLabel()
{
    if (!m_ready)
        showStatusText(m_status, tr("Not match"), true);
    else if (m_type->currentIndex() >= kFirstBuildingEntry)
        showStatusText(m_status, tr("Match"), false);
    else
        m_status->clear();
}

void DLXFileBuildingDetail::slotTypeChanged(int iIndex)
{
    // The combo already shows the new entry when this slot runs, so the former type has to come
    // from m_typeIndex.
    const bool fromMatch = m_typeIndex >= kFirstBuildingEntry;
    m_typeIndex = iIndex;
    if (iIndex >= kFirstBuildingEntry) {
        // A project building whose floors do not match can still be selected, but the row is then
        // not ready and its pairs are empty.
        m_ready = matchFloors(m_type->itemData(iIndex).toULongLong(), m_floorPairs);
        updateMatchLabel();
    } else if (iIndex == New) {
        // A name the user typed stays as typed: only a match's name is replaced.
        if (fromMatch)
            proposeFreeName();
        m_ready = checkBuildingName(m_name->text());
        if (m_ready)
            m_building->name = m_name->text();
    } else {
        m_ready = true;
        m_status->clear();
    }
    // Only a new building takes its name from the field.
    m_name->setEnabled(iIndex == New);
    emit sigNeedCheckReady();
}

void DLXFileBuildingDetail::slotBuildingNameChanged(const QString &szName)
{
    // A refused name is not stored: the building keeps the last accepted one while the row is not
    // ready.
    m_ready = checkBuildingName(szName);
    if (m_ready)
        m_building->name = szName;
    emit sigNeedCheckReady();
}

void DLXFileBuildingDetail::slotShowDetail()
{
    const int index = m_type->currentIndex();
    // The last argument is 0 as no project building is chosen; the index itself tells Ignore from
    // New.
    if (index < kFirstBuildingEntry)
        emit sigShowDetailClicked(this, index, fileBuildingId(), 0);
    else
        emit sigShowDetailClicked(this, Match, fileBuildingId(), projectBuildingId());
}

void DLXFileBuildingDetail::slotMatchedByDetail(int, quint64 llMatchID,
                                                const std::map<quint64, quint64> &mapFloor)
{
    {
        // With signals on, slotTypeChanged would pair the floors by elevation again and could mark
        // the row as not matching. The pairs from the detail window must stand instead.
        // sigNeedCheckReady is not emitted on this path.
        const QSignalBlocker quiet(m_type);
        const int entry = m_type->findData(QVariant::fromValue(llMatchID));
        if (entry >= kFirstBuildingEntry)
            m_type->setCurrentIndex(entry);
        // Set by hand because the slot did not run; otherwise a later turn to New would not see
        // that it comes from a match and would offer no free name.
        m_typeIndex = m_type->currentIndex();
    }
    m_floorPairs = DLXFloorMap(mapFloor);
    m_ready = true;
    m_name->setEnabled(false);
    showStatusText(m_status, tr("Match"), false);
}
