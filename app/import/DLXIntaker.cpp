/*
 * Drives the plug-in through one open document at a time: loadFile() opens it, fileType(),
 * listNames() and convertToPackage() work on it, and unloadFile() or the destructor gives it back.
 * A null document or an export that does not resolve turns into a plain false, unknown or no-op
 * answer, so callers need no separate check of the plug-in. While loading or converting, the
 * plug-in reports through onProgress(), which finds its object by the context pointer set in the
 * constructor.
 */
#include "DLXIntaker.h"

#include "DLXAppPaths.h"
#include "DLXProgressBar.h"
#include "XKQMessageBox.h"

#include <QFile>

DLXIntaker &DLXIntaker::instance()
{
    static DLXIntaker binding(programFolderPath() + QLatin1Char('/') + pluginFileName());
    return binding;
}

QString DLXIntaker::pluginFileName()
{
    return QStringLiteral("Intaker.so");
}

DLXIntaker::DLXIntaker(const QString &pluginPath)
    : m_library(pluginPath)
{
    if (!m_library.load())
        reportLoadFailure(pluginPath);
    // The callback is a static function, so the object travels as its context; the structure
    // therefore holds this object's own address, which would be wrong in a copy.
    m_progress.context = this;
    m_progress.function = &DLXIntaker::onProgress;
}

void DLXIntaker::reportLoadFailure(const QString &pluginPath)
{
    XKQMessageBoxRequest request;
    request.icon = QMessageBox::Critical;
    request.title = tr("Error");
    request.text = pluginPath + tr(" failed to load");
    request.buttons = QMessageBox::Ok;
    showMessageBox(request);
}

DLXIntaker::~DLXIntaker()
{
    unloadFile();
}

QString DLXIntaker::stepText(int step)
{
    switch (step) {
    case IntakerStepHeader:
        return QCoreApplication::translate("DLXCentralProcessingUnit", "Read IFC file head");
    case IntakerStepApplication:
        return QCoreApplication::translate("DLXCentralProcessingUnit", "Read IFC file application");
    case IntakerStepRelationships:
        return QCoreApplication::translate("DLXCentralProcessingUnit", "Read IFC Relationship");
    case IntakerStepTypes:
        return QCoreApplication::translate("DLXCentralProcessingUnit", "Read IFC Type");
    case IntakerStepPropertySets:
        return QCoreApplication::translate("DLXCentralProcessingUnit", "Read IFC PropertySet");
    case IntakerStepMaterials:
        return QCoreApplication::translate("DLXCentralProcessingUnit", "Read IFC Material");
    case IntakerStepGroups:
        return QCoreApplication::translate("DLXCentralProcessingUnit", "Read IFC Group");
    case IntakerStepGeometry:
        return QCoreApplication::translate("DLXCentralProcessingUnit", "Read IFC GeometryData");
    case IntakerStepConvert:
    // Both steps show the same text, yet passing from one to the other still restarts the bar,
    // because onProgress() compares the step numbers.
    case IntakerStepAfterWalk:
        return QCoreApplication::translate("DLXCentralProcessingUnit", "Convert...");
    case IntakerStepSave:
        return QCoreApplication::translate("DLXCentralProcessingUnit", "Save to File");
    default:
        return QString();
    }
}

void DLXIntaker::onProgress(void *context, int value, int maximum, int step, void *, void *)
{
    auto *self = static_cast<DLXIntaker *>(context);
    DLXProgressBar *bar = self->m_progressBar;
    if (!bar)
        return;
    // Range and text are set only when the step changes; further reports of the same step just
    // move the bar.
    if (step != self->m_lastStep) {
        if (!bar->isVisible())
            bar->showProgress();
        bar->resetProgress(maximum);
        bar->setProgressText(stepText(step));
        self->m_lastStep = step;
    }
    bar->step(value);
}

bool DLXIntaker::loadFile(const QString &path)
{
    unloadFile();
    const auto load = resolve<IfcLoadFileFn>("IfcLoadFile");
    if (!load)
        return false;
    // Otherwise a load starting with the step the last run ended on would keep the old range and
    // text.
    m_lastStep = 0;
    m_document = load(QFile::encodeName(path).constData(), &m_progress);
    return m_document != nullptr;
}

void DLXIntaker::unloadFile()
{
    if (!m_document)
        return;
    if (const auto unload = resolve<IfcUnloadFileFn>("IfcUnloadFile"))
        unload(m_document);
    // Cleared even when the export is missing, so a second call, such as the destructor's after a
    // session's, does nothing.
    m_document = nullptr;
}

int DLXIntaker::fileType() const
{
    const auto type = resolve<IfcGetFileTypeFn>("IfcGetFileType");
    return type && m_document ? type(m_document) : IntakerFileUnknown;
}

void DLXIntaker::listNames(int kind, IntakerNameList &names) const
{
    if (!m_document)
        return;
    // Any other kind, such as 3, leaves names as they were.
    if (kind == 1) {
        if (const auto groups = resolve<IfcGetGroupListFn>("IfcGetGroupList"))
            groups(m_document, &names);
    } else if (kind == 2) {
        if (const auto systems = resolve<IfcGetSystemListFn>("IfcGetSystemList"))
            systems(m_document, &names);
    }
}

bool DLXIntaker::convertToPackage(int fileType, const IntakerConversionParameters &parameters,
                                  const QString &packagePath) const
{
    const auto convert = resolve<IfcConvert2IKATFn>("IfcConvert2IKAT");
    // Checked before the old package is removed, so a call that cannot convert leaves that file in
    // place.
    if (!convert || !m_document)
        return false;
    // A package left from an earlier conversion must not pass for this one's.
    if (QFile::exists(packagePath) && !QFile::remove(packagePath))
        return false;
    return convert(fileType, m_document, QFile::encodeName(packagePath).constData(), &parameters,
                   &m_progress);
}
