#include "DLXSettingDlg.h"

#include "DLXAppContext.h"
#include "DLXAppPaths.h"
#include "DLXProject.h"
#include "DLXPushButton.h"
#include "DLXShellPictures.h"
#include "TVQPersist.h"
#include "TVQRecordList.h"
#include "XKQDialogs.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kDatabase = QStringLiteral("DB");
const QString kSolidColor = QStringLiteral("SolidColor");
const QString kWireframeColor = QStringLiteral("WireframeColor");
const QString kTextureId = QStringLiteral("TextureID");
const QString kTransparency = QStringLiteral("Transparency");
constexpr int kRowIdRole = Qt::UserRole + 1;
constexpr quint64 kHiddenSpecialty = 100;

enum Column { NameColumn, SolidColumn, WireframeColumn, TextureColumn, TransparencyColumn };

QIcon colorSwatch(quint32 rgb)
{
    QPixmap swatch(40, 12);
    swatch.fill(QColor(QRgb(rgb | 0xff000000u)));
    return QIcon(swatch);
}

} // namespace

DLXSettingDlg::DLXSettingDlg(QWidget *parent, DLXProject *project, const TVQModel &systemModel)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_project(project)
    , m_projectModel(project ? project->model() : TVQModel())
    , m_systemModel(systemModel)
    , m_tabs(new QTabWidget(this))
    , m_drag(this)
{
    setWindowFlags(Qt::FramelessWindowHint);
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
}

DLXSettingDlg::~DLXSettingDlg()
{
    // A dialog that goes without OK or Cancel (an exception) undoes its edits too.
    if (m_operationOpen)
        m_projectModel.cancelOperation();
}

QWidget *DLXSettingDlg::buildCommonTab()
{
    auto *page = new QWidget;
    m_autoPromptSave = new QCheckBox(tr("Auto Prompt Save"), page);
    m_autoSaveWhenClose = new QCheckBox(tr("Auto Save when close"), page);
    m_interval = new QSpinBox(page);
    m_interval->setRange(1, 360);
    m_interval->setFixedWidth(50);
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
    m_colorTree = new QTreeWidget(page);
    m_colorTree->setHeaderLabels({QString::fromUtf8("构件名称"), QString::fromUtf8("实体颜色"),
                                  QString::fromUtf8("线框颜色"), QString::fromUtf8("纹理贴图"),
                                  QString::fromUtf8("透明度(%)")});
    m_colorTree->setColumnWidth(NameColumn, 180);
    m_colorTree->setColumnWidth(SolidColumn, 123);
    m_colorTree->setColumnWidth(WireframeColumn, 123);
    m_colorTree->setColumnWidth(TextureColumn, 123);
    connect(m_colorTree, &QTreeWidget::itemDoubleClicked, this, &DLXSettingDlg::editColorCell);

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
    connect(toolBar->addAction(tr("ExpandAll")), &QAction::triggered, m_colorTree,
            &QTreeWidget::expandAll);
    connect(toolBar->addAction(tr("CollapseAll")), &QAction::triggered, m_colorTree,
            &QTreeWidget::collapseAll);
    connect(m_typeFilter, &QLineEdit::returnPressed, this, &DLXSettingDlg::onQuery);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_colorTree);
    layout->addWidget(toolBar);
    return page;
}

QWidget *DLXSettingDlg::buildAxisTab()
{
    m_axisPage = new QWidget;
    new QFormLayout(m_axisPage);
    return m_axisPage;
}

TVQTable DLXSettingDlg::projectTable(const QString &name) const
{
    return m_projectModel.isEmpty() ? TVQTable() : m_projectModel.findTable(name, kDatabase);
}

TVQRecord DLXSettingDlg::optionRecord() const
{
    if (m_systemModel.isEmpty())
        return TVQRecord();
    const TVQTable options = m_systemModel.findTable(QStringLiteral("Option"), kDatabase);
    return options.isEmpty() || options.recordCount() == 0 ? TVQRecord() : options.record(0);
}

