/*
 * Holds the pointer to the current context, builds its cursor table, and loads and saves the
 * system database. Opening copies the per-user file, or the shipped one when there is none, to a
 * working copy and loads the model from that; saving writes the model to the per-user file, which
 * the next load then prefers. The module factory registration is kept outside the context, so it
 * can be set before one exists, and must be set before openSystemDatabase runs it.
 */
#include "DLXAppContext.h"

#include "DLXAppPaths.h"
#include "DLXMessages.h"
#include "DLXShellPictures.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQPersist.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QStandardPaths>

namespace {

// Returns a reference so that the constructor and destructor can assign through it; the static
// inside is ready whatever the order of static initialisation.
DLXAppContext *&currentContext()
{
    static DLXAppContext *context = nullptr;
    return context;
}

const QString kSystemDatabase = QStringLiteral("SysInfo.TVQ");

DLXAppContext::ModuleFactoryRegistration &moduleFactoryRegistration()
{
    static DLXAppContext::ModuleFactoryRegistration registration = nullptr;
    return registration;
}

} // namespace

DLXAppContext *appContext()
{
    return currentContext();
}

DLXAppContext::DLXAppContext()
{
    buildCursorTable();
    // The context made last becomes the current one.
    currentContext() = this;
}

DLXAppContext::~DLXAppContext()
{
    // A context that is no longer current must not clear the pointer to its successor.
    if (currentContext() == this)
        currentContext() = nullptr;
}

void DLXAppContext::buildCursorTable()
{
    // Kinds listed in neither table, such as 3, get the arrow that cursor() falls back to.
    const std::pair<int, Qt::CursorShape> shapes[] = {
        {0, Qt::ArrowCursor},  {1, Qt::OpenHandCursor}, {2, Qt::ClosedHandCursor},
        {17, Qt::CrossCursor}, {29, Qt::ArrowCursor},
    };
    for (const auto &shape : shapes)
        m_cursors.insert(shape.first, QCursor(shape.second));
    const std::pair<int, const char *> pictures[] = {
        {4, "RotateMouse.png"},   {7, "Zoom.png"},       {28, "Walkthrough.png"},
        {32, "VertexPoint.png"},  {33, "LinePoint.png"}, {34, "FacePoint.png"},
        {35, "DeleteCursor.png"}, {36, "midpoint.png"},  {37, "vertex2.png"},
        {38, "vertex3.png"},      {39, "cross1.png"},
    };
    for (const auto &picture : pictures) {
        const QPixmap pixmap = shellPicture(cursorResourcePath(QLatin1String(picture.second)));
        // The hot spot is the picture's centre, by integer division: a 33 pixel wide picture has
        // it at x = 16.
        m_cursors.insert(picture.first, QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2));
    }
}

QString DLXAppContext::systemDatabasePath()
{
    return dataFolderPath() + QLatin1Char('/') + kSystemDatabase;
}

QString DLXAppContext::shippedSystemDatabasePath()
{
    return programFolderPath() + QLatin1Char('/') + kSystemDatabase;
}

QString DLXAppContext::systemDatabaseCopyPath()
{
    return dataFolderPath() + QStringLiteral("/TempSysInfo.TVQ");
}

void DLXAppContext::setModuleFactoryRegistration(ModuleFactoryRegistration registration)
{
    moduleFactoryRegistration() = registration;
}

void DLXAppContext::registerModuleFactories()
{
    if (moduleFactoryRegistration())
        moduleFactoryRegistration()();
}

void DLXAppContext::openSystemDatabase()
{
    loadSystemDatabase();
    registerModuleFactories();
}

void DLXAppContext::loadSystemDatabase()
{
    // Dropped first, so each early return below leaves systemModel() empty instead of showing the
    // previous database.
    m_systemModel = TVQModel();
    const QString source =
        QFile::exists(systemDatabasePath()) ? systemDatabasePath() : shippedSystemDatabasePath();
    const QString copy = systemDatabaseCopyPath();
    // QFile::copy creates no folders, and the data folder may not exist yet.
    QDir().mkpath(dataFolderPath());
    // QFile::copy refuses to overwrite, so a copy left by an earlier load would make this one
    // fail.
    QFile::remove(copy);
    // Shared by the copy and the load failure; it names the source, not the working copy.
    const QString missing = tr("The system database \"%1\" is missing or cannot be read.")
                                .arg(QDir::toNativeSeparators(source));
    if (!QFile::copy(source, copy)) {
        showWarningMessage(missing);
        return;
    }
    TVQModel model;
    try {
        model = tvq::getEngine().createModel(false);
    } catch (const XKQException &) {
        // Reported below like an engine that makes no model.
    }
    // Also reached after the exception caught above, which leaves the model empty.
    if (model.isEmpty()) {
        XKQMessageBoxRequest request;
        request.icon = QMessageBox::Information;
        request.title = QStringLiteral("Error");
        request.text = QStringLiteral("m_pSysInfo = null");
        showMessageBox(request);
        return;
    }
    try {
        TVQPersist::of(model.intf()).loadFromFile(copy, false, false);
    } catch (const XKQException &) {
        showWarningMessage(missing);
        return;
    }
    // Assigned only after the load succeeded, so a partly loaded model is never handed out.
    m_systemModel = model;
}

void DLXAppContext::saveSystemDatabase() const
{
    // Without a model the file on disk stays untouched. The target is the per-user file even when
    // the shipped one was loaded.
    if (!m_systemModel.isEmpty())
        TVQPersist::of(m_systemModel.intf()).saveToFile(systemDatabasePath(), false, false);
}

QString DLXAppContext::vectorTextFontPath() const
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    const QString folder = folders.isEmpty() ? QString() : folders.first();
    const QString preferred = QStringLiteral("msyhbd.ttf");
    // Only the preferred font is looked for; the fallback name is returned without a check, so the
    // path may name no file.
    const QString name = QFile::exists(folder + QLatin1Char('/') + preferred)
                             ? preferred
                             : QStringLiteral("simfang.ttf");
    return folder + QDir::separator() + name;
}

QString DLXAppContext::applicationTitle()
{
    return tr("Corvane Loftwise 2.0");
}

QString DLXAppContext::applicationDir(bool native)
{
    // Needs the application object to exist; Qt returns an empty path before that.
    const QString folder = QCoreApplication::applicationDirPath();
    return native ? QDir::toNativeSeparators(folder) : QDir::fromNativeSeparators(folder);
}

QString DLXAppContext::configResourcePrefix()
{
    return QStringLiteral(":/config/Resources/config");
}
