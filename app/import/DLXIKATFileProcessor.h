// Imports one model package (".ikat") into the open project as a new revision of a model file:
// its buildings and floors, specialties, element types, elements, EDOs and axis EDOs, and the
// EDO detail rows, which the caller saves into the detail store. The package's geometry file is
// unpacked into a staging folder inside the project's geometry folder and placed beside the
// other chunks only by placeGeometryFile, once the caller's edit bracket has committed; the
// staging folder goes with the processor.
#pragma once

#include "DLXBackgroundRelease.h"
#include "DLXEdoProperty.h"
#include "DLXFileBuilding.h"
#include "FileProcessorBase.h"
#include "TVQTable.h"

#include <iKAT.h>

#include <QCoreApplication>
#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class DLXIKATGeometryFile;
class QTemporaryDir;

class DLXIKATFileProcessor : public FileProcessorBase
{
    Q_DECLARE_TR_FUNCTIONS(DLXIKATFileProcessor)

public:
    // File types of the packages the converters write, and of an IFC file as a new revision.
    enum FileType { NoFileType = 100, KSV = 1, KRW = 2, KMP = 3, IfcRevision = 4 };

    explicit DLXIKATFileProcessor(DLXProject *project);
    ~DLXIKATFileProcessor() override;

    bool process(quint64 modelFileId, const QString &packagePath, IDLXBizObserver *observer,
                 QString &geoFilePath, DLXEdoDetailRows &edoDetails, quint64 &revisionId) override;

    int fileType() const { return m_fileType; }
    void setFileType(int fileType) { m_fileType = fileType; }
    // The name of the file the user picked when the package was converted from it: messages name
    // that file, not the package made of it. Empty: the package's own name.
    void setSourceFileName(const QString &name) { m_sourceFileName = name; }

    // Moves the imported geometry file into the project's geometry folder under the revision's
    // name and answers its path there; empty when it cannot be moved, and the caller's
    // operation says what failed in its own words.
    QString placeGeometryFile();

    // The project ElementType record's SpecialtyID; false with 100 when the type is not there.
    bool specialtyOfElementType(int elementTypeId, quint64 &specialtyId) const;
    // No control characters but tab, line feed and carriage return.
    static bool isPlainText(const QString &text);

    // Decides where the package's buildings go instead of making each a new project building:
    // fills the floor map (creating the buildings it makes new), sets projectBuildingId of the
    // kept buildings and removes the ignored ones. False when the user cancelled: the import
    // ends without a message.
    using BuildingPlacement =
        std::function<bool(DLXFileBuildingMap &buildings, DLXFloorMap &floorMap, int system)>;
    void setBuildingPlacement(BuildingPlacement placement) { m_placement = std::move(placement); }

    // The package's floor groups as buildings, with their floors, as the import read them.
    const DLXFileBuildingMap &fileBuildings() const { return m_fileBuildings; }
    const DLXFloorMap &floorMap() const { return m_floorMap; }

private:
    struct PropertyDefinition
    {
        quint64 elementTypePropId = 0;
        DLXEdoProperty value;
    };
    struct KeptElement
    {
        quint64 id = 0;
        QString name;
        QString modelKey;
        int elementType = 0;
        quint64 floorId = 0;
    };
    struct GeometryEntry
    {
        int bodyCount = 0;
        quint64 bodyInfoOffset = 0;
    };
    bool importPackage();
    // Whether a step's bar is reset before it is set to 0 (the bar then shows 0 of its new range)
    // or after (it shows no progress until the first row is counted).
    enum class ZeroStep { BeforeReset, AfterReset };
    void announceStep(int number, int rowCount, ZeroStep zero = ZeroStep::BeforeReset);
    [[noreturn]] void fail(const QString &message) const;
    // The file the messages name.
    QString shownFileName() const;
    // A failure of the package library, with the reason it gave.
    [[noreturn]] void failInPackage(const QString &message) const;
    void failOnReadError(int result) const;
    QString extensionValue(quint64 entityId, const QString &key, bool *found = nullptr) const;

    // Package-level phases.
    void readExtensionData();
    void readSourceFile();
    void refuseEmptyPackage();
    void openGeometryFile();
    void appendRevisionRecord();
    void readFileType();

    // Buildings and floors.
    void readFileBuildings();
    void writeBuildingsAndFloors();

    // Catalogue, elements and their properties.
    void importCatalogue();
    void readElementEdoPairs();
    void readElements();
    void importElementProperties();
    void writeElements();
    const PropertyDefinition &ensurePropertyDefinition(int elementTypeId, const QString &name,
                                                       const QString &displayName,
                                                       const QString &catalog, int valueType,
                                                       bool isDisplay, int orderNo);

    // EDOs and axis EDOs.
    void readGeometryEntries();
    void importEdos();
    void writeFloorTypesAndSpecialties();
    void linkEdosToElements();

    // EDO details.
    void importEdoProperties();
    void copyPropertyDefinitions();
    void importQuantities();
    void importBars();

    TVQTable projectTable(const char *name) const;

    IDLXBizObserver *m_observer = nullptr;
    BuildingPlacement m_placement;
    QString m_packagePath;
    QString m_sourceFileName;
    IRPackage *m_package = nullptr;
    std::unique_ptr<DLXIKATGeometryFile> m_geometry;
    std::unique_ptr<QTemporaryDir> m_staging;
    DLXEdoDetailRows *m_details = nullptr;
    quint64 m_modelFileId = 0;
    quint64 m_revisionId = 0;
    QString m_geoFilePath;
    qint64 m_bodyPoolOffset = 0;
    int m_geometryEdoCount = 0;
    int m_fileType = NoFileType;
    int m_elevationSystem = StructuralElevation;
    int m_lastStep = 0;

    std::unordered_map<quint64, QHash<QString, QString>> m_extensionData;
    DLXFileBuildingMap m_fileBuildings;
    DLXFloorMap m_floorMap;
    std::unordered_map<quint64, int> m_edoTypes;
    std::unordered_map<quint64, int> m_elementTypes;
    std::map<int, std::map<QString, PropertyDefinition>> m_propertyDefinitions;
    std::vector<std::pair<quint64, quint64>> m_elementEdoPairs;
    std::unordered_set<quint64> m_elementsWithEdos;
    std::vector<KeptElement> m_keptElements;
    std::unordered_map<quint64, GeometryEntry> m_geometryEntries;
    std::map<quint64, std::unordered_set<int>> m_floorTypes;
    std::unordered_set<int> m_importedTypes;
    std::vector<std::pair<TVQRecord, quint64>> m_pendingElementProps;
    DLXBackgroundRelease m_workingSets;
};
