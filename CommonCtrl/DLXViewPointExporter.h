// The exports of the checked viewpoints: a PDF with two viewpoints a page, a folder of PNG
// pictures, or an HTML page from the program's template with its picture folder. Each picture is
// taken by restoring the viewpoint in the 3D view; every failure throws with a message for the
// user, naming the viewpoint when one is at fault, and leaves none of the export's pictures.
#pragma once

#include "DLXObjectId.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class DLXViewPointStore;

class DLXViewPointExporter
{
public:
    // Restores the viewpoint and writes the view to the path; false when it cannot restore it.
    using Capture = std::function<bool(GOBJECTID, int *, int *, const QString &)>;

    struct Entry
    {
        GOBJECTID id = 0;
        QString name;     // "Folder-ViewPoint", or the viewpoint's name without folder
        QString fileName; // the name made safe as a file name, without ".png"
        QString picture;  // the picture's path once taken
        int width = 0;
        int height = 0;
    };

    DLXViewPointExporter(const DLXViewPointStore &store, Capture capture);

    // The selected viewpoints in the order of the folders' records, then those without folder.
    QList<Entry> entries(const QList<GOBJECTID> &selection) const;
    void exportHtml(const QList<GOBJECTID> &selection, const QString &htmlFile,
                    const QString &templateFile) const;
    void exportPdf(const QList<GOBJECTID> &selection, const QString &pdfFile) const;
    // The pictures into a folder named after the chosen file, which itself is not written.
    void exportPictures(const QList<GOBJECTID> &selection, const QString &chosenFile) const;

    // Writes pictures already taken into a PDF: two a page, each under its name, all of the size
    // the last picture gives.
    static void writePdf(const QList<Entry> &entries, const QString &pdfFile);
    // Characters no file system takes, control characters and a leading dot become '_'; a long
    // name is cut to fit a file name with ".png" (255 bytes); a name already taken (ignoring
    // case) gets " (2)", " (3)" ..., cut so that the suffix stays.
    static QString safeFileName(const QString &name, QSet<QString> &taken);

private:
    void takePictures(QList<Entry> &entries, const QString &folder) const;

    const DLXViewPointStore &m_store;
    Capture m_capture;
};
