#include "DLXTextureWidget.h"

#include "DLXMaterialSelect.h"
#include "DLXMaterialTables.h"
#include "DLXPictureThumbnail.h"
#include "XKQDialogs.h"

#include <QAction>
#include <QHash>
#include <QToolButton>

#include <future>
#include <thread>
#include <vector>

namespace {

constexpr int kTextureRows = 5;
constexpr int kTextureColumns = 10;
constexpr QSize kTextureIconSize(32, 32);

QHash<QString, QIcon> &textureIcons()
{
    static QHash<QString, QIcon> icons;
    return icons;
}

QIcon textureIconOf(const QImage &picture)
{
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

} // namespace

QIcon cachedTextureIcon(const QString &imagePath)
{
    QHash<QString, QIcon> &icons = textureIcons();
    const auto found = icons.constFind(imagePath);
    if (found != icons.constEnd())
        return *found;
    // Decoded small at once: a full-size photograph per button would make the first paint slow.
    const QIcon icon = textureIconOf(
        pictureThumbnailImage(imagePath, kTextureIconSize, Qt::KeepAspectRatio));
    icons.insert(imagePath, icon);
    return icon;
}

void preloadTextureIcons(const QStringList &imagePaths)
{
    QStringList missing;
    for (const QString &path : imagePaths) {
        if (!textureIcons().contains(path) && !missing.contains(path))
            missing << path;
    }
    // A few workers, each taking every n-th picture.
    std::vector<QImage> decoded(size_t(missing.size()));
    const int workers = qBound(1, int(std::thread::hardware_concurrency()), 8);
    std::vector<std::future<void>> running;
    for (int worker = 0; worker < workers; ++worker)
        running.push_back(std::async(std::launch::async, [&, worker] {
            for (int i = worker; i < missing.size(); i += workers)
                decoded[size_t(i)] =
                    pictureThumbnailImage(missing[i], kTextureIconSize, Qt::KeepAspectRatio);
        }));
    for (std::future<void> &done : running)
        done.get();
    // Pixmaps and icons are made on this (the GUI) thread.
    for (int i = 0; i < missing.size(); ++i)
        textureIcons().insert(missing[i], textureIconOf(decoded[size_t(i)]));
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
    QStringList paths;
    for (int i = 0; i < shown; ++i)
        paths << tables.texturePicturePath(textures.recordAt(i));
    preloadTextureIcons(paths);
    // Filled column by column, five to a column.
    for (int i = 0; i < shown; ++i) {
        const TVQRecord texture = textures.recordAt(i);
        auto *action = new QAction(this);
        action->setData(texture.asUInt64(QStringLiteral("TextureID")));
        action->setIcon(cachedTextureIcon(paths[i]));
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