void DLXSettingDlg::initData()
{
    fillColorTree(QString(), true);
    const TVQTable axis = projectTable(QStringLiteral("AxisSetting"));
    if (!axis.isEmpty() && axis.recordCount() > 0) {
        const TVQRecord record = axis.record(0);
        auto *form = static_cast<QFormLayout *>(m_axisPage->layout());
        auto *ray = new QCheckBox(m_axisPage);
        ray->setChecked(record.asBoolean(QStringLiteral("xRay")));
        connect(ray, &QCheckBox::toggled, this,
                [record](bool on) { record.setAsBoolean(QStringLiteral("xRay"), on); });
        form->addRow(QString::fromUtf8("射线模式:"), ray);
        auto *size = new QDoubleSpinBox(m_axisPage);
        size->setRange(1, 200);
        size->setValue(record.asFloat(QStringLiteral("lableSize")));
        connect(size, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                [record](double value) { record.setAsFloat(QStringLiteral("lableSize"), value); });
        form->addRow(QString::fromUtf8("字体大小(像素):"), size);
        const std::pair<const char *, QString> colours[] = {
            {"上一标高颜色（相对视点）:", QStringLiteral("upperColor")},
            {"下一标高颜色（相对视点）:", QStringLiteral("lowerColor")},
            {"其它标高颜色（相对视点）:", QStringLiteral("otherColor")}};
        for (const auto &colour : colours) {
            auto *button = new QPushButton(m_axisPage);
            const QString field = colour.second;
            button->setIcon(colorSwatch(quint32(record.asInteger(field))));
            // Axis colours keep the alpha the user chose.
            connect(button, &QPushButton::clicked, this, [this, button, record, field] {
                const QColor chosen = getColor(QColor::fromRgba(QRgb(record.asInteger(field))),
                                               this, QString(), true);
                if (!chosen.isValid())
                    return;
                record.setAsInteger(field, int(chosen.rgba()));
                button->setIcon(colorSwatch(chosen.rgba()));
            });
            form->addRow(QString::fromUtf8(colour.first), button);
        }
    }
    if (!m_projectModel.isEmpty()) {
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
    m_loadedAutoSave = option.asBoolean(QStringLiteral("IsAutoSave"));
    m_loadedInterval = option.asInteger(QStringLiteral("AutoSaveTimeSapce"));
    m_autoPromptSave->setChecked(m_loadedAutoSave);
    m_interval->setEnabled(m_loadedAutoSave);
    m_autoSaveWhenClose->setChecked(option.asBoolean(QStringLiteral("IsAutoSaveWhenCloseProject")));
    m_interval->setValue(m_loadedInterval);
}

void DLXSettingDlg::saveOptions()
{
    const TVQRecord option = optionRecord();
    if (option.isEmpty())
        return;
    option.setAsBoolean(QStringLiteral("IsAutoSave"), m_autoPromptSave->isChecked());
    option.setAsInteger(QStringLiteral("AutoSaveTimeSapce"), m_interval->value());
    option.setAsBoolean(QStringLiteral("IsAutoSaveWhenCloseProject"),
                        m_autoSaveWhenClose->isChecked());
    TVQPersist::of(m_systemModel.intf())
        .saveToFile(DLXAppContext::systemDatabasePath(), false, false);
    m_autoSaveChanged = m_interval->value() != m_loadedInterval ||
                        m_autoPromptSave->isChecked() != m_loadedAutoSave;
}

void DLXSettingDlg::accept()
{
    // The edits are kept even when the options cannot be written.
    struct CloseOperation
    {
        DLXSettingDlg *dialog;
        ~CloseOperation()
        {
            if (dialog->m_operationOpen)
                dialog->m_projectModel.endOperation();
            dialog->m_operationOpen = false;
        }
    } close{this};
    saveOptions();
    QDialog::accept();
}

void DLXSettingDlg::reject()
{
    if (m_operationOpen)
        m_projectModel.cancelOperation();
    m_operationOpen = false;
    QDialog::reject();
}

void DLXSettingDlg::isDisable(int state)
{
    m_interval->setEnabled(state == Qt::Checked);
}

void DLXSettingDlg::onQuery()
{
    fillColorTree(m_typeFilter->text().trimmed(), false);
}

void DLXSettingDlg::onClear()
{
    m_typeFilter->clear();
    fillColorTree(QString(), false);
}

// The names are compared here rather than in a filter text, so quotes and the wildcards "%"
// and "_" in the typed text are matched as they stand.
void DLXSettingDlg::fillColorTree(const QString &text, bool hideSpecialty100)
{
    m_colorTree->clear();
    const TVQTable specialties = projectTable(QStringLiteral("Specialty"));
    const TVQTable types = projectTable(QStringLiteral("ElementType"));
    if (specialties.isEmpty() || types.isEmpty())
        return;
    const TVQRecordList used = types.selectRecords(QStringLiteral("NModelUsedFlag"));
    for (int s = 0; s < specialties.recordCount(); ++s) {
        const TVQRecord specialty = specialties.record(s);
        const quint64 specialtyId = specialty.asUInt64(QStringLiteral("SpecialtyID"));
        if (hideSpecialty100 && specialtyId == kHiddenSpecialty)
            continue;
        QTreeWidgetItem *specialtyItem = nullptr;
        for (int t = 0; t < used.count(); ++t) {
            const TVQRecord type = used.record(t);
            const QString name = type.asString(QStringLiteral("Name"));
            if (type.asUInt64(QStringLiteral("SpecialtyID")) != specialtyId ||
                (!text.isEmpty() && !name.contains(text, Qt::CaseInsensitive)))
                continue;
            if (!specialtyItem)
                specialtyItem =
                    new QTreeWidgetItem(m_colorTree, {specialty.asString(QStringLiteral("Name"))});
            auto *item = new QTreeWidgetItem(specialtyItem, {name});
            item->setData(NameColumn, kRowIdRole, QVariant(type.asUInt64(QStringLiteral("ID"))));
            if (type.asInteger(QStringLiteral("NodeType")) == 1)
                continue;
            item->setIcon(SolidColumn, colorSwatch(quint32(type.asInteger(kSolidColor))));
            item->setIcon(WireframeColumn, colorSwatch(quint32(type.asInteger(kWireframeColor))));
            item->setText(TransparencyColumn, QString::number(type.asInteger(kTransparency)));
        }
    }
    m_colorTree->expandAll();
}

void DLXSettingDlg::editColorCell(QTreeWidgetItem *item, int column)
{
    const QVariant rowId = item->data(NameColumn, kRowIdRole);
    if (!rowId.isValid() || (column != SolidColumn && column != WireframeColumn))
        return;
    const TVQRecord type =
        projectTable(QStringLiteral("ElementType")).locate(QStringLiteral("ID"), rowId);
    if (type.isEmpty() || type.asInteger(QStringLiteral("NodeType")) == 1)
        return;
    const QString field = column == SolidColumn ? kSolidColor : kWireframeColor;
    const QColor chosen = getColor(QColor(QRgb(type.asInteger(field))), this);
    if (!chosen.isValid())
        return;
    setElementTypeValue(rowId.toULongLong(), field, QVariant(qint64(elementTypeColor(chosen))));
    item->setIcon(column, colorSwatch(elementTypeColor(chosen)));
}

quint32 DLXSettingDlg::elementTypeColor(const QColor &color)
{
    return quint32(color.rgba()) & 0x00ffffffu;
}

quint32 DLXSettingDlg::elementSolidColor(quint32 typeColor, int transparency)
{
    // trunc(per cent x 2.55): 50 gives 127, 100 gives 254.
    const quint32 alpha = quint32(int(qBound(0, transparency, 100) * 2.55));
    return (alpha << 24) | (typeColor & 0x00ffffffu);
}

void DLXSettingDlg::setElementTypeValue(quint64 elementTypeRowId, const QString &field,
                                        const QVariant &value)
{
    const TVQRecord type = projectTable(QStringLiteral("ElementType"))
                               .locate(QStringLiteral("ID"), QVariant(elementTypeRowId));
    if (type.isEmpty())
        return;
    if (field == kTextureId)
        type.setAsUInt64(field, value.toULongLong());
    else
        type.setAsInteger(field, int(value.toLongLong()));
    copyToElements(type, field);
}

// Only element types reach the elements: a material's or a specialty's field of the same name
// changes nothing here.
void DLXSettingDlg::copyToElements(const TVQRecord &elementType, const QString &field)
{
    const TVQTable edos = projectTable(QStringLiteral("EDO"));
    if (edos.isEmpty())
        return;
    const TVQRecordList elements =
        edos.selectRecords(QStringLiteral("ElementTypeID = %1")
                               .arg(elementType.asInteger(QStringLiteral("ElementTypeID"))));
    for (int i = 0; i < elements.count(); ++i) {
        const TVQRecord element = elements.record(i);
        if (field == kSolidColor || field == kTransparency)
            element.setAsInteger(kSolidColor,
                                 int(elementSolidColor(quint32(elementType.asInteger(kSolidColor)),
                                                       elementType.asInteger(kTransparency))));
        else if (field == kTextureId)
            element.setAsUInt64(kTextureId, elementType.asUInt64(kTextureId));
    }
}

void DLXSettingDlg::keyPressEvent(QKeyEvent *) {}

void DLXSettingDlg::mousePressEvent(QMouseEvent *event)
{
    m_drag.press(event);
}

void DLXSettingDlg::mouseMoveEvent(QMouseEvent *event)
{
    m_drag.move(event);
}

void DLXSettingDlg::mouseReleaseEvent(QMouseEvent *)
{
    m_drag.release();
}
