/*
 * Shows three pages of settings that edit two models. The colour and axis grids work on the tables
 * of the project model, while the option widgets reach the system model's option record only in
 * accept. The constructor just builds the pages; initData has to follow, since it binds the grids
 * and opens an operation on the project model. m_operationOpen tracks that operation: accept ends
 * it, reject or the destructor cancels it. Edits of element types pass through afterUpdateField,
 * which carries them to the elements and collects the type ids that accept uses to refresh the
 * views.
 */
#include "DLXSettingDlg.h"

#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXAsixSettingDataSourceEvent.h"
#include "DLXCentralProcessingEvent.h"
#include "DLXCustomUIEvent.h"
#include "DLXElementTypeNodeType.h"
#include "DLXFramelessDrag.h"
#include "DLXProject.h"
#include "DLXPushButton.h"
#include "DLXSettingColorDelegate.h"
#include "DLXSettingDlgDataSourceEvent.h"
#include "DLXShellNames.h"
#include "DLXShellPictures.h"
#include "TVQDataSourceNodeDef.h"
#include "TVQEventList.h"
#include "TVQField.h"
#include "TVQGridDataSource.h"
#include "TVQGridDataSourceModel.h"
#include "TVQGridTreeAction.h"
#include "TVQPersist.h"
#include "TVQRecordDataSourceModel.h"
#include "TVQRecordGridDataSource.h"
#include "TVQRecordList.h"
#include "TVQRecordTableView.h"
#include "TVQTableView.h"
#include "XKQGridLayouts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const QString kSolidColor = QStringLiteral("SolidColor");
const QString kWireframeColor = QStringLiteral("WireframeColor");
const QString kTransparency = QStringLiteral("Transparency");
// Serves as a complete filter expression, not just as a field name.
const QString kUsedTypes = QStringLiteral("NModelUsedFlag");

} // namespace

DLXSettingDlg::DLXSettingDlg(QWidget *parent, DLXProject *project, const TVQModel &systemModel)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_project(project)
    , m_projectModel(project ? project->model() : TVQModel())
    , m_systemModel(systemModel)
    , m_tabs(new QTabWidget(this))
{
    // A frameless window has no system title bar; the row built below, with its own close button,
    // takes its place.
    setWindowFlags(Qt::FramelessWindowHint);
    new DLXFramelessDrag(this);
    resize(800, 600);
    setWindowTitle(tr("Setting"));

    auto *titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(0, 0, 0, 0);
    auto *logo = new QLabel(this);
    logo->setPixmap(shellPicture(mainWindowResourcePath(QStringLiteral("logo_small.png"))));
    auto *caption = new QLabel(tr("Setting"), this);
    caption->setFixedHeight(25);
    caption->setStyleSheet(QStringLiteral("QLabel{color:rgb(93,165,183)}"));
    auto *closeButton = new DLXPushButton(this);
    closeButton->setPixmap(
        shellPicture(mainWindowResourcePath(QStringLiteral("close_button.png"))));
    closeButton->setToolTip(tr("close"));
    connect(closeButton, &QPushButton::clicked, this, &DLXSettingDlg::reject);
    titleBar->addWidget(logo);
    titleBar->addWidget(caption);
    titleBar->addStretch();
    titleBar->addWidget(closeButton);

    // All pages are built here, because initData and the destructor use the models and widgets
    // they create without a null check.
    m_tabs->addTab(buildCommonTab(), tr("Common"));
    m_tabs->addTab(buildColorTab(), tr("Model Color"));
    m_tabs->addTab(buildAxisTab(), tr("Axis Setting"));
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(10, 0, 10, 0);
    tabRow->setSpacing(0);
    tabRow->addWidget(m_tabs);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->setContentsMargins(10, 10, 10, 0);
    auto *ok = new QPushButton(tr("OK"), this);
    auto *cancel = new QPushButton(tr("CANNCLE"), this);
    connect(ok, &QPushButton::clicked, this, &DLXSettingDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &DLXSettingDlg::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 1, 0, 5);
    layout->addLayout(titleBar);
    layout->addLayout(tabRow);
    layout->addLayout(buttons);
    // The background picture is not painted: it bounds how large the window can grow.
    setMaximumSize(shellPictureSize(applicationResourcePath(QStringLiteral("BackGround.png"))));
}

