#include "DLXViewPointExporter.h"

#include "DLXViewPointStore.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"
#include "XKQFile.h"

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
#include <QTextOption>
#include <QUrl>
#include <QtMath>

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

// The longest file name (with its suffix) of the file systems the program runs on: ext4 and
// APFS count UTF-8 bytes, NTFS UTF-16 units, never more than the bytes.
constexpr int kMaxFileNameBytes = 255;
const QString kPictureSuffix = QStringLiteral(".png");

// The longest start of the name that, followed by the tail, fits in a file name; a character is
// never split.
QString fittedFileName(const QString &name, const QString &tail)
{
    const int room = kMaxFileNameBytes - QFile::encodeName(tail).size();
    // Every code unit takes a byte at least: a longer start cannot fit.
    QString fitted = name.left(qMax(room, 0));
    while (!fitted.isEmpty() && QFile::encodeName(fitted).size() > room)
        fitted.chop(1);
    if (!fitted.isEmpty() && fitted.at(fitted.size() - 1).isHighSurrogate())
        fitted.chop(1);
    return fitted;
}

// The folder an export takes its pictures into, made when missing. Unless the export completes,
// what it wrote goes again: the folder itself when the export made it, else its pictures.
class PictureFolder
{
public:
    PictureFolder(const QString &path, const QList<DLXViewPointExporter::Entry> &entries)
        : m_path(path)
        , m_entries(entries)
        , m_made(!QFileInfo::exists(path))
    {
        if (!QDir().mkpath(path))
            failExport(ViewPointExportTexts::tr("The folder \"%1\" cannot be created.")
                           .arg(QDir::toNativeSeparators(path)));
    }
    PictureFolder(const PictureFolder &) = delete;
    PictureFolder &operator=(const PictureFolder &) = delete;
    ~PictureFolder()
    {
        if (m_complete)
            return;
        if (m_made) {
            deleteDirectory(m_path);
            return;
        }
        for (const DLXViewPointExporter::Entry &entry : m_entries) {
            if (!entry.picture.isEmpty())
                QFile::remove(entry.picture);
        }
    }

    const QString &path() const { return m_path; }
    void complete() { m_complete = true; }

private:
    QString m_path;
    const QList<DLXViewPointExporter::Entry> &m_entries;
    bool m_made;
    bool m_complete = false;
};

void saveBytes(const QString &file, const QByteArray &bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        failExport(ViewPointExportTexts::tr("The file \"%1\" cannot be written.")
                       .arg(QDir::toNativeSeparators(file)));
}

// A page's two viewpoints in device pixels: each picture 200 under the base line of its name; the
// second name's base line 350 plus the picture height under the first's.
constexpr int kPictureUnderName = 200;
constexpr int kNextName = 350;

// The size of every picture of the PDF, from the last one taken: two thirds of the page width
// less 20, with that picture's aspect; smaller when a tall picture would push the page's second
// picture off the page.
QSize pdfPictureSize(const QSize &page, const QSize &picture)
{
    if (picture.isEmpty())
        return {};
    QSize size((2 * page.width() - 40) / 3,
               int(qint64(page.width() - 20) * picture.height() * 2 / 3 / picture.width()));
    const int tallest = (page.height() - kNextName - kPictureUnderName) / 2;
    if (size.height() > tallest)
        size = QSize(int(qint64(tallest) * picture.width() / picture.height()), qMax(tallest, 0));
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
    QString unique = fittedFileName(safe, kPictureSuffix);
    for (int n = 2; taken.contains(unique.toCaseFolded()); ++n) {
        const QString tail = QStringLiteral(" (%1)").arg(n);
        unique = fittedFileName(safe, tail + kPictureSuffix) + tail;
    }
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
        entry.picture = QDir(folder).absoluteFilePath(entry.fileName + kPictureSuffix);
        QFile::remove(entry.picture);
        const bool restored = m_capture && m_capture(entry.id, &entry.width, &entry.height, entry.picture);
        if (!restored || entry.width <= 0 || entry.height <= 0)
            failExport(ViewPointExportTexts::tr("The picture of the viewpoint \"%1\" could not be taken.")
                           .arg(entry.name));
        if (QImageReader(entry.picture).size().isEmpty())
            failExport(ViewPointExportTexts::tr("The picture of the viewpoint \"%1\" could not be written to \"%2\".")
                           .arg(entry.name, QDir::toNativeSeparators(entry.picture)));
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
    QList<Entry> list = entries(selection);
    PictureFolder folder(html.absoluteDir().absoluteFilePath(pictureFolder), list);
    takePictures(list, folder.path());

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
    folder.complete();
}

void DLXViewPointExporter::exportPictures(const QList<GOBJECTID> &selection,
                                          const QString &chosenFile) const
{
    const QFileInfo chosen(chosenFile);
    QList<Entry> list = entries(selection);
    PictureFolder folder(chosen.absoluteDir().absoluteFilePath(chosen.completeBaseName()), list);
    takePictures(list, folder.path());
    folder.complete();
}

void DLXViewPointExporter::exportPdf(const QList<GOBJECTID> &selection,
                                     const QString &pdfFile) const
{
    // The pictures live only for the PDF; nothing of the user's beside the file is touched.
    QTemporaryDir pictures;
    if (!pictures.isValid())
        failExport(ViewPointExportTexts::tr("No temporary folder can be made for the pictures."));
    QList<Entry> list = entries(selection);
    // Only the PDF reads them: numbered, whatever the names.
    for (int i = 0; i < list.size(); ++i)
        list[i].fileName = QString::number(i + 1);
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
        const QSize slot =
            entries.isEmpty()
                ? QSize()
                : pdfPictureSize(page.size(), QImageReader(entries.last().picture).size());
        // A name wider than the page wraps, so that it is shown whole.
        QTextOption wrapped;
        wrapped.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        int y = 0;
        for (int i = 0; i < entries.size(); ++i) {
            const Entry &entry = entries[i];
            if (i % 2 == 0 && i != 0) {
                printer.newPage();
                y = 0;
            }
            // The name's first base line lies at y; the first page's first name is in the margin.
            const int nameTop = y - metrics.ascent();
            const int pictureBottom = y + kPictureUnderName + slot.height();
            const QRectF nameArea(0, nameTop, page.width(), pictureBottom - nameTop - line);
            const QRectF name = painter.boundingRect(nameArea, entry.name, wrapped);
            painter.drawText(nameArea, entry.name, wrapped);
            // A name of several lines takes its room from the picture, which keeps its bottom.
            const int pictureTop = qMax(y + kPictureUnderName, qCeil(name.bottom()) + line / 2);
            QSize size = slot;
            if (pictureBottom - pictureTop < slot.height())
                size.scale(slot.width(), pictureBottom - pictureTop, Qt::KeepAspectRatio);
            if (!size.isEmpty())
                painter.drawImage(QRect(QPoint(0, pictureTop), size), QImage(entry.picture));
            y += slot.height() + kNextName;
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
