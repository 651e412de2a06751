// What the whole program shares for its run: the system record database (options and module
// configuration), the cursors of the 3D view and a few fixed texts and paths. Start-up makes
// exactly one; everyone reaches it through appContext().
#pragma once

#include "TVQModel.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMap>
#include <QString>

class DLXAppContext
{
    Q_DECLARE_TR_FUNCTIONS(DLXAppContext)
public:
    DLXAppContext();
    ~DLXAppContext();
    DLXAppContext(const DLXAppContext &) = delete;
    DLXAppContext &operator=(const DLXAppContext &) = delete;

    // Loads a fresh working copy of the system database, then registers the module factories
    // whatever came of it. A database that is missing or does not load is reported once by name
    // and leaves no model.
    void openSystemDatabase();
    // The program's module factories live in libraries the shell does not link: the program
    // names their registration before a context opens the system database.
    using ModuleFactoryRegistration = void (*)();
    static void setModuleFactoryRegistration(ModuleFactoryRegistration registration);
    // Registers the program's module factories; a second call leaves one entry per module.
    void registerModuleFactories();
    // Null while no system database is open.
    TVQModel systemModel() const { return m_systemModel; }
    void saveSystemDatabase() const;

    // The cursor of the kind; an arrow for a kind without one.
    QCursor cursor(int kind) const { return m_cursors.value(kind, QCursor(Qt::ArrowCursor)); }
    QString vectorTextFontPath() const;
    static QString applicationTitle();
    static QString configResourcePrefix();
    // The program's folder with the system's separators when native, else with '/'.
    static QString applicationDir(bool native);

    // Edits of the system database are kept in the per-user data folder; the program folder
    // holds the shipped one.
    static QString systemDatabasePath();
    static QString shippedSystemDatabasePath();
    static QString systemDatabaseCopyPath();

private:
    void buildCursorTable();
    void loadSystemDatabase();

    TVQModel m_systemModel;
    QMap<int, QCursor> m_cursors;
};

// The program's context; null before start-up made it.
DLXAppContext *appContext();
