#include "DLXAddModelCommand.h"

#include "DLXCentralProcessingEvent.h"
#include "DLXMessages.h"
#include "DLXProject.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "XKQDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace {

struct DLXAddModelCommand
{
    Q_DECLARE_TR_FUNCTIONS(DLXAddModelCommand)
};

} // namespace

void addModelFile(QWidget *parent, DLXProject *project)
{
    if (!project)
        return;
    const TVQTable groups = project->table(QStringLiteral("ModelFileGroup"));
    if (groups.isEmpty() || groups.recordCount() == 0) {
        showWarningMessage(DLXAddModelCommand::tr("The project has no model file group to add the model to."));
        return;
    }
    const quint64 groupId = groups.recordAt(0).asUInt64(QStringLiteral("ModelFileGroupID"));
    QSettings settings(QStringLiteral("Corvane"), QStringLiteral("Loftwis"));
    QString path = getOpenFileName(parent, DLXAddModelCommand::tr("Open Model File Dlg"),
                                   settings.value(QStringLiteral("ModelFile/LastDir")).toString(),
                                   DLXAddModelCommand::tr("Model file(*.ikat *.iKAT *.ifc *.IFC)"));
    if (path.isEmpty())
        return;
    settings.setValue(QStringLiteral("ModelFile/LastDir"), QFileInfo(path).absolutePath());
    QString name = QFileInfo(path).baseName();
    project->executeOperation(dlxop::ImportModel, {quint64(&path), quint64(&name), groupId});
}
