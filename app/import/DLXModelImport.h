// The central processing unit's model import (operation 257): a model package, or an IFC file
// converted into one by the importer plug-in, becomes a new model file of the project with its
// first revision. Nothing of a refused or failed import stays: no record, no package written
// by the conversion, no geometry file.
#pragma once

#include <intaker/Intaker.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class DLXCentralProcessingUnit;
class DLXConvertedPackage;
class DLXIKATFileProcessor;
class DLXIntaker;
class DLXProject;

class DLXModelImport
{
    Q_DECLARE_TR_FUNCTIONS(DLXModelImport)

public:
    // The plug-in binding; tests put a binding of a stand-in plug-in.
    static void setIntaker(DLXIntaker *intaker);

    DLXModelImport(DLXCentralProcessingUnit &unit, DLXProject &project);

    // Whether an import or an update runs now, its matching dialogs included: the project
    // module's completion of buildings, floors and systems a user inserts must leave a model's
    // own alone.
    static bool isRunning();

    // Arguments: pointers to the path and the name (both replaced after an IFC conversion: the
    // package's, gone at the end when it was converted into a temporary folder), the model file
    // group id; the new model file's id is appended for notification 513.
    void importModel(std::vector<quint64> &arguments);

    // Operation 259 with the revision switch (260): arguments the model file id and pointers to
    // the change items (QStringList), the remark, the path (replaced by the package's after an
    // IFC conversion) and the failure message (written only with a message). The package's
    // buildings keep the model file's own buildings whose floors they match.
    void updateModel(std::vector<quint64> &arguments);

    // Operation 260: arguments the model file id, the previous and the new revision id.
    void switchModelFileRevision(const std::vector<quint64> &arguments);

private:
    // What an import writes around the package's own records, inside its edit bracket.
    struct PackageImportSteps
    {
        // First in the bracket; it may replace the path the package is read from (the caller's
        // path, which runPackageImport reads after it).
        std::function<void()> before;
        std::function<void(quint64 revisionId)> after;
        // Once the bracket committed and the geometry file is in place, before the save.
        std::function<void(quint64 revisionId)> placed;
        QString openFailure; // when the geometry file cannot be opened
        // When the package import answers false; empty: the unit's last failure message.
        QString refusal;
    };
    // Why the data proxy did not save an import's data: the reason it gave (empty when it gave
    // none), and whether it was a data server that did not answer.
    struct SaveFailure
    {
        QString reason;
        bool serverNotAnswering = false;
    };
    // Imports the package with the steps in one edit bracket (rolled back on any failure, the
    // geometry file checked before it commits), places the geometry file and hands it to the
    // data proxy. Empty when it was saved; else why not, noted by the project as a failed save.
    std::optional<SaveFailure> runPackageImport(DLXIKATFileProcessor &processor,
                                                quint64 modelFileId, const QString &path,
                                                const PackageImportSteps &steps,
                                                quint64 &revisionId);
    void updateModelFile(quint64 modelFileId, const QStringList &changeItems, const QString &remark,
                         QString &path);
    // Loads the new revision's floors for those the previous one had loaded, then takes the
    // previous revision out: its records carried over to the new one and removed in one
    // bracket, its chunk after it. Sends 514.
    void switchRevision(quint64 previousRevisionId, quint64 revisionId);
    // False when the user cancelled; throws with a message when the file is refused.
    bool convertIfcFile(DLXIKATFileProcessor &processor, const QString &ifcPath,
                        DLXConvertedPackage &package);
    // The kind is the model file's: false when the user did not match the file's new systems.
    bool convertIfcUpdate(DLXIKATFileProcessor &processor, const QString &ifcPath,
                          quint64 modelFileId, DLXConvertedPackage &package);
    bool convertWithRules(DLXIKATFileProcessor &processor, bool useRules, const QString &ifcPath,
                          int kind, DLXConvertedPackage &package);
    // The project's first building of the model file; 0 when it has none.
    quint64 firstBuildingOf(quint64 modelFileId) const;

    DLXCentralProcessingUnit &m_unit;
    DLXProject &m_project;
};

// Makes the central processing unit perform the model import operations.
void registerModelImportOperations();