DLXSettingDlg::~DLXSettingDlg()
{
    // The sources hold raw pointers to the event objects. The models are children of the dialog
    // and are deleted only by the base class, after the dialog's own members are gone, so the
    // sources are stopped and the handlers taken out first.
    colorSource()->setActive(false);
    // The watched schemas belong to the project model and can outlive the dialog, while
    // m_fieldHandler is a member of it. Removing it before the edits are cancelled also keeps the
    // undo from calling back into a dialog that is being destroyed.
    unregisterRecordHandlers();
    colorSource()->queryCellValueHandlers.removeOne(m_colorEvent.get());
    colorSource()->queryEditHideHandlers.removeOne(m_colorEvent.get());
    colorSource()->getEditTextHandlers.removeOne(m_colorEvent.get());
    axisSource()->setActive(false);
    axisSource()->queryCellValueHandlers.removeOne(m_axisEvent.get());
    axisSource()->queryEditHideHandlers.removeOne(m_axisEvent.get());
    // A dialog that goes without OK or Cancel (an exception) undoes its edits too.
    if (m_operationOpen)
        cancelProjectEdits();
}

// Leaves m_operationOpen as it is: reject clears it itself, and the destructor has no further use
// for it.
void DLXSettingDlg::cancelProjectEdits()
{
    m_projectModel.cancelOperation();
    m_copiedPictures.removeAll();
}

TVQGridDataSource *DLXSettingDlg::colorSource() const
{
    return m_colorModel->gridDataSource();
}

QWidget *DLXSettingDlg::buildCommonTab()
{
    auto *page = new QWidget;
    m_autoPromptSave = new QCheckBox(tr("Auto Prompt Save"), page);
    m_autoSaveWhenClose = new QCheckBox(tr("Auto Save when close"), page);
    m_interval = new QSpinBox(page);
    m_interval->setRange(1, 360);
    m_interval->setFixedWidth(50);
    // Covers changes by hand and by loadOptions, but a setChecked that changes nothing emits no
    // signal.
    connect(m_autoPromptSave, &QCheckBox::stateChanged, this, &DLXSettingDlg::isDisable);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(15, 0, 0, 0);
    row->addWidget(new QLabel(
        tr("The space time of Prompt to save(1-360)minute") + QStringLiteral(":"), page));
    row->addWidget(m_interval);
    row->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(5);
    layout->setContentsMargins(25, 25, 25, 0);
    layout->addWidget(m_autoPromptSave);
    layout->addLayout(row);
    layout->addWidget(m_autoSaveWhenClose);
    layout->addStretch();
    return page;
}

