// The program's modal dialogs: file and folder pickers, the colour picker and any QDialog run
// with exec(). Each goes through one replaceable handler, so tests answer a dialog without a
// modal loop, as they answer message boxes through setMessageBoxHandler.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// What a file or folder picker asks; the handler answers with the chosen paths (empty when
// cancelled; one path except for OpenFiles).
struct XKQFileDialogRequest
{
    enum Kind { OpenFile, OpenFiles, SaveFile, Folder };
    Kind kind = OpenFile;
    QString caption;
    QString directory;
    QString filter;
    QWidget *parent = nullptr;
    // Where a save picker reports the filter the user picked; null when the caller does not ask.
    QString *selectedFilter = nullptr;
};

struct XKQColorDialogRequest
{
    QColor initial;
    QString title;
    bool withAlpha = false;
    QWidget *parent = nullptr;
};

using XKQFileDialogHandler = std::function<QStringList(const XKQFileDialogRequest &)>;
// An invalid colour means cancelled.
using XKQColorDialogHandler = std::function<QColor(const XKQColorDialogRequest &)>;
// Runs a dialog instead of exec(); returns what exec() would (QDialog::Accepted, Rejected or the
// done() code). A handler typically fills the dialog's fields and calls accept() or reject().
using XKQDialogExecHandler = std::function<int(QDialog &)>;

// Each setter installs a handler and returns the previous one; an empty handler restores the
// real modal dialog.
XKQFileDialogHandler setFileDialogHandler(XKQFileDialogHandler handler);
XKQColorDialogHandler setColorDialogHandler(XKQColorDialogHandler handler);
XKQDialogExecHandler setDialogExecHandler(XKQDialogExecHandler handler);

// Empty text (or list) when cancelled.
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory = {},
                        const QString &filter = {});
QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &directory = {},
                             const QString &filter = {});
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory = {},
                        const QString &filter = {}, QString *selectedFilter = nullptr);
QString getExistingDirectory(QWidget *parent, const QString &caption,
                             const QString &directory = {});
// The folder a file picker starts in: the remembered one while it exists; else (nothing
// remembered yet, or a folder since removed) the user's documents folder, or the home folder
// where there is none. Never the working folder, which for a started program is its own.
QString pickerStartFolder(const QString &remembered);
// An invalid colour when cancelled.
QColor getColor(const QColor &initial, QWidget *parent, const QString &title = {},
                bool withAlpha = false);
// exec() through the handler.
int execDialog(QDialog &dialog);

// While it lives, its handlers answer; the previous ones come back when it goes. For tests.
class XKQDialogAnswers
{
public:
    XKQDialogAnswers();
    ~XKQDialogAnswers();
    XKQDialogAnswers(const XKQDialogAnswers &) = delete;
    XKQDialogAnswers &operator=(const XKQDialogAnswers &) = delete;

    void onFileDialog(XKQFileDialogHandler handler) { m_file = std::move(handler); }
    void onColorDialog(XKQColorDialogHandler handler) { m_color = std::move(handler); }
    void onExec(XKQDialogExecHandler handler) { m_exec = std::move(handler); }

private:
    // Unanswered kinds cancel, so a test never falls into a modal loop.
    XKQFileDialogHandler m_file;
    XKQColorDialogHandler m_color;
    XKQDialogExecHandler m_exec;
    XKQFileDialogHandler m_previousFile;
    XKQColorDialogHandler m_previousColor;
    XKQDialogExecHandler m_previousExec;
};
