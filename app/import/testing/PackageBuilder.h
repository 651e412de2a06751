// Model packages made in code through the package library's write calls, for the import tests.
#pragma once

#include <iKAT.h>

#include <QByteArray>
#include <QString>

#include <vector>

namespace importtest {

class PackageBuilder
{
public:
    PackageBuilder();
    ~PackageBuilder();
    PackageBuilder(const PackageBuilder &) = delete;
    PackageBuilder &operator=(const PackageBuilder &) = delete;

    _IW_STRUCT *model() const { return m_model; }
    _IW_STRUCT *sourceFile() const { return m_sourceFile; }
    _IW_STRUCT *addSourceFile(const char16_t *name);
    _IW_STRUCT *addFloorGroup(const char16_t *name);
    _IW_STRUCT *addFloor(_IW_STRUCT *group, const char16_t *name, double elevation, double height,
                         bool isFirst);
    _IW_STRUCT *addElement(_IW_STRUCT *floor, int elementType, const char16_t *name);
    // An EDO with one triangle body, linked to the element when one is given.
    _IW_STRUCT *addEdo(_IW_STRUCT *floor, _IW_STRUCT *element, int elementType,
                       const char16_t *name);
    // An EDO with the given body bytes, stored as they are.
    _IW_STRUCT *addEdo(_IW_STRUCT *floor, _IW_STRUCT *element, int elementType,
                       const char16_t *name, const QByteArray &body);
    void setFileType(const char16_t *value);
    // Saves the package under the folder; answers its path.
    QString save(const QString &folder, const QString &name);

private:
    _IW_STRUCT *m_model;
    _IW_STRUCT *m_sourceFile;
};

// Two floor groups ("North" with two floors, "South" with one); four elements (one without any
// EDO) and five EDOs; a Revit trade and type; element and EDO properties, a quantity and a bar.
QString writeTwoBuildingPackage(const QString &folder, const QString &name = QStringLiteral("site"));

} // namespace importtest
