/*
 * Offers the project's first textures as swatches, next to a default button and a way into the
 * material library. Each of the three choices ends in emitIfChanged(), which reports a texture id.
 * Pictures come from the shared icon loader: known ones are shown at once, the others get a
 * placeholder and a callback stored under their path until the loader reports them.
 */
#include "DLXTextureWidget.h"

#include "DLXMaterialSelect.h"
#include "DLXMaterialTables.h"
#include "DLXTextureIconLoader.h"
#include "XKQDialogs.h"

#include <QAction>
#include <QToolButton>

namespace {

constexpr int kTextureRows = 5;
constexpr int kTextureColumns = 10;

} // namespace

DLXTextureWidget::DLXTextureWidget(quint64 currentTextureId, quint64 defaultTextureId,
                                   bool showDefault, DLXProject *project, QWidget *parent)
    : QWidget(parent)
    , m_project(project)
    , m_currentTextureId(currentTextureId)
    , m_defaultTextureId(defaultTextureId)
{
    // The form has to exist before the swatches are added to its grid. Without a project the grid
    // stays empty.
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
    // At most 5 x 10 = 50 textures are shown; the library button leads to the rest.
    const int shown = qMin(textures.recordCount(), kTextureRows * kTextureColumns);
    DLXTextureIconLoader &loader = DLXTextureIconLoader::instance();
    connect(&loader, &DLXTextureIconLoader::iconReady, this,
            &DLXTextureWidget::slotTexturePictureReady);
    QStringList decoded;
    // Filled column by column, five to a column.
    for (int i = 0; i < shown; ++i) {
        const TVQRecord texture = textures.recordAt(i);
        auto *action = new QAction(this);
        // The action carries the texture id, which slotPickTexture() reads back.
        action->setData(texture.asUInt64(QStringLiteral("TextureID")));
        const QString path = tables.texturePicturePath(texture);
        decoded << path;
        showTexturePicture(path, [action](const QIcon &icon) { action->setIcon(icon); });
        // Texture 7 lands in row 7 % 5 = 2, column 7 / 5 = 1, and the last possible one, 49, in
        // row 4, column 9.
        QToolButton *button =
            m_form.addSwatch(this, action, i % kTextureRows, i / kTextureRows);
        connect(button, &QToolButton::triggered, this, &DLXTextureWidget::slotPickTexture);
    }
    // Searched in the whole table, so the default may be a texture beyond the swatches shown.
    const TVQRecord defaultTexture =
        m_defaultTextureId == 0
            ? TVQRecord()
            : textures.locate(QStringLiteral("TextureID"), m_defaultTextureId);
    if (!defaultTexture.isEmpty()) {
        const QString path = tables.texturePicturePath(defaultTexture);
        decoded.prepend(path);
        QToolButton *button = m_form.defaultButton;
        showTexturePicture(path, [button](const QIcon &icon) { button->setIcon(icon); });
    }
    // The grid's pictures in button order, the default one first.
    loader.request(decoded);
}

void DLXTextureWidget::showTexturePicture(const QString &path,
                                          const std::function<void(const QIcon &)> &show)
{
    const DLXTextureIconLoader &loader = DLXTextureIconLoader::instance();
    QIcon icon;
    // A hit may also be a null icon, for a file that could not be read; it is shown as it is and
    // not waited for.
    if (loader.lookup(path, icon)) {
        show(icon);
        return;
    }
    show(loader.placeholder());
    // Stored before the caller starts the decoding, so the callback is in place when the picture
    // arrives.
    m_awaitedPictures.insert(path, show);
}

void DLXTextureWidget::slotTexturePictureReady(const QString &path, const QIcon &icon)
{
    // The loader serves every open picker, so paths this widget does not await arrive here too and
    // find no callback. One path can have several, for instance when the default texture is also a
    // swatch.
    for (const std::function<void(const QIcon &)> &show : m_awaitedPictures.values(path))
        show(icon);
    m_awaitedPictures.remove(path);
}

void DLXTextureWidget::emitIfChanged(quint64 textureId)
{
    // Picking the texture already in use sends nothing, so DLXTextureMenu neither marks a change
    // nor closes.
    if (textureId != m_currentTextureId)
        emit signalTextureChanged(textureId);
}

void DLXTextureWidget::slotPickTexture(QAction *action)
{
    emitIfChanged(action->data().toULongLong());
}

void DLXTextureWidget::slotPickDefaultTexture()
{
    // Without a default texture this reports id 0, unless the current id is 0 as well.
    emitIfChanged(m_defaultTextureId);
}

void DLXTextureWidget::slotPickCustomTexture()
{
    DLXMaterialSelect library(this);
    library.setProject(m_project);
    library.initUI(true);
    if (execDialog(library) != QDialog::Accepted)
        return;
    // The library returns a material id while the signal carries a texture id, so the material's
    // texture map translates between them below.
    const quint64 materialId = library.selectedMaterialID();
    if (materialId == 0 || !m_project)
        return;
    // A colour material has no texture and picks nothing.
    const TVQRecord map = DLXMaterialTables(m_project).textureMapOf(materialId);
    if (!map.isEmpty())
        emitIfChanged(map.asUInt64(QStringLiteral("TextureID")));
}
