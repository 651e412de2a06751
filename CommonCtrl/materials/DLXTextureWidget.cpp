#include "DLXTextureWidget.h"

#include "DLXMaterialSelect.h"
#include "DLXMaterialTables.h"
#include "DLXPictureThumbnail.h"
#include "XKQDialogs.h"

#include <QAction>
#include <QHash>
#include <QToolButton>

namespace {

constexpr int kTextureRows = 5;
constexpr int kTextureColumns = 10;

} // namespace

QIcon cachedTextureIcon(const QString &imagePath)
{
    static QHash<QString, QIcon> icons;
    const auto found = icons.constFind(imagePath);
    if (found != icons.constEnd())
        return *found;
    // Decoded small at once: a full-size photograph per button would make the first paint slow.
    const QPixmap picture = pictureThumbnail(imagePath, QSize(32, 32), Qt::KeepAspectRatio);
    const QIcon icon = picture.isNull() ? QIcon() : QIcon(picture);
    icons.insert(imagePath, icon);
    return icon;
}

DLXTextureWidget::DLXTextureWidget(quint64 currentTextureId, quint64 defaultTextureId,
                                   bool showDefault, DLXProject *project, QWidget *parent)
    : QWidget(parent)
    , m_project(project)
    , m_currentTextureId(currentTextureId)
    , m_defaultTextureId(defaultTextureId)
{
    setupUi();
    connect(m_form.customButton, &QToolButton::clicked, this,
            &DLXTextureWidget::slotPickCustomTexture);
    connect(m_form.defaultButton, &QToolButton::clicked, this,
            &DLXTextureWidget::slotPickDefaultTexture);
    if (m_project)
        addTextureButtons();
    if (!showDefault)
        m_form.defaultButton->hide();
}

void DLXTextureWidget::setupUi()
{
    m_form.setupUi(this, QStringLiteral("DLXTextureWidget"), QStringLiteral("tbDefaultTexture"),
                   QStringLiteral("tbCustomMaterial"));
    setTabOrder(m_form.defaultButton, m_form.customButton);
    retranslateUi();
}

void DLXTextureWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_form.defaultButton->setText(tr("Default Texture"));
    m_form.customButton->setText(tr("Custom Texture"));
}

void DLXTextureWidget::addTextureButtons()
{
    const DLXMaterialTables tables(m_project);
    const TVQTable &textures = tables.textures();
    const int shown = qMin(textures.recordCount(), kTextureRows * kTextureColumns);
    // Filled column by column, five to a column.
    for (int i = 0; i < shown; ++i) {
        const TVQRecord texture = textures.recordAt(i);
        auto *action = new QAction(this);
        action->setData(texture.asUInt64(QStringLiteral("TextureID")));
        action->setIcon(cachedTextureIcon(tables.texturePicturePath(texture)));
        QToolButton *button =
            m_form.addSwatch(this, action, i % kTextureRows, i / kTextureRows);
        connect(button, &QToolButton::triggered, this, &DLXTextureWidget::slotPickTexture);
    }
    const TVQRecord defaultTexture =
        m_defaultTextureId == 0
            ? TVQRecord()
            : textures.locate(QStringLiteral("TextureID"), m_defaultTextureId);
    if (!defaultTexture.isEmpty())
        m_form.defaultButton->setIcon(cachedTextureIcon(tables.texturePicturePath(defaultTexture)));
}

void DLXTextureWidget::emitIfChanged(quint64 textureId)
{
    if (textureId != m_currentTextureId)
        emit signalTextureChanged(textureId);
}

void DLXTextureWidget::slotPickTexture(QAction *action)
{
    emitIfChanged(action->data().toULongLong());
}

void DLXTextureWidget::slotPickDefaultTexture()
{
    emitIfChanged(m_defaultTextureId);
}

void DLXTextureWidget::slotPickCustomTexture()
{
    DLXMaterialSelect library(this);
    library.setProject(m_project);
    library.initUI(true);
    if (execDialog(library) != QDialog::Accepted)
        return;
    const quint64 materialId = library.selectedMaterialID();
    if (materialId == 0 || !m_project)
        return;
    // A colour material has no texture and picks nothing.
    const TVQRecord map = DLXMaterialTables(m_project).textureMapOf(materialId);
    if (!map.isEmpty())
        emitIfChanged(map.asUInt64(QStringLiteral("TextureID")));
}
