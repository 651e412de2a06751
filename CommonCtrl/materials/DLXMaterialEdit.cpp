/*
 * Runs the material dialog from set-up to saving. The opener calls setMaterialRecord, chooses the
 * type in the selector and then calls initUI, which hands the record to both tabs and loads them
 * for an existing material. OK goes in a fixed order: refusal checks the picks, a picked picture
 * is copied, the texts are written, and then writeColor or writeCopiedPicture fills the material
 * and its texture records. The writing methods can be const because they change records through
 * m_material and leave the dialog's own members alone.
 */
#include "DLXMaterialEdit.h"

#include "DLXDisplayStyleManager.h"
#include "DLXMaterialEditAppearanceTab.h"
#include "DLXMaterialEditInfoTab.h"
#include "DLXMaterialMessages.h"
#include "DLXMaterialTables.h"
#include "XKQException.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Stored MaterialType values, each one above the type selector's index: index 0 is stored as 1,
// index 1 as 2.
constexpr int kColorType = 1;
constexpr int kPictureType = 2;

} // namespace

DLXMaterialEdit::DLXMaterialEdit(QWidget *parent)
    : QDialog(parent)
    , m_tabs(new QTabWidget(this))
    , m_infoTab(new DLXMaterialEditInfoTab(this))
    , m_appearanceTab(new DLXMaterialEditAppearanceTab(this))
{}

// Has to run before initUI, which passes these three values on to the tabs.
void DLXMaterialEdit::setMaterialRecord(const TVQRecord &material, DLXProject *project,
                                        quint64 materialGroupId)
{
    m_material = material;
    m_project = project;
    m_materialGroupId = materialGroupId;
}

// Meant for one call per dialog, since it installs the top layout and adds the tabs.
void DLXMaterialEdit::initUI(bool newMaterial, bool watchOnly)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(watchOnly ? tr("MaterialWatchWindow") : tr("MaterialEditWindow"));
    resize(300, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);

    // Both tabs get the record and project before anything is loaded, because loadAppearance looks
    // up the texture through them.
    m_infoTab->setMaterialRecord(m_material, m_project, newMaterial, m_materialGroupId);
    m_appearanceTab->setMaterialRecord(m_material, m_project, newMaterial, m_materialGroupId);
    // A new material skips loading: the controls keep their starting values and m_newMaterial
    // stays true.
    if (!newMaterial) {
        m_infoTab->loadMaterial(m_material);
        m_appearanceTab->loadAppearance(m_material);
        m_newMaterial = false;
    }

    auto *inner = new QVBoxLayout;
    m_tabs->addTab(m_appearanceTab, tr("Appearance"));
    m_tabs->addTab(m_infoTab, tr("Information"));
    inner->addWidget(m_tabs);
    layout->addLayout(inner);
    // A watch window ends here without buttons, so m_ok and m_cancel stay null. The controls are
    // not locked here; the appearance tab has setEditingEnabled for that.
    if (watchOnly)
        return;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancenButton"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &DLXMaterialEdit::slotOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A new material needs a pick for the chosen type. An existing one may keep what is stored as long
// as its type is unchanged, while a change of type needs a fresh pick. With a stored MaterialType
// of 1 and the texture type selected, typeKept is false, so OK is refused until a picture is
// picked.
QString DLXMaterialEdit::refusal() const
{
    const bool picture = m_appearanceTab->materialTypeIndex() == 1;
    const QString noColor = tr("Please select material color");
    const QString noPicture = tr("Please select material picture");
    if (m_newMaterial) {
        if (picture)
            return m_appearanceTab->pictureSourcePath().isEmpty() ? noPicture : QString();
        return m_appearanceTab->colorPicked() ? QString() : noColor;
    }
    const bool typeKept = m_material.asInteger(QStringLiteral("MaterialType")) ==
                          (picture ? kPictureType : kColorType);
    if (!picture)
        return typeKept || m_appearanceTab->colorPicked() ? QString() : noColor;
    // A kept texture material lacking its texture records needs a picture to make them anew.
    const bool hasTexture = !DLXMaterialTables(m_project)
                                 .textureOf(m_material.asUInt64(QStringLiteral("MaterialID")))
                                 .isEmpty();
    if (m_appearanceTab->picturePicked() || (typeKept && hasTexture))
        return QString();
    return noPicture;
}

// The dialog closes only when each step has returned normally. An XKQException is shown as a
// warning and leaves the dialog open.
void DLXMaterialEdit::slotOk()
{
    try {
        const QString warning = refusal();
        if (!warning.isEmpty()) {
            showMaterialWarning(this, warning);
            return;
        }
        const bool picture = m_appearanceTab->materialTypeIndex() == 1;
        // What the views show of the material: its texture, which the edit may change or remove.
        const TVQRecord shown = m_newMaterial
                                    ? TVQRecord()
                                    : DLXMaterialTables(m_project).textureOf(
                                          m_material.asUInt64(QStringLiteral("MaterialID")));
        // Looked up before the writes, because writeColor deletes the texture record when the type
        // changes. 0 stands for no earlier texture, as with a new material.
        const quint64 shownTexture =
            shown.isEmpty() ? 0 : shown.asUInt64(QStringLiteral("TextureID"));
        // The picture first: when it cannot be copied nothing is written.
        if (picture && (m_newMaterial || m_appearanceTab->picturePicked()) &&
            !m_appearanceTab->copyPicture(m_appearanceTab->pictureSourcePath(),
                                          m_appearanceTab->pictureTargetFolder(), true)) {
            showMaterialWarning(this, m_appearanceTab->copyError());
            return;
        }
        m_infoTab->writeTexts();
        if (picture)
            writeCopiedPicture();
        else
            writeColor();
        // Comes after the writes, so the refresh is asked for once the records hold their new
        // values.
        if (shownTexture != 0)
            DLXDisplayStyleManager::instance()->refreshTexture(shownTexture);
        accept();
    } catch (const XKQException &error) {
        showMaterialWarning(this, error.message());
    }
}