QWidget *DLXSettingDlg::buildColorTab()
{
    auto *page = new QWidget;
    registerGridLayouts();
    m_colorModel = new TVQGridDataSourceModel(this);
    colorSource()->loadGridSetting(configResourceFilePath(
        QStringLiteral("SelectSetting"), QStringLiteral("ElementTypeColorSetting.TVF")));
    m_colorEvent = std::make_unique<DLXSettingDlgDataSourceEvent>(
        m_projectModel, m_project ? m_project->projectId() : 0);
    colorSource()->queryCellValueHandlers.append(m_colorEvent.get());
    colorSource()->queryEditHideHandlers.append(m_colorEvent.get());
    colorSource()->getEditTextHandlers.append(m_colorEvent.get());
    m_colorView = new TVQTableView(page);
    // Element types are shown under their specialty and their group rows.
    m_colorView->setTreeMode(true);
    auto *delegate = new DLXSettingColorDelegate(m_colorView);
    delegate->setModel(m_colorModel);
    m_colorView->setItemDelegate(delegate);
    connect(delegate, &DLXSettingColorDelegate::sigButtonTriggered, this,
            &DLXSettingDlg::slotTableViewBtnClicked);

    auto *toolBar = new QToolBar(page);
    toolBar->setMovable(false);
    toolBar->setAutoFillBackground(true);
    auto *typeLabel = new QLabel(tr("Type:"), toolBar);
    typeLabel->setFixedSize(55, 30);
    m_typeFilter = new QLineEdit(toolBar);
    m_typeFilter->setFixedSize(80, 20);
    toolBar->addWidget(typeLabel);
    toolBar->addWidget(m_typeFilter);
    connect(toolBar->addAction(tr("Query")), &QAction::triggered, this, &DLXSettingDlg::onQuery);
    connect(toolBar->addAction(tr("Clear")), &QAction::triggered, this, &DLXSettingDlg::onClear);
    m_expandAll = new TVQGridExpandAction(tr("ExpandAll"), this);
    m_collapseAll = new TVQGridCollapseAction(tr("CollapseAll"), this);
    // The casts give both list elements one type; a braced list of two different pointer types
    // would not compile here.
    for (TVQGridTreeAction *action : {static_cast<TVQGridTreeAction *>(m_expandAll),
                                      static_cast<TVQGridTreeAction *>(m_collapseAll)}) {
        action->mode = TVQGridTreeAction::AllRows;
        toolBar->addAction(action);
    }
    connect(m_typeFilter, &QLineEdit::returnPressed, this, &DLXSettingDlg::onQuery);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_colorView);
    layout->addWidget(toolBar);
    return page;
}

QWidget *DLXSettingDlg::buildAxisTab()
{
    auto *page = new QWidget;
    m_axisModel = new TVQRecordDataSourceModel(this);
    auto *source = new TVQRecordGridDataSource;
    m_axisModel->setDataSource(source);
    source->loadRecordGridSetting(
        configResourceFilePath(QStringLiteral("AxisSetting"), QStringLiteral("AxisSetting.RGF")));
    m_axisEvent = std::make_unique<DLXAsixSettingDataSourceEvent>();
    source->queryCellValueHandlers.append(m_axisEvent.get());
    source->queryEditHideHandlers.append(m_axisEvent.get());
    m_axisView = new TVQRecordTableView(page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_axisView);
    return page;
}

TVQRecordGridDataSource *DLXSettingDlg::axisSource() const
{
    return m_axisModel->dataSource();
}

TVQTable DLXSettingDlg::projectTable(const QString &name) const
{
    // Without a project model this is a null table, and the bind methods then leave their grids
    // without a model.
    return m_projectModel.isEmpty() ? TVQTable() : m_projectModel.findTable(name, kDatabase);
}

TVQRecord DLXSettingDlg::optionRecord() const
{
    // The options are a single record, the first of the table. Without a system model, the table
    // or a row, the result is empty and both loading and saving of the options do nothing.
    if (m_systemModel.isEmpty())
        return TVQRecord();
    const TVQTable options = m_systemModel.findTable(QStringLiteral("Option"), kDatabase);
    return options.isEmpty() || options.recordCount() == 0 ? TVQRecord() : options.record(0);
}

void DLXSettingDlg::initData()
{
    registerRecordHandlers();
    bindColorGrid();
    bindAxisGrid();
    if (!m_projectModel.isEmpty()) {
        // Opened after the grids are bound, so that cancelling leads back to what they first
        // showed. The flag is set only once beginOperation has returned; if it throws, the
        // destructor has nothing to cancel.
        m_projectModel.beginOperation();
        m_operationOpen = true;
    }
    loadOptions();
}

