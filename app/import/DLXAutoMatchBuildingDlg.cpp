/*
 * Decides where a model file's buildings go, over three stacked pages: elevation system, building
 * list and floor detail. A row widget per building holds the decision, and the dialog asks the
 * rows whenever it needs one. checkReadiness() turns the answers into the status text and the
 * state of the Upload button. The floor page works on one row at a time, which slotShowDetail()
 * records and slotConfirmAndReturn() reports back to. slotUpload() then carries the decisions into
 * the project and the caller's two maps.
 */
#include "DLXAutoMatchBuildingDlg.h"

#include "DLXBuildingMatching.h"
#include "DLXFileBuildingDetail.h"
#include "DLXFloorCodes.h"
#include "DLXStatusText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QStandardItemModel *autoMatchFloorModel(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 3, parent);
    model->setHorizontalHeaderLabels({DLXAutoMatchBuildingDlg::tr("Name"),
                                      DLXAutoMatchBuildingDlg::tr("BuildingElevation"),
                                      DLXAutoMatchBuildingDlg::tr("StructElevation")});
    return model;
}

// The cells follow the header order of autoMatchFloorModel(). Elevations are rounded to two
// decimals for display, so 3.456 and 3.464 both read 3.46 though the values differ.
void appendAutoMatchFloorRow(QStandardItemModel *model, const QString &name, double architectural,
                             double structural)
{
    QList<QStandardItem *> row;
    row << new QStandardItem(name) << new QStandardItem(QString::number(architectural, 'f', 2))
        << new QStandardItem(QString::number(structural, 'f', 2));
    for (QStandardItem *item : row)
        item->setEditable(false);
    model->appendRow(row);
}

QTableView *autoMatchFloorTable(QStandardItemModel *model)
{
    auto *view = new QTableView;
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    return view;
}

QToolButton *elevationButton(const QString &text, int width)
{
    auto *button = new QToolButton;
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(100, 100));
    button->setFixedSize(width, 280);
    return button;
}

} // namespace

