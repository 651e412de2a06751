/*
 * A dialog of two pages that assigns system names the project lacks to its specialties. The first
 * page offers Skip or Continue; slotContinue() fills the list of unmatched names and the specialty
 * tree and turns to the second page, where the user drags from one to the other. slotOk() insists
 * on an empty list before saveMatches() reads the tree back into the System table. Until then the
 * project is only read, so Skip and Cancel leave it as it was.
 */
#include "DLXIfcSystemSetting.h"

#include "DLXIntaker.h"
#include "DLXMessages.h"
#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Holds the SpecialtyID on a specialty item and the record's unique id on a known system. Names
// from the unmatched list carry nothing under it, which is how saveMatches() tells a new system
// from a known one. The value travels with the item when it is dragged.
constexpr int kIdRole = Qt::UserRole + 1;

// A button or label of the form, under the object name the form gives it.
template<class Widget>
Widget *named(const QString &text, const char *objectName, QWidget *parent = nullptr)
{
    auto *widget = new Widget(text, parent);
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

// The group is returned without a parent; the layout it is added to gives it one, and with it an
// owner.
QWidget *describedGroup(const QString &title, const char *groupName, const QString &text,
                        const char *labelName)
{
    auto *group = new QGroupBox(title);
    group->setObjectName(QLatin1String(groupName));
    auto *label = new QLabel(text, group);
    label->setObjectName(QLatin1String(labelName));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(label);
    layout->addStretch();
    return group;
}

// An item that can be dragged but neither renamed nor dropped upon, so one system cannot be nested
// under another, where saveMatches() would not look.
QStandardItem *fixedItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    item->setDropEnabled(false);
    return item;
}

} // namespace

// Builds both pages and leaves the models empty until slotContinue(). The names are copied into
// m_names, which grows later, while the project and the intaker are only referred to and must
// outlive the dialog.
DLXIfcSystemSetting::DLXIfcSystemSetting(int mode, const QString &, DLXProject *project,
                                         const IntakerNameList &names, DLXIntaker &intaker,
                                         QWidget *parent)
    : QDialog(parent)
    , m_pages(new QStackedWidget(this))
    , m_systemView(new QListView)
    , m_specialtyView(new QTreeView)
    , m_specialties(new QStandardItemModel(this))
    , m_unmatched(new QStandardItemModel(this))
    , m_names(names)
    , m_mode(mode)
    , m_project(project)
    , m_intaker(intaker)
{
    setWindowTitle(tr("Additional system Match"));
    resize(394, 438);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));

    auto *first = new QWidget;
    first->setObjectName(QStringLiteral("page"));
    auto *firstLayout = new QVBoxLayout(first);
    firstLayout->addWidget(describedGroup(
        tr("Describe"), "groupBox_2",
        tr("Click 'continue' button to the IFC type corresponding to the BIM type, click on the "
           "'skip' button will ignore the corresponding operation."),
        "label"));
    auto *firstButtons = new QHBoxLayout;
    firstButtons->addStretch();
    QPushButton *skip = named<QPushButton>(tr("Skip"), "m_btnSkip", first);
    // Enter on the first page therefore skips the matching.
    skip->setDefault(true);
    QPushButton *next = named<QPushButton>(tr("Continue"), "m_btnContinue", first);
    firstButtons->addWidget(skip);
    firstButtons->addWidget(next);
    firstLayout->addLayout(firstButtons);

    auto *second = new QWidget;
    second->setObjectName(QStringLiteral("page_2"));
    auto *secondLayout = new QVBoxLayout(second);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(named<QLabel>(tr("Unmatched system"), "label_2"));
    m_systemView->setObjectName(QStringLiteral("m_pSystemWnd"));
    m_systemView->setModel(m_unmatched);
    left->addWidget(m_systemView);
    auto *right = new QVBoxLayout;
    right->addWidget(named<QLabel>(tr("Specialty"), "label_3"));
    m_specialtyView->setObjectName(QStringLiteral("m_pSpecTreeWnd"));
    m_specialtyView->setModel(m_specialties);
    m_specialtyView->setHeaderHidden(true);
    right->addWidget(m_specialtyView);
    // Both views drag and accept drops, so a system can also go back to the list or over to
    // another specialty. The move action takes the item out of its source, without which the list
    // would never become empty. The casts give the braced list one common element type.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_systemView),
                                    static_cast<QAbstractItemView *>(m_specialtyView)}) {
        view->setDragEnabled(true);
        view->setDragDropMode(QAbstractItemView::DragDrop);
        view->setDefaultDropAction(Qt::MoveAction);
    }
    m_systemView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    columns->addLayout(left);
    columns->addWidget(named<QLabel>(QStringLiteral(">>"), "label_4"));
    columns->addLayout(right);
    secondLayout->addLayout(columns);
    secondLayout->addWidget(describedGroup(
        tr("Instruction"), "groupBox",
        tr("Drag system on the left to the Specialty tree on the right."), "m_pInstruction"));
    auto *secondButtons = new QHBoxLayout;
    secondButtons->addStretch();
    QPushButton *ok = named<QPushButton>(tr("Ok"), "m_pbtnOk", second);
    ok->setDefault(true);
    QPushButton *cancel = named<QPushButton>(tr("Cancel"), "pushButton_2", second);
    secondButtons->addWidget(ok);
    secondButtons->addWidget(cancel);
    secondLayout->addLayout(secondButtons);

    // The order of adding sets the page indexes: slotContinue() shows the second page as index 1.
    m_pages->addWidget(first);
    m_pages->addWidget(second);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    connect(next, &QPushButton::clicked, this, &DLXIfcSystemSetting::slotContinue);
    connect(skip, &QPushButton::clicked, this, &DLXIfcSystemSetting::slotSkip);
    connect(ok, &QPushButton::clicked, this, &DLXIfcSystemSetting::slotOk);
    connect(cancel, &QPushButton::clicked, this, &DLXIfcSystemSetting::slotCancel);
}

