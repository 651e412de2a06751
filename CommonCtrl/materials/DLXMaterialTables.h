// The material library of the open project as the material dialogs read and change it: the
// tables MaterialGroup, Material, Texture and TextureMap, where a material's picture lies, and
// the deletion of a material with the repair of what refers to it.
#pragma once

#include "TVQRecord.h"
#include "TVQTable.h"

#include <QList>
#include <QString>

class DLXProject;

class DLXMaterialTables
{
public:
    // Throws XKQException when the project lacks one of the tables.
    explicit DLXMaterialTables(const DLXProject *project);

    const TVQTable &groups() const { return m_groups; }
    const TVQTable &materials() const { return m_materials; }
    const TVQTable &textures() const { return m_textures; }
    const TVQTable &textureMaps() const { return m_textureMaps; }

    TVQRecord material(quint64 materialId) const;
    // The map and texture of a texture material; empty records when either is missing.
    TVQRecord textureMapOf(quint64 materialId) const;
    TVQRecord textureOf(quint64 materialId) const;

    // Pictures of editable materials lie in the project folder, those of the built-in library
    // in the program folder's "Material/".
    QString pictureFolder(bool editable) const;
    QString picturePath(const TVQRecord &material, const TVQRecord &texture) const;
    // A texture's picture, in the folder of the material that uses it (the program folder's
    // when none does).
    QString texturePicturePath(const TVQRecord &texture) const;

    // Materials of the visible groups (id above 1) whose name is like "%text%", or of any group
    // whose keywords are; regardless of case, "%" and "_" in the text match as wildcards.
    QList<TVQRecord> keywordMatches(const QString &text) const;

    // The materials the project's element types (solid and texture) and EDOs (default) name,
    // each once, in the order they are first named; 0 (none) left out.
    QList<quint64> usedMaterialIds() const;

    // Element types that show the material as texture fall back to their solid material, EDOs
    // lose it as default; then the material and its texture records go. Picture files stay.
    void deleteMaterial(quint64 materialId) const;

private:
    quint64 m_projectId;
    TVQTable m_groups;
    TVQTable m_materials;
    TVQTable m_textures;
    TVQTable m_textureMaps;
    TVQTable m_elementTypes;
    TVQTable m_edos;
};