void DLXSettingDlg::loadOptions()
{
    const TVQRecord option = optionRecord();
    if (option.isEmpty())
        return;
    // Both loaded values are kept because saveOptions compares the widgets with them.
    m_loadedAutoSave = option.asBoolean(QStringLiteral("IsAutoSave"));
    m_loadedInterval = option.asInteger(QStringLiteral("AutoSaveTimeSapce"));
    m_autoPromptSave->setChecked(m_loadedAutoSave);
    // Set directly as well: a box that is already unchecked emits no stateChanged when false is
    // loaded, and the spin box would stay enabled.
    m_interval->setEnabled(m_loadedAutoSave);
    m_autoSaveWhenClose->setChecked(option.asBoolean(QStringLiteral("IsAutoSaveWhenCloseProject")));
    // The spin box clamps to 1 through 360, while m_loadedInterval keeps the stored number. A
    // stored 0 is shown as 1 and therefore counts as a change in saveOptions.
    m_interval->setValue(m_loadedInterval);
}

void DLXSettingDlg::saveOptions()
{
    const TVQRecord option = optionRecord();
    if (option.isEmpty())
        return;
    // The record is updated first, as the file is then written from the model that holds it.
    option.setAsBoolean(QStringLiteral("IsAutoSave"), m_autoPromptSave->isChecked());
    option.setAsInteger(QStringLiteral("AutoSaveTimeSapce"), m_interval->value());
    option.setAsBoolean(QStringLiteral("IsAutoSaveWhenCloseProject"),
                        m_autoSaveWhenClose->isChecked());
    TVQPersist::of(m_systemModel.intf())
        .saveToFile(DLXAppContext::systemDatabasePath(), false, false);
    // Reached only when the save did not throw. It covers the prompt box and the interval, for
    // example 10 loaded and 15 entered; a change of the save-on-close box alone does not set it.
    m_autoSaveChanged = m_interval->value() != m_loadedInterval ||
                        m_autoPromptSave->isChecked() != m_loadedAutoSave;
}

void DLXSettingDlg::accept()
{
    {
        // The edits are kept even when the options cannot be written.
        struct CloseOperation
        {
            DLXSettingDlg *dialog;
            // Runs when the inner block is left, also through an exception from saveOptions.
            // Without it the flag would stay set, and the destructor would cancel edits the user
            // had confirmed.
            ~CloseOperation()
            {
                if (dialog->m_operationOpen)
                    dialog->m_projectModel.endOperation();
                dialog->m_operationOpen = false;
            }
        } close{this};
        saveOptions();
    }
    // The open views take the kept colours of the edited element types.
    if (m_project && !m_editedTypes.empty()) {
        // The call receives addresses, not values: both arguments point to this local copy, which
        // has to live until executeOperation returns. The operation on the model is already closed
        // by now.
        std::vector<quint64> types = m_editedTypes;
        m_project->executeOperation(dlxop::RefreshDisplayStyles,
                                    {busPointer(&types), busPointer(&types)});
    }
    QDialog::accept();
}

void DLXSettingDlg::reject()
{
    // The close button, Cancel and Escape end here, and QDialog sends a close of the window here
    // too.
    if (m_operationOpen)
        cancelProjectEdits();
    // Cleared so that the destructor does not cancel a second time.
    m_operationOpen = false;
    QDialog::reject();
}

void DLXSettingDlg::isDisable(int state)
{
    // Contrary to its name, this enables the interval when the box is checked and disables it
    // otherwise.
    m_interval->setEnabled(state == Qt::Checked);
}