void DLXIfcSystemSetting::fillSpecialties()
{
    // With the root closed to drops, a system cannot become a top-level row, which saveMatches()
    // would take for a specialty.
    m_specialties->invisibleRootItem()->setDropEnabled(false);
    const TVQTable specialties = m_project->table(QStringLiteral("Specialty"));
    const TVQTable systems = m_project->table(QStringLiteral("System"));
    for (int i = 0; i < specialties.recordCount(); ++i) {
        const TVQRecord specialty = specialties.recordAt(i);
        const quint64 id = specialty.asUInt64(QStringLiteral("SpecialtyID"));
        // Keeps specialties 6 to 11; systems of the others do not appear in the tree and are not
        // touched on saving.
        if (id < 6 || id >= 12)
            continue;
        QStandardItem *item = fixedItem(specialty.asString(QStringLiteral("Name")));
        // Reverses what fixedItem() set up: a specialty stays where it is but receives systems.
        item->setDragEnabled(false);
        item->setDropEnabled(true);
        item->setData(id, kIdRole);
        const TVQRecordList known =
            systems.selectRecords(QStringLiteral("SpecialtyID = %1").arg(id));
        for (int k = 0; k < known.count(); ++k) {
            QStandardItem *system = fixedItem(known.record(k).asString(QStringLiteral("Name")));
            system->setData(quint64(known.record(k).uniqueId()), kIdRole);
            item->appendRow(system);
        }
        m_specialties->appendRow(item);
    }
}

// Lists each name from m_names that the System table does not hold, without an id.
void DLXIfcSystemSetting::fillUnmatchedSystems()
{
    const TVQTable systems = m_project->table(QStringLiteral("System"));
    QSet<QString> shown;
    for (const std::string &name : m_names) {
        const QString text = QString::fromStdString(name);
        // A name the caller and the file both carry is one system.
        if (shown.contains(text) || systems.locate(QStringLiteral("Name"), text))
            continue;
        shown.insert(text);
        m_unmatched->appendRow(fixedItem(text));
    }
}

void DLXIfcSystemSetting::slotContinue()
{
    // Nothing is to be matched in this mode, so the dialog ends as accepted without filling the
    // models.
    if (m_mode == IntakerFileTekla) {
        accept();
        return;
    }
    fillSpecialties();
    // The file's names have to be in m_names before fillUnmatchedSystems() goes through it; in the
    // other order only the caller's names would be listed.
    m_intaker.listNames(m_intaker.fileType(), m_names);
    fillUnmatchedSystems();
    m_pages->setCurrentIndex(1);
}

void DLXIfcSystemSetting::slotOk()
{
    // Counts what is left in the list: with three names and two of them dragged, one row remains,
    // the warning appears and the dialog stays open. A known system dragged to the list holds up
    // Ok in the same way.
    if (m_unmatched->rowCount() > 0) {
        showWarningMessage(tr("Not all system are matched."));
        return;
    }
    saveMatches();
    accept();
}

void DLXIfcSystemSetting::saveMatches()
{
    // Known systems keep their records (tree, remarks, order, ids): a moved one changes its
    // specialty, a dragged one is added.
    const TVQTable systems = m_project->table(QStringLiteral("System"));
    // Two levels are read: the rows are specialties, their children the systems now under them.
    for (int i = 0; i < m_specialties->rowCount(); ++i) {
        const QStandardItem *specialty = m_specialties->item(i);
        const quint64 specialtyId = specialty->data(kIdRole).toULongLong();
        for (int k = 0; k < specialty->rowCount(); ++k) {
            const QStandardItem *system = specialty->child(k);
            const QVariant id = system->data(kIdRole);
            // A known system is written only if its specialty changed: one dragged from 6 to 8
            // gets SpecialtyID 8, one left under 6 is not touched. If its record can no longer be
            // found, it is passed over and not added anew.
            if (id.isValid()) {
                const TVQRecord record = systems.recordByUniqueId(id.toULongLong());
                if (record && record.asUInt64(QStringLiteral("SpecialtyID")) != specialtyId)
                    record.setAsUInt64(QStringLiteral("SpecialtyID"), specialtyId);
                continue;
            }
            const TVQRecord record = systems.newRecord();
            record.setAsString(QStringLiteral("Name"), system->text());
            record.setAsUInt64(QStringLiteral("SpecialtyID"), specialtyId);
            systems.appendRecord(record);
        }
    }
}

void DLXIfcSystemSetting::slotSkip()
{
    // Neither Accepted (1) nor Rejected (0), so the caller can tell skipping from cancelling.
    done(2);
}

void DLXIfcSystemSetting::slotCancel()
{
    reject();
}
