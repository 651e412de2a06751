/*
 * Translates between the stored fields of element types and what the colour grid shows and takes
 * back. For display, a colour number becomes a QColor and a texture id becomes a small picture
 * found through the project's tables. When an editor closes, the colour is written to the field
 * here, while text for a texture is dropped. Fields that fit none of these cases return with
 * handled untouched, which leaves them to the caller.
 */
#include "DLXSettingDlgDataSourceEvent.h"

#include "DLXAppPaths.h"
#include "DLXCellColor.h"
#include "DLXElementTypeNodeType.h"
#include "DLXShellNames.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QColor>
#include <QDir>

namespace {

bool isColorField(const QString &name)
{
    return name == QLatin1String("SolidColor") || name == QLatin1String("WireframeColor") ||
           name == QLatin1String("SegmentLineColor");
}

// A group row of the element types has no colours or texture of its own.
bool isGroupCell(const TVQRecord &record, const QString &name)
{
    return elementTypeNodeType(record) == 1 &&
           (name == QLatin1String("SolidColor") || name == QLatin1String("WireframeColor") ||
            name == kTextureId);
}

} // namespace

DLXSettingDlgDataSourceEvent::DLXSettingDlgDataSourceEvent(const TVQModel &projectModel,
                                                           quint64 projectId)
    : m_model(projectModel)
    , m_projectId(projectId)
{}

void DLXSettingDlgDataSourceEvent::queryCellValue(TVQCustomRowNode *, int, TVQField field,
                                                  TVQRecord record, QVariant &value, bool &handled)
{
    if (field.isEmpty())
        return;
    const QString name = field.fieldName();
    if (isGroupCell(record, name)) {
        value = QString();
    } else if (isColorField(name)) {
        // QColor ignores the alpha byte of a QRgb and comes out opaque, so a colour stored with
        // alpha 0 still shows: 0x00FF0000 becomes solid red.
        value = QColor(QRgb(field.asInteger()));
    } else if (name == kTextureId) {
        const QImage picture = texturePicture(field.asUInt64());
        value = picture.isNull() ? QVariant() : QVariant(picture);
    } else {
        return;
    }
    handled = true;
}

void DLXSettingDlgDataSourceEvent::queryEditHide(TVQCustomRowNode *, int, TVQField field,
                                                 TVQRecord record, QVariant &value, bool &result,
                                                 bool &handled)
{
    if (field.isEmpty())
        return;
    const QString name = field.fieldName();
    // A handler that handles the edit writes it: the grid then writes nothing itself.
    if (isColorField(name)) {
        QColor color = editedCellColor(value);
        color.setAlpha(0);
        // Alpha is cleared before rgba() packs the colour, so the top byte is 0 and the int cannot
        // be negative: pure red is stored as 0x00FF0000, which is 16711680.
        field.setAsInteger(int(color.rgba()));
    } else if (name != kTextureId || record.isEmpty()) {
        // A texture cell with a record passes on to the end without a write, which is how typed
        // text is discarded; a texture cell without a record stays unhandled.
        return;
    }
    result = true;
    handled = true;
}

void DLXSettingDlgDataSourceEvent::getEditText(TVQCustomRowNode *, int, TVQField field, TVQRecord,
                                               QVariant &value, bool &handled)
{
    if (field.isEmpty() || field.fieldName() != kTextureId)
        return;
    value = QString();
    handled = true;
}

// Follows the id in steps: Texture gives the file name, TextureMap under the same id gives a
// MaterialID, and that Material decides the folder. A missing Texture record ends the search,
// while a missing map or material falls back to the program's folder.
QImage DLXSettingDlgDataSourceEvent::texturePicture(quint64 textureId) const
{
    if (textureId == 0 || m_model.isEmpty())
        return QImage();
    const auto find = [this, textureId](const QString &table) {
        const TVQTable records = m_model.findTable(table, QStringLiteral("DB"));
        return records.isEmpty() ? TVQRecord() : records.locate(kTextureId, QVariant(textureId));
    };
    const TVQRecord texture = find(QStringLiteral("Texture"));
    if (texture.isEmpty())
        return QImage();
    const TVQRecord map = find(QStringLiteral("TextureMap"));
    TVQRecord material;
    const TVQTable materials = m_model.findTable(QStringLiteral("Material"), QStringLiteral("DB"));
    if (!map.isEmpty() && !materials.isEmpty())
        material = materials.locate(QStringLiteral("MaterialID"),
                                    QVariant(map.asUInt64(QStringLiteral("MaterialID"))));
    // A material the user made keeps its pictures in the project, the shipped ones beside
    // the program.
    const QString folder = !material.isEmpty() && material.asBoolean(QStringLiteral("Editable"))
                               ? projectFolderPath(m_projectId)
                               : programFolderPath() + QStringLiteral("/Material/");
    QString file = texture.asString(QStringLiteral("ImageName"));
    // Qt paths use forward slashes, so a stored wood\oak.png is looked up as wood/oak.png.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QImage picture(folder + file);
    return picture.isNull()
               ? picture
               : picture.scaled(150, 15, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