// Element types with their specialty as master and their own tree by ID and PID.
void DLXSettingDlg::bindColorGrid()
{
    const TVQTable specialties = projectTable(QStringLiteral("Specialty"));
    const TVQTable types = projectTable(QStringLiteral("ElementType"));
    if (specialties.isEmpty() || types.isEmpty())
        return;
    m_specialtyView = specialties.createView(QStringLiteral("SpecialtyID != 100"));
    m_typeView = types.createView(kUsedTypes);
    TVQDataSourceNodeDef master;
    master.autoLink = false;
    master.levels = false;
    master.view = m_specialtyView;
    TVQDataSourceNodeDef detail;
    detail.autoLink = false;
    // The master's position in the list passed to setNodeDefs, so the order {master, detail} there
    // has to match.
    detail.parentIndex = 0;
    detail.view = m_typeView;
    // Two links shape the tree. SpecialtyID ties a type to its specialty, and PID to ID ties types
    // to each other: a type with PID 3 goes below the type with ID 3.
    detail.detailKeyName = QStringLiteral("SpecialtyID");
    detail.masterKeyName = QStringLiteral("SpecialtyID");
    detail.parentKeyName = QStringLiteral("PID");
    detail.ownKeyName = QStringLiteral("ID");
    colorSource()->setNodeDefs({master, detail});
    colorSource()->setActive(true);
    m_colorView->setModel(m_colorModel);
    // The tree actions follow the data source of the view's model, so they bind after it.
    m_expandAll->setGridView(m_colorView);
    m_collapseAll->setGridView(m_colorView);
    m_colorView->expandAll();
}

void DLXSettingDlg::bindAxisGrid()
{
    const TVQTable axis = projectTable(QStringLiteral("AxisSetting"));
    if (axis.isEmpty())
        return;
    axisSource()->setViewList({axis.createView(QString())});
    axisSource()->setActive(true);
    m_axisView->setModel(m_axisModel);
}

void DLXSettingDlg::setColorFilters(const QString &typeFilter, const QString &specialtyFilter)
{
    // The views exist only after bindColorGrid has found both tables; before that there is nothing
    // to filter.
    if (m_typeView.isEmpty())
        return;
    // The source is inactive while the filters change, so it does not show the new type filter
    // together with the old specialty filter.
    colorSource()->setActive(false);
    m_typeView.setFilter(typeFilter);
    m_specialtyView.setFilter(specialtyFilter);
    colorSource()->setActive(true);
    // The rows are built anew on activation, so they are opened again as after the first binding.
    m_colorView->expandAll();
}

// The typed text is matched here, literally and ignoring case, and only the ids of the matching
// element types reach the filter: quotes and the wildcards "%" and "_" stay plain characters.
void DLXSettingDlg::onQuery()
{
    const QString text = m_typeFilter->text().trimmed();
    // For ids 12 and 15 the result is "(ID in [12,15])and(NModelUsedFlag)". With no match it
    // becomes "(ID = -1)", so a search without hits empties the grid instead of showing
    // everything.
    QString typeFilter = QStringLiteral("(%1)").arg(kUsedTypes);
    if (!text.isEmpty()) {
        // Searches the table rather than the filtered view, so a second query is not limited to
        // the hits of the first.
        const TVQRecordList used =
            projectTable(QStringLiteral("ElementType")).selectRecords(kUsedTypes);
        QStringList ids;
        for (int i = 0; i < used.count(); ++i) {
            const TVQRecord type = used.record(i);
            if (type.asString(QStringLiteral("Name")).contains(text, Qt::CaseInsensitive))
                ids.append(QString::number(type.asUInt64(QStringLiteral("ID"))));
        }
        typeFilter = ids.isEmpty()
                         ? QStringLiteral("(ID = -1)")
                         : QStringLiteral("(ID in [%1])and").arg(ids.join(',')) + typeFilter;
    }
    // Specialties without a matching type are hidden as well. This also applies to an empty text,
    // which leaves the specialties that have a used type, whereas onClear gives them an empty
    // filter.
    setColorFilters(typeFilter, filterSpecialtiesByElementTypes(typeFilter));
}

void DLXSettingDlg::onClear()
{
    m_typeFilter->clear();
    setColorFilters(kUsedTypes, QString());
}

