#include "DLXAddModelCommand.h"

#include "DLXCentralProcessingEvent.h"
#include "DLXModelFileWindows.h"
#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQDialogs.h"
#include "XKQMessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace {

struct DLXAddModelCommand
{
    Q_DECLARE_TR_FUNCTIONS(DLXAddModelCommand)
};

const char *const kLastModelFolder = "ModelFile/LastDir";

QSettings modelFileSettings()
{
    return QSettings(QStringLiteral("Corvane"), QStringLiteral("Loftwis"));
}

// The model file of the project that a file picked for import would be a new revision of: one
// of the same name (a package converted from "x.ifc" is "x"); 0 when there is none.
quint64 modelFileNamedAs(const DLXProject &project, const QString &path)
{
    const TVQTable files = project.table(QStringLiteral("ModelFile"));
    const QString name = QFileInfo(path).baseName();
    for (int i = 0; !files.isEmpty() && i < files.recordCount(); ++i) {
        const TVQRecord file = files.recordAt(i);
        for (const QString &own :
             {file.asString(QStringLiteral("Name")),
              QFileInfo(file.asString(QStringLiteral("FileName"))).baseName()}) {
            if (!own.isEmpty() && own.compare(name, Qt::CaseInsensitive) == 0)
                return file.asUInt64(QStringLiteral("ModelFileID"));
        }
    }
    return 0;
}

// Asks whether a file named as a model file of the project is its new revision; false when the
// user cancelled or chose the new revision (the update dialog ran instead of the import).
bool importsAsSeparateModel(QWidget *parent, DLXProject *project, const QString &path)
{
    const quint64 sameName = modelFileNamedAs(*project, path);
    if (sameName == 0)
        return true;
    const TVQRecord modelFile =
        project->table(QStringLiteral("ModelFile")).recordByUniqueId(sameName);
    XKQMessageBoxRequest question;
    question.icon = QMessageBox::Question;
    question.title = DLXAddModelCommand::tr("Import Model");
    question.text =
        DLXAddModelCommand::tr("The project has a model file named %1.\n\nYes: %2 "
                               "becomes its new revision.\nNo: %2 becomes a separate "
                               "model file.")
            .arg(modelFile.asString(QStringLiteral("Name")), QFileInfo(path).fileName());
    question.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    question.parent = parent;
    const int answer = showMessageBox(question);
    if (answer == QMessageBox::Yes && modelFileWindows().updateModel)
        modelFileWindows().updateModel(parent, project, sameName, modelPickerFolder(), path);
    return answer == QMessageBox::No;
}

} // namespace

QString modelPickerFolder()
{
    return pickerStartFolder(modelFileSettings().value(QLatin1String(kLastModelFolder)).toString());
}

void addModelFile(QWidget *parent, DLXProject *project)
{
    if (!project)
        return;
    const TVQTable groups = project->table(QStringLiteral("ModelFileGroup"));
    if (groups.isEmpty() || groups.recordCount() == 0)
        return;
    const quint64 groupId = groups.recordAt(0).asUInt64(QStringLiteral("ModelFileGroupID"));
    QString path =
        getOpenFileName(parent, DLXAddModelCommand::tr("Open Model File Dlg"), modelPickerFolder(),
                        DLXAddModelCommand::tr("Modle file(*.iKAT);;IFC File(*.ifc)"));
    if (path.isEmpty())
        return;
    modelFileSettings().setValue(QLatin1String(kLastModelFolder), QFileInfo(path).absolutePath());
    if (!importsAsSeparateModel(parent, project, path))
        return;
    QString name = QFileInfo(path).baseName();
    project->executeOperation(dlxop::ImportModel, {quint64(&path), quint64(&name), groupId});
}
