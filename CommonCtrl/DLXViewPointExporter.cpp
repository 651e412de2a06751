#include "DLXViewPointExporter.h"

#include "DLXViewPointStore.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <ctemplate/template.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <stdexcept>

namespace {

struct ViewPointExportTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXViewPointManageWindow)
};

[[noreturn]] void failExport(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

void makeFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        failExport(ViewPointExportTexts::tr("The folder \"%1\" cannot be created.")
                       .arg(QDir::toNativeSeparators(folder)));
}

void saveBytes(const QString &file, const QByteArray &bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        failExport(ViewPointExportTexts::tr("The file \"%1\" cannot be written.")
                       .arg(QDir::toNativeSeparators(file)));
}

// The picture's place on its half of the page: two thirds of the width less 20, or smaller when
// a tall picture would leave its half.
QSize fittedPicture(int width, int height, int pageWidth, int maxHeight)
{
    if (width <= 0 || height <= 0)
        return {};
    QSize size((2 * pageWidth - 40) / 3, 0);
    size.setHeight(int(qint64(size.width()) * height / width));
    if (size.height() > maxHeight)
        size = QSize(int(qint64(maxHeight) * width / height), maxHeight);
    return size;
}

} // namespace

DLXViewPointExporter::DLXViewPointExporter(const DLXViewPointStore &store, Capture capture)
    : m_store(store)
    , m_capture(std::move(capture))
{}

QString DLXViewPointExporter::safeFileName(const QString &name, QSet<QString> &taken)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString safe = name;
    for (QChar &c : safe) {
        if (c.category() == QChar::Other_Control || forbidden.contains(c))
            c = QLatin1Char('_');
    }
    if (safe.isEmpty() || safe.startsWith(QLatin1Char('.')))
        safe.replace(0, safe.isEmpty() ? 0 : 1, QLatin1Char('_'));
    QString unique = safe;
    for (int n = 2; taken.contains(unique.toCaseFolded()); ++n)
        unique = QStringLiteral("%1 (%2)").arg(safe).arg(n);
    taken.insert(unique.toCaseFolded());
    return unique;
}

QList<DLXViewPointExporter::Entry>
DLXViewPointExporter::entries(const QList<GOBJECTID> &selection) const
{
    const QSet<GOBJECTID> wanted(selection.cbegin(), selection.cend());
    QList<Entry> result;
    QSet<QString> taken;
    // folderName is null for the viewpoints without folder.
    const auto add = [&](const QString &folderName, GOBJECTID folderId) {
        QStringList names;
        const QList<GOBJECTID> ids = m_store.viewPointList(folderId, names, false);
        for (int i = 0; i < ids.size(); ++i) {
            if (!wanted.contains(ids[i]))
                continue;
            Entry entry;
            entry.id = ids[i];
            entry.name = folderName.isNull() ? names[i] : folderName + QLatin1Char('-') + names[i];
            entry.fileName = safeFileName(entry.name, taken);
            result << entry;
        }
    };
    QStringList folderNames;
    const QList<GOBJECTID> folders = m_store.groupList(folderNames, false);
    for (int i = 0; i < folders.size(); ++i)
        add(folderNames[i].isNull() ? QStringLiteral("") : folderNames[i], folders[i]);
    add(QString(), DLXViewPointStore::kWithoutFolder);
    return result;
}

void DLXViewPointExporter::takePictures(QList<Entry> &entries, const QString &folder) const
{
    for (Entry &entry : entries) {
        entry.picture = QDir(folder).absoluteFilePath(entry.fileName + QStringLiteral(".png"));
        QFile::remove(entry.picture);
        const bool restored = m_capture && m_capture(entry.id, &entry.width, &entry.height, entry.picture);
        const QSize written = QImageReader(entry.picture).size();
        if (!restored || entry.width <= 0 || entry.height <= 0 || written.isEmpty())
            failExport(
                ViewPointExportTexts::tr("The picture of the viewpoint \"%1\" could not be taken.")
                    .arg(entry.name));
    }
}