QString DLXSettingDlg::filterSpecialtiesByElementTypes(const QString &filter) const
{
    // Builds one term for each distinct specialty: matching types of the specialties 3, 3 and 5
    // give "(SpecialtyID = 3)or(SpecialtyID = 5)". Without a match the term with -1 is returned,
    // because an empty string would not restrict the specialties.
    const QString piece = QStringLiteral("(SpecialtyID = %1)");
    const TVQTable types = projectTable(QStringLiteral("ElementType"));
    QStringList pieces;
    if (!types.isEmpty()) {
        const TVQRecordList matching = types.selectRecords(filter);
        QSet<quint64> seen;
        for (int i = 0; i < matching.count(); ++i) {
            const quint64 specialty = matching.record(i).asUInt64(QStringLiteral("SpecialtyID"));
            if (!seen.contains(specialty)) {
                seen.insert(specialty);
                pieces.append(piece.arg(specialty));
            }
        }
    }
    return pieces.isEmpty() ? piece.arg(-1) : pieces.join(QStringLiteral("or"));
}

TVQRecord DLXSettingDlg::elementTypeAt(const QModelIndex &dataIndex) const
{
    const TVQRecord type = colorSource()->recordOfRow(m_colorModel->rowNode(dataIndex));
    // Type 1 is also the one for which the colour delegate offers no editor; such rows and those
    // of type -1 yield an empty record, which callers have to test for.
    const int nodeType = elementTypeNodeType(type);
    if (nodeType == -1 || nodeType == 1)
        return TVQRecord();
    return type;
}

namespace {

DLXSettingDlg::MaterialPicker &settingMaterialPicker()
{
    // Created on first use and shared by all instances of the dialog. It starts empty, and the
    // texture button does nothing until a picker is set.
    static DLXSettingDlg::MaterialPicker picker;
    return picker;
}

} // namespace

DLXSettingDlg::MaterialPicker DLXSettingDlg::setMaterialPicker(MaterialPicker picker)
{
    // Hands back the former picker, so a caller can restore it later.
    return std::exchange(settingMaterialPicker(), std::move(picker));
}

void DLXSettingDlg::slotTableViewBtnClicked(const QModelIndex &dataIndex)
{
    const TVQRecord type = elementTypeAt(dataIndex);
    if (type.isEmpty() || !m_project || !settingMaterialPicker())
        return;
    // The picker answers 0 when no material is to be applied.
    const quint64 materialId = settingMaterialPicker()(this, m_project);
    if (materialId == 0)
        return;
    // A colour material has no texture: the element type keeps its own.
    const TVQRecord map =
        projectTable(QStringLiteral("TextureMap")).locate(QStringLiteral("MaterialID"), materialId);
    if (map.isEmpty())
        return;
    // Writing the field is enough to reach the elements: the update handler sees the texture field
    // and copies it to them.
    type.setAsUInt64(kTextureId, map.asUInt64(kTextureId));
    // The record was changed outside the cell's editor, so the view is told to repaint.
    m_colorView->viewport()->update();
}

quint32 DLXSettingDlg::elementTypeColor(const QColor &color)
{
    // rgba() carries the alpha in the top byte; opaque red 0xffff0000 becomes 0x00ff0000.
    return quint32(color.rgba()) & 0x00ffffffu;
}

quint32 DLXSettingDlg::elementSolidColor(quint32 typeColor, int transparency)
{
    // trunc(per cent x 2.55): 50 gives 127, 100 gives 254.
    const quint32 alpha = quint32(int(qBound(0, transparency, 100) * 2.55));
    // The colour's own top byte is dropped to make room for the alpha: 0x00ff0000 at 50 per cent
    // gives 0x7fff0000.
    return (alpha << 24) | (typeColor & 0x00ffffffu);
}

