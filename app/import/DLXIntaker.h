// The binding of the IFC importer plug-in ("Intaker" in the program folder), loaded with
// QLibrary; each export is resolved at its call. A missing plug-in is reported once; afterwards
// every call finds its export missing. Paths go to the plug-in in 8-bit (QFile::encodeName).
#pragma once

#include <intaker/Intaker.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

#include <map>

class DLXProgressBar;

class DLXIntaker
{
    Q_DECLARE_TR_FUNCTIONS(DLXIntaker)

public:
    // The program's binding, loading the plug-in beside the program on first use.
    static DLXIntaker &instance();
    // A binding of the plug-in at that path (tests bind stand-ins).
    explicit DLXIntaker(const QString &pluginPath);
    ~DLXIntaker();
    DLXIntaker(const DLXIntaker &) = delete;
    DLXIntaker &operator=(const DLXIntaker &) = delete;

    static QString pluginFileName();

    bool isLoaded() const { return m_library.isLoaded(); }
    void setProgressBar(DLXProgressBar *bar) { m_progressBar = bar; }
    // Unloads a document still open first; false when the plug-in gives no document.
    bool loadFile(const QString &path);
    // Unloads the document, once.
    void unloadFile();
    bool hasDocument() const { return m_document != nullptr; }
    // 1 MagiCAD, 2 Revit, 3 Tekla, -1 unknown or no document.
    int fileType() const;
    // Kind 1: the file's groups, kind 2: its systems, appended to names.
    void listNames(int kind, IntakerNameList &names) const;
    // Writes the package, replacing a file at the target; the plug-in's answer.
    bool convertToPackage(int fileType, const IntakerConversionParameters &parameters,
                          const QString &packagePath) const;

    // The progress bar's text for a step of the plug-in; empty for an unknown step.
    static QString stepText(int step);

private:
    // A free-standing critical box: the binding serves every window and outlives them.
    static void reportLoadFailure(const QString &pluginPath);
    static void onProgress(void *context, int value, int maximum, int step, void *, void *);
    template<class Fn>
    Fn resolve(const char *name) const
    {
        return reinterpret_cast<Fn>(m_library.resolve(name));
    }

    mutable QLibrary m_library;
    void *m_document = nullptr;
    DLXProgressBar *m_progressBar = nullptr;
    IntakerProgress m_progress;
    int m_lastStep = 0;
};

// A loaded IFC file with the progress bar attached, unloaded and detached on every path.
class DLXIntakerSession
{
public:
    DLXIntakerSession(DLXIntaker &intaker, DLXProgressBar *bar)
        : m_intaker(intaker)
    {
        m_intaker.setProgressBar(bar);
    }
    ~DLXIntakerSession()
    {
        m_intaker.unloadFile();
        m_intaker.setProgressBar(nullptr);
    }
    DLXIntakerSession(const DLXIntakerSession &) = delete;
    DLXIntakerSession &operator=(const DLXIntakerSession &) = delete;

private:
    DLXIntaker &m_intaker;
};