void DLXViewPointExporter::exportHtml(const QList<GOBJECTID> &selection, const QString &htmlFile,
                                      const QString &templateFile) const
{
    if (!QFileInfo(templateFile).isReadable())
        failExport(ViewPointExportTexts::tr("The page template \"%1\" is missing.")
                       .arg(QDir::toNativeSeparators(templateFile)));
    const QFileInfo html(htmlFile);
    const QString pictureFolder = html.completeBaseName() + QStringLiteral("_files");
    makeFolder(html.absoluteDir().absoluteFilePath(pictureFolder));
    QList<Entry> list = entries(selection);
    takePictures(list, html.absoluteDir().absoluteFilePath(pictureFolder));

    ctemplate::TemplateDictionary root("ViewPoints");
    const QByteArray folderUrl = QUrl::toPercentEncoding(pictureFolder);
    for (const Entry &entry : qAsConst(list)) {
        ctemplate::TemplateDictionary *section = root.AddSectionDictionary("LOOP_VIEW_POINTS");
        section->SetValue("NAME", entry.name.toStdString());
        section->SetValue("IMG_DIR", pictureFolder.toStdString());
        section->SetValue("IMG_URL", (folderUrl + '/' +
                                      QUrl::toPercentEncoding(entry.fileName + QStringLiteral(".png")))
                                         .toStdString());
        section->SetIntValue("WIDTH", 800);
        section->SetIntValue("HEIGHT", int(qint64(entry.height) * 800 / entry.width));
    }
    std::string page;
    ctemplate::TemplateCache *cache = ctemplate::mutable_default_template_cache();
    cache->ReloadAllIfChanged(ctemplate::TemplateCache::LAZY_RELOAD);
    if (!cache->ExpandWithData(QFile::encodeName(templateFile).toStdString(),
                               ctemplate::STRIP_BLANK_LINES, &root, nullptr, &page))
        failExport(ViewPointExportTexts::tr("The page template \"%1\" cannot be read.")
                       .arg(QDir::toNativeSeparators(templateFile)));
    saveBytes(htmlFile, QByteArray::fromStdString(page));
}

void DLXViewPointExporter::exportPictures(const QList<GOBJECTID> &selection,
                                          const QString &chosenFile) const
{
    const QFileInfo chosen(chosenFile);
    const QString folder = chosen.absoluteDir().absoluteFilePath(chosen.completeBaseName());
    makeFolder(folder);
    QList<Entry> list = entries(selection);
    takePictures(list, folder);
}

void DLXViewPointExporter::exportPdf(const QList<GOBJECTID> &selection,
                                     const QString &pdfFile) const
{
    // The pictures live only for the PDF; nothing of the user's beside the file is touched.
    QTemporaryDir pictures;
    if (!pictures.isValid())
        failExport(ViewPointExportTexts::tr("No temporary folder can be made for the pictures."));
    QList<Entry> list = entries(selection);
    takePictures(list, pictures.path());
    writePdf(list, pdfFile);
}

void DLXViewPointExporter::writePdf(const QList<Entry> &entries, const QString &pdfFile)
{
    QTemporaryDir scratch;
    const QString written = scratch.filePath(QStringLiteral("viewpoints.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(written);
        printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QPainter painter;
        if (!scratch.isValid() || !painter.begin(&printer))
            failExport(ViewPointExportTexts::tr("The PDF file \"%1\" cannot be written.")
                           .arg(QDir::toNativeSeparators(pdfFile)));
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        const QFontMetrics metrics(painter.font(), &printer);
        const int line = metrics.height();
        const int half = page.height() / 2;
        for (int i = 0; i < entries.size(); ++i) {
            const Entry &entry = entries[i];
            if (i % 2 == 0 && i != 0)
                printer.newPage();
            const int top = (i % 2) * half;
            painter.drawText(0, top + metrics.ascent(), entry.name);
            const QImage picture(entry.picture);
            const QSize size = fittedPicture(picture.width(), picture.height(), page.width(),
                                             half - 3 * line);
            if (!size.isEmpty())
                painter.drawImage(QRect(QPoint(0, top + line + line / 2), size), picture);
        }
        if (!painter.end())
            failExport(ViewPointExportTexts::tr("The PDF file \"%1\" cannot be written.")
                           .arg(QDir::toNativeSeparators(pdfFile)));
    }
    QFile pdf(written);
    if (!pdf.open(QIODevice::ReadOnly) || pdf.size() == 0)
        failExport(ViewPointExportTexts::tr("The PDF file \"%1\" cannot be written.")
                       .arg(QDir::toNativeSeparators(pdfFile)));
    saveBytes(pdfFile, pdf.readAll());
}
