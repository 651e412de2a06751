/*
 * Opens a project called "Materials" and fills its material tables row by row, so that tests start
 * from known content. Groups hang below libraries through MaterialGroupPID, materials name their
 * group, and a TextureMap row joins a texture material to its Texture row. The add methods build
 * on one another and return the record they appended, which stays usable for further changes.
 * Adding a texture material stores only the picture's name; the file itself has to come from
 * writePicture.
 */
#include "MaterialTestProject.h"

#include "DLXAppPaths.h"
#include "TVQTable.h"
#include "XKQException.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace materialtest {

MaterialTestProject::MaterialTestProject(quint64 projectId,
                                         businesstest::ProjectLifecycle lifecycle)
    : m_project(businesstest::openProject(projectId, QStringLiteral("Materials"), lifecycle))
{}

QString MaterialTestProject::projectFolder() const
{
    return projectFolderPath(m_project->projectId());
}

TVQRecord MaterialTestProject::addLibrary(const QString &name, bool editable)
{
    const TVQTable groups = table(QStringLiteral("MaterialGroup"));
    const TVQRecord library = groups.newRecord();
    library.setAsString(QStringLiteral("Name"), name);
    library.setAsBoolean(QStringLiteral("Editable"), editable);
    groups.appendRecord(library);
    return library;
}

TVQRecord MaterialTestProject::addGroup(const TVQRecord &library, const QString &name,
                                        bool editable)
{
    // Libraries and groups share the MaterialGroup table; only the parent id makes this row a
    // group. It is set after addLibrary has appended the row, so the record must write through to
    // the table.
    const TVQRecord group = addLibrary(name, editable);
    group.setAsUInt64(QStringLiteral("MaterialGroupPID"),
                      library.asUInt64(QStringLiteral("MaterialGroupID")));
    return group;
}

TVQRecord MaterialTestProject::addColorMaterial(const TVQRecord &group, const QString &name,
                                                QRgb color, const QString &keyWord)
{
    const TVQTable materials = table(QStringLiteral("Material"));
    const TVQRecord material = materials.newRecord();
    material.setAsUInt64(QStringLiteral("MaterialGroupID"),
                         group.asUInt64(QStringLiteral("MaterialGroupID")));
    material.setAsString(QStringLiteral("Name"), name);
    material.setAsString(QStringLiteral("KeyWord"), keyWord);
    material.setAsInteger(QStringLiteral("MaterialType"), 1);
    // The alpha bits are stored too: qRgb(200, 0, 0) is 0xFFC80000, which becomes -3670016 as an
    // int.
    material.setAsInteger(QStringLiteral("DiffuseColor"), int(color));
    material.setAsInteger(QStringLiteral("AmbientColor"), int(color));
    material.setAsInteger(QStringLiteral("Transparency"), 100);
    material.setAsBoolean(QStringLiteral("Editable"), true);
    materials.appendRecord(material);
    return material;
}

TVQRecord MaterialTestProject::addTextureMaterial(const TVQRecord &group, const QString &name,
                                                  const QString &imageName, bool editable)
{
    // Fills the fields both types share with colour 0, then turns the appended row into type 2 and
    // replaces the Editable that addColorMaterial set to true.
    const TVQRecord material = addColorMaterial(group, name, 0);
    material.setAsInteger(QStringLiteral("MaterialType"), 2);
    material.setAsBoolean(QStringLiteral("Editable"), editable);
    const TVQTable textures = table(QStringLiteral("Texture"));
    const TVQRecord texture = textures.newRecord();
    texture.setAsString(QStringLiteral("ImageName"), imageName);
    const int values[] = {2, 6, 2, 8, 2, 2, 4}; // MODULATE, the dialog's default sampling
    const char *fields[] = {"EnvironmentMode", "MinFilterType", "MagFilterType",
                            "AnisotropicFilterType", "WrapModeS", "WrapModeT", "WrapModeR"};
    for (int i = 0; i < 7; ++i)
        texture.setAsInteger(QLatin1String(fields[i]), values[i]);
    textures.appendRecord(texture);
    const TVQTable maps = table(QStringLiteral("TextureMap"));
    const TVQRecord map = maps.newRecord();
    map.setAsUInt64(QStringLiteral("MaterialID"), material.asUInt64(QStringLiteral("MaterialID")));
    map.setAsUInt64(QStringLiteral("TextureID"), texture.asUInt64(QStringLiteral("TextureID")));
    maps.appendRecord(map);
    return material;
}

void writePicture(const QString &path, const QColor &color, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    // The default width of 64 gives a pen of 4. Widths below 16 would divide to 0, so 1 is the
    // least. darker(200) halves the brightness, which leaves black without a visible cross.
    painter.setPen(QPen(color.darker(200), qMax(1, size.width() / 16)));
    painter.drawLine(0, 0, size.width(), size.height());
    painter.drawLine(0, size.height(), size.width(), 0);
    painter.end();
    // QImage::save creates no folders, so a path such as other/old.png needs its folder made
    // first.
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path))
        throw XKQException(QStringLiteral("The picture %1 cannot be written").arg(path));
}

} // namespace materialtest