void DLXSettingDlg::setElementTypeValue(quint64 elementTypeRowId, const QString &field,
                                        const QVariant &value)
{
    // The row is found by its own ID, not by ElementTypeID, the number that links elements to
    // their type.
    const TVQRecord type = projectTable(QStringLiteral("ElementType"))
                               .locate(QStringLiteral("ID"), QVariant(elementTypeRowId));
    if (type.isEmpty())
        return;
    // Texture ids need all 64 bits, while the other fields are stored as int. Going through
    // toLongLong keeps the bit pattern of an unsigned colour: 4294967295 is stored as -1.
    if (field == kTextureId)
        type.setAsUInt64(field, value.toULongLong());
    else
        type.setAsInteger(field, int(value.toLongLong()));
}

void DLXSettingDlg::registerRecordHandlers()
{
    for (const char *name : {"Specialty", "ElementType", "Material"}) {
        const TVQTable table = projectTable(QLatin1String(name));
        if (table.isEmpty())
            continue;
        const TVQTableSchema schema = table.tableSchema();
        // A repeated initData finds the handler in place and does not add it twice, which would
        // process each edit twice.
        if (schema.fieldEvents().afterUpdateField().contains(&m_fieldHandler))
            continue;
        schema.fieldEvents().afterUpdateField().add(&m_fieldHandler, QLatin1String(""), true);
        // Remembered so that unregisterRecordHandlers reaches exactly the schemas the handler was
        // added to, without looking up the tables again.
        m_watchedSchemas.append(schema);
    }
}

void DLXSettingDlg::unregisterRecordHandlers()
{
    for (const TVQTableSchema &schema : qAsConst(m_watchedSchemas))
        schema.fieldEvents().afterUpdateField().remove(&m_fieldHandler);
    m_watchedSchemas.clear();
}

// Only element types reach the elements: a material's or a specialty's field of the same name
// changes nothing here.
void DLXSettingDlg::afterUpdateField(TVQField &field, bool)
{
    const QString name = field.fieldName();
    const TVQRecord type = field.record();
    if (type.isEmpty() || type.table().tableName() != QLatin1String("ElementType") ||
        (name != kSolidColor && name != kTransparency && name != kTextureId &&
         name != kWireframeColor))
        return;
    const quint64 typeId = type.asUInt64(QStringLiteral("ElementTypeID"));
    // Each type is listed once, however often it is edited. This happens before the wireframe
    // check, so a wireframe edit also refreshes the views on OK although no element is changed.
    if (std::find(m_editedTypes.begin(), m_editedTypes.end(), typeId) == m_editedTypes.end())
        m_editedTypes.push_back(typeId);
    if (name == kWireframeColor)
        return;
    // Elements carry their own copy of texture and solid colour, which has to follow the type. EDO
    // is not among the tables registered above, so these writes do not lead back here.
    const TVQTable edos = projectTable(QStringLiteral("EDO"));
    if (edos.isEmpty())
        return;
    const TVQRecordList elements =
        edos.selectRecords(QStringLiteral("ElementTypeID = %1").arg(typeId));
    for (int i = 0; i < elements.count(); ++i) {
        const TVQRecord element = elements.record(i);
        // A texture id is copied as it is. Colour and transparency share one element field, so an
        // edit of either recomputes it from both: colour 0x00336699 at 100 per cent is stored as
        // 0xfe336699.
        if (name == kTextureId)
            element.setAsUInt64(kTextureId, type.asUInt64(kTextureId));
        else
            element.setAsInteger(kSolidColor,
                                 int(elementSolidColor(quint32(type.asInteger(kSolidColor)),
                                                       type.asInteger(kTransparency))));
    }
}

// Keys do not press the dialog's buttons; Escape still ends it as Cancel does.
void DLXSettingDlg::keyPressEvent(QKeyEvent *event)
{
    // The base handler is not called. A line edit passes Return on after returnPressed, so
    // otherwise a query typed in the type filter could also press a button and close the dialog.
    if (event->key() == Qt::Key_Escape)
        reject();
}