// The maps are held by reference and must outlive the dialog. An elevationSystem other than
// ArchitecturalElevation counts as structural. The project buildings are read once into a snapshot
// that the rows, the combo and the floor page share, so it must be filled before the pages are
// built.
DLXAutoMatchBuildingDlg::DLXAutoMatchBuildingDlg(QWidget *parent, DLXProject *project,
                                                 int elevationSystem,
                                                 DLXFileBuildingMap &fileBuildings,
                                                 DLXFloorMap &floorMap, const QString &text)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_project(project)
    , m_elevationSystem(elevationSystem == ArchitecturalElevation ? ArchitecturalElevation
                                                                  : StructuralElevation)
    , m_fileBuildings(fileBuildings)
    , m_floorMap(floorMap)
    , m_projectBuildings(projectBuildingSnapshot(*project))
    , m_text(new QLabel(text))
    , m_pages(new QStackedWidget)
    , m_buildingList(new QScrollArea)
    , m_status(new QLabel)
    , m_confirmAndReturn(new QPushButton(tr("Confirm & Return")))
    , m_upload(new QPushButton(tr("Upload")))
    , m_projectBuildingCombo(new QComboBox)
    , m_fileFloors(autoMatchFloorModel(this))
    , m_projectFloors(autoMatchFloorModel(this))
{
    setWindowTitle(tr("Add Model"));
    setMinimumSize(650, 400);
    for (auto it = m_projectBuildings.cbegin(); it != m_projectBuildings.cend(); ++it)
        m_projectBuildingCombo->addItem(it->name, QVariant::fromValue(it.key()));

    // Insertion order sets the page numbers passed to setCurrentIndex(): 0 elevation system, 1
    // building list, 2 floor detail.
    m_pages->addWidget(elevationPage());
    m_pages->addWidget(buildingPage());
    m_pages->addWidget(floorPage());
    connect(m_projectBuildingCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DLXAutoMatchBuildingDlg::slotProjBuildingChanged);
    // The first addItem() already made entry 0 current, before the connect, so the slot has to be
    // called by hand to fill the project floor table. No row is on the floor page yet, which
    // leaves Confirm & Return disabled.
    if (m_projectBuildingCombo->count() > 0)
        slotProjBuildingChanged(0);

    auto *cancel = new QPushButton(tr("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status);
    buttons->addStretch();
    buttons->addWidget(m_upload);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    connect(m_upload, &QPushButton::clicked, this, &DLXAutoMatchBuildingDlg::slotUpload);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_pages->setCurrentIndex(1);
    prepareFloors();
    checkReadiness();
}

QWidget *DLXAutoMatchBuildingDlg::elevationPage()
{
    auto *box = new QGroupBox(tr("ElevationSystem"));
    box->setMinimumSize(600, 300);
    QToolButton *architectural =
        elevationButton(tr("Match by architectural elevation.\nProper choice for KMP files."), 340);
    QToolButton *structural = elevationButton(
        tr("Match by structural elevation.\nProper choice for KSV,KRW files."), 320);
    auto *row = new QHBoxLayout(box);
    row->addWidget(architectural);
    row->addWidget(structural);
    connect(architectural, &QToolButton::clicked, this, &DLXAutoMatchBuildingDlg::slotBuildElev);
    connect(structural, &QToolButton::clicked, this, &DLXAutoMatchBuildingDlg::slotStrucElev);
    return box;
}

QWidget *DLXAutoMatchBuildingDlg::buildingPage()
{
    auto *box = new QGroupBox(tr("Building List"));
    box->setMinimumSize(600, 300);
    // The rows keep their height in a list that scrolls: a file of many buildings would
    // otherwise make the dialog taller than the screen.
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    // Guessed once for the whole file and shared by the rows. The result is local to this method,
    // so a row can read it only until the method returns.
    const DLXBuildingGuesses guesses =
        guessBuildingMatches(m_fileBuildings, m_projectBuildings, m_elevationSystem);
    // Each row gets the address of its map entry, not a copy, so the entry must stay in the map
    // for as long as its row reads it.
    for (DLXFileBuilding &building : m_fileBuildings) {
        auto *row = new DLXFileBuildingDetail(m_project, m_elevationSystem, &building,
                                              &m_projectBuildings, list, &guesses);
        connect(row, &DLXFileBuildingDetail::sigShowDetailClicked, this,
                &DLXAutoMatchBuildingDlg::slotShowDetail);
        connect(row, &DLXFileBuildingDetail::sigNeedCheckReady, this,
                &DLXAutoMatchBuildingDlg::checkReadiness);
        // The lambda asks again on each call, so a row sees the names as the other rows stand at
        // that moment. It leaves out the row itself, whose own name would otherwise count as
        // taken.
        row->setOtherNewNames([this, row] { return newBuildingNames(row); });
        rows->addWidget(row);
        m_rows.append(row);
    }
    rows->addStretch();
    m_buildingList->setWidgetResizable(true);
    // Tab goes from row to row and on to the buttons, as without the list.
    m_buildingList->setFocusPolicy(Qt::NoFocus);
    m_buildingList->setWidget(list);
    auto *column = new QVBoxLayout(box);
    column->addWidget(m_buildingList, 1);
    auto *hintBox = new QGroupBox;
    hintBox->setFixedHeight(160);
    auto *hintLayout = new QVBoxLayout(hintBox);
    hintLayout->addWidget(
        new QLabel(tr("Operation Hint:\n\tNew - Generate new building in project;\n\tIgnore - "
                      "Do nothing for this building;\n\tBuilding Name - Try to match this "
                      "building defined in project;\n\tShow Detail - Display selected "
                      "building's floor elevation details.")));
    column->addWidget(hintBox);
    return box;
}

QWidget *DLXAutoMatchBuildingDlg::floorPage()
{
    auto *box = new QGroupBox(tr("Floor Detail"));
    auto *project = new QVBoxLayout;
    project->addWidget(m_projectBuildingCombo);
    project->addWidget(autoMatchFloorTable(m_projectFloors));
    auto *tables = new QHBoxLayout;
    tables->addWidget(autoMatchFloorTable(m_fileFloors));
    tables->addLayout(project);
    auto *back = new QPushButton(tr("Return"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(tr("Only when matched can use Confirm & Return.\nBoth buttons "
                                     "return to the building list window.")));
    buttons->addStretch();
    buttons->addWidget(m_confirmAndReturn);
    buttons->addWidget(back);
    auto *column = new QVBoxLayout(box);
    column->addLayout(tables);
    column->addLayout(buttons);
    connect(m_confirmAndReturn, &QPushButton::clicked, this,
            &DLXAutoMatchBuildingDlg::slotConfirmAndReturn);
    connect(back, &QPushButton::clicked, this, &DLXAutoMatchBuildingDlg::slotReturn);
    return box;
}

QSet<QString> DLXAutoMatchBuildingDlg::newBuildingNames(const DLXFileBuildingDetail *besides) const
{
    QSet<QString> names;
    for (const DLXFileBuildingDetail *row : m_rows) {
        if (row != besides && row->matchType() == DLXFileBuildingDetail::New)
            names.insert(row->fileBuilding()->name);
    }
    return names;
}

// Floor codes are assigned for the current elevation system, so this runs again whenever one is
// chosen. It works on the caller's file buildings directly, before any Upload.
void DLXAutoMatchBuildingDlg::prepareFloors()
{
    for (DLXFileBuilding &building : m_fileBuildings)
        assignFloorCodes(building, m_elevationSystem);
}

void DLXAutoMatchBuildingDlg::chooseElevationSystem(int system)
{
    m_elevationSystem = system;
    m_pages->setCurrentIndex(1);
    prepareFloors();
    checkReadiness();
}

void DLXAutoMatchBuildingDlg::slotBuildElev()
{
    chooseElevationSystem(ArchitecturalElevation);
}

void DLXAutoMatchBuildingDlg::slotStrucElev()
{
    chooseElevationSystem(StructuralElevation);
}

// The first problem found decides the text, in the order not ready, duplicate new name, all
// ignored; every exit sets both the status and the button. Only New rows compete for names: New
// "A" beside Match "A" passes, but a second New "A" finds the name in the list and blocks Upload.
void DLXAutoMatchBuildingDlg::checkReadiness()
{
    // Stays true until a row is found that is not ignored, so a file without buildings also ends
    // as all ignored and cannot be uploaded.
    bool allIgnored = true;
    for (const DLXFileBuildingDetail *row : qAsConst(m_rows)) {
        const int type = row->matchType();
        if (type == DLXFileBuildingDetail::NotReady) {
            showStatusText(m_status, tr("Some building isn't ready."), true);
            m_upload->setEnabled(false);
            return;
        }
        allIgnored = allIgnored && type == DLXFileBuildingDetail::Ignore;
    }
    // Two rows may each pass the name check with the same new name: they would make two
    // buildings of one name.
    QStringList newNames;
    for (const DLXFileBuildingDetail *row : qAsConst(m_rows)) {
        if (row->matchType() != DLXFileBuildingDetail::New)
            continue;
        if (newNames.contains(row->fileBuilding()->name)) {
            showStatusText(m_status, tr("Name used."), true);
            m_upload->setEnabled(false);
            return;
        }
        newNames << row->fileBuilding()->name;
    }
    if (allIgnored) {
        showStatusText(m_status, tr("All buildings are ignored"), true);
        m_upload->setEnabled(false);
        return;
    }
    showStatusText(m_status, tr("Ready to be uploaded."), false);
    m_upload->setEnabled(true);
}

void DLXAutoMatchBuildingDlg::slotShowDetail(DLXFileBuildingDetail *pActive, int iType,
                                             quint64 llFileID, quint64 llProjID)
{
    m_fileFloors->removeRows(0, m_fileFloors->rowCount());
    const DLXFileBuilding &building = m_fileBuildings[llFileID];
    for (auto floor = building.floors.crbegin(); floor != building.floors.crend(); ++floor)
        appendAutoMatchFloorRow(m_fileFloors, floor->name, floor->architecturalElevation,
                                floor->structuralElevation);
    // Set before slotProjBuildingChanged() is called below, which reads both to decide on Confirm
    // & Return.
    m_pageRow = pActive;
    m_pageType = iType;
    if (iType == DLXFileBuildingDetail::Match) {
        const int entry = m_projectBuildingCombo->findData(QVariant::fromValue(llProjID));
        {
            // Setting the entry signals only when it differs from the current one. With the signal
            // blocked and the slot called directly, the floors are compared exactly once, even
            // when the previous row showed the same project building.
            const QSignalBlocker quiet(m_projectBuildingCombo);
            m_projectBuildingCombo->setCurrentIndex(entry);
        }
        slotProjBuildingChanged(entry);
    } else {
        m_confirmAndReturn->setEnabled(false);
    }
    m_pages->setCurrentIndex(2);
}

// An index of -1 has no item data and reads as id 0. An id that is not in the snapshot leaves the
// table empty.
void DLXAutoMatchBuildingDlg::slotProjBuildingChanged(int iIndex)
{
    m_projectFloors->removeRows(0, m_projectFloors->rowCount());
    const quint64 id = m_projectBuildingCombo->itemData(iIndex).toULongLong();
    const auto building = m_projectBuildings.constFind(id);
    if (building != m_projectBuildings.cend()) {
        for (const DLXProjectFloor &floor : building->floors)
            appendAutoMatchFloorRow(m_projectFloors, floor.name, floor.architecturalElevation,
                                    floor.structuralElevation);
    }
    // The tests run left to right, so matchFloors() is called only for a page opened on a Match
    // row. The m_pageFloors passed here is what slotConfirmAndReturn() later hands to the row, so
    // the button must not be enabled without this comparison.
    m_confirmAndReturn->setEnabled(m_pageType == DLXFileBuildingDetail::Match && m_pageRow &&
                                   m_pageRow->matchFloors(id, m_pageFloors));
}

// Hands the row the building now in the combo, which may differ from the one the page was opened
// with, and the floor pairs of the last comparison. The row's decision may change, hence the new
// readiness check.
void DLXAutoMatchBuildingDlg::slotConfirmAndReturn()
{
    if (m_pageRow)
        m_pageRow->slotMatchedByDetail(DLXFileBuildingDetail::Match,
                                       m_projectBuildingCombo->currentData().toULongLong(),
                                       m_pageFloors.toStdMap());
    m_pages->setCurrentIndex(1);
    checkReadiness();
}

// Leaves the row's decision as it was, so readiness needs no new check.
void DLXAutoMatchBuildingDlg::slotReturn()
{
    m_pages->setCurrentIndex(1);
}

// Relies on checkReadiness() having enabled the button, so that each row has a decision. With rows
// A Ignore, B New and C Match to project building 7, A leaves the file map, B is created in the
// project, and C gets projectBuildingId 7 while its floor pairs go to the floor map; B and C
// remain in the file map.
void DLXAutoMatchBuildingDlg::slotUpload()
{
    for (DLXFileBuildingDetail *row : qAsConst(m_rows)) {
        const quint64 key = row->fileBuildingId();
        switch (row->matchType()) {
        case DLXFileBuildingDetail::Ignore:
            m_fileBuildings.remove(key);
            break;
        case DLXFileBuildingDetail::New:
            createProjectBuilding(*m_project, m_fileBuildings[key], m_floorMap);
            break;
        case DLXFileBuildingDetail::Match:
            m_fileBuildings[key].projectBuildingId = row->projectBuildingId();
            row->copyFloorMatches(m_floorMap);
            break;
        default:
            break;
        }
    }
    accept();
}