void DLXMaterialEdit::writeColor() const
{
    // Worked out before MaterialType is overwritten below; afterwards the old type could not be
    // told from the new one.
    const bool typeChanged =
        !m_newMaterial && m_material.asInteger(QStringLiteral("MaterialType")) != kColorType;
    // Without a pick the stored colours stay as they are. A picked one goes into both the diffuse
    // and the ambient field.
    if (m_appearanceTab->colorPicked()) {
        const int color = colorToRgbInt(m_appearanceTab->pickedColor());
        m_material.setAsInteger(QStringLiteral("DiffuseColor"), color);
        m_material.setAsInteger(QStringLiteral("AmbientColor"), color);
    }
    if (m_newMaterial) {
        m_material.setAsUInt64(QStringLiteral("MaterialGroupID"), m_materialGroupId);
        m_material.setAsBoolean(QStringLiteral("Editable"), true);
    }
    if (m_newMaterial || typeChanged)
        m_material.setAsInteger(QStringLiteral("MaterialType"), kColorType);
    // 65793 is 65536 + 256 + 1, so the level lands in red, green and blue alike: 128 becomes
    // 8421504, or 0x808080. loadAppearance reads the level back from the red part.
    m_material.setAsInteger(QStringLiteral("SpecularColor"),
                            m_appearanceTab->specularValue() * 65793);
    m_material.setAsInteger(QStringLiteral("Transparency"), m_appearanceTab->transparencyValue());
    if (typeChanged) {
        // The picture file stays: another material may show it.
        const DLXMaterialTables tables(m_project);
        const quint64 id = m_material.asUInt64(QStringLiteral("MaterialID"));
        // Both records are fetched before either is deleted, so removing the map cannot disturb
        // the search for the texture. Either may be missing.
        const TVQRecord map = tables.textureMapOf(id);
        const TVQRecord texture = tables.textureOf(id);
        if (!map.isEmpty())
            tables.textureMaps().deleteRecord(map);
        if (!texture.isEmpty())
            tables.textures().deleteRecord(texture);
    }
}

// Runs after copyPicture, when imageName holds the name the file really got. An existing texture
// record is changed in place; a new material, a changed type or a missing texture gets fresh
// records from addTexture.
void DLXMaterialEdit::writeCopiedPicture() const
{
    const TVQRecord texture =
        DLXMaterialTables(m_project).textureOf(m_material.asUInt64(QStringLiteral("MaterialID")));
    const bool typeKept =
        !m_newMaterial && m_material.asInteger(QStringLiteral("MaterialType")) == kPictureType;
    if (typeKept && !texture.isEmpty()) {
        if (m_appearanceTab->picturePicked())
            texture.setAsString(QStringLiteral("ImageName"), m_appearanceTab->imageName());
        // A stored environment colour is overwritten only when the user picked another.
        writeTexture(texture, m_appearanceTab->environmentColorPicked());
    } else {
        addTexture();
        m_material.setAsInteger(QStringLiteral("MaterialType"), kPictureType);
    }
    if (m_newMaterial)
        m_material.setAsUInt64(QStringLiteral("MaterialGroupID"), m_materialGroupId);
    // The copied picture lies in the project folder, where only editable materials are sought.
    if (m_newMaterial || m_appearanceTab->picturePicked())
        m_material.setAsBoolean(QStringLiteral("Editable"), true);
}

// The map record links the material to its texture by id, so m_material must already carry its
// MaterialID, for a new material too.
void DLXMaterialEdit::addTexture() const
{
    const DLXMaterialTables tables(m_project);
    const TVQRecord texture = tables.textures().newRecord();
    texture.setAsString(QStringLiteral("ImageName"), m_appearanceTab->imageName());
    // A new record has no environment colour worth keeping, so one is written in any case.
    writeTexture(texture, true);
    // The texture has its id once it is in its table.
    tables.textures().appendRecord(texture);
    const TVQRecord map = tables.textureMaps().newRecord();
    map.setAsUInt64(QStringLiteral("MaterialID"),
                    m_material.asUInt64(QStringLiteral("MaterialID")));
    map.setAsUInt64(QStringLiteral("TextureID"), texture.asUInt64(QStringLiteral("TextureID")));
    tables.textureMaps().appendRecord(map);
}

// With withEnvironmentColor false the stored colour is left alone. With true and no valid colour,
// 0 is written, which is black.
void DLXMaterialEdit::writeTexture(const TVQRecord &texture, bool withEnvironmentColor) const
{
    m_appearanceTab->writeSampling(texture);
    if (withEnvironmentColor) {
        const QColor color = m_appearanceTab->environmentColor();
        texture.setAsInteger(QStringLiteral("EnvironmentColor"),
                             color.isValid() ? colorToRgbInt(color) : 0);
    }
}
