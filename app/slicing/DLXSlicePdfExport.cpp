/*
 * Writes saved slices as a PDF, taking names and pictures from the store and drawing one page
 * after another with a single painter. The output goes through a save file, so the target is
 * replaced only by the final commit, and a failure on the way leaves an existing file as it was.
 * Failures to open, draw or commit all end in the same error.
 */
#include "DLXSlicePdfExport.h"

#include "DLXSliceStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Gives the free functions here a tr() in the translation context of DLXSliceManageDlg.
struct SliceManageTexts
{
    Q_DECLARE_TR_FUNCTIONS(DLXSliceManageDlg)
};

[[noreturn]] void failSlicePdf(const QString &pdfFile)
{
    throw DLXSliceError(SliceManageTexts::tr("The PDF file \"%1\" cannot be written.")
                            .arg(QDir::toNativeSeparators(pdfFile)));
}

void drawSlicePage(QPainter &painter, const QRect &page, const QString &name, const QImage &picture)
{
    // The name in the painter's default font, three times its size.
    const int lineHeight = QFontMetrics(painter.font(), painter.device()).height();
    painter.save();
    painter.scale(3, 3);
    // The rectangle is in scaled units: a third of the page width, drawn three times larger, spans
    // the whole page.
    painter.drawText(QRect(0, 0, page.width() / 3, lineHeight), Qt::AlignLeft | Qt::AlignTop, name);
    painter.restore();
    if (picture.isNull())
        return;
    // With a line height of 100 the name takes 300 and the picture starts at 450, leaving half a
    // name's height as a gap.
    const int nameHeight = 3 * lineHeight;
    // Below the name, as large as the rest of the page allows.
    const int top = nameHeight + nameHeight / 2;
    const QSize room(page.width(), page.height() - top);
    const QSize size = picture.size().scaled(room, Qt::KeepAspectRatio);
    if (!size.isEmpty())
        painter.drawImage(QRect(QPoint(0, top), size), picture);
}

} // namespace

QString slicePdfTitle(const QString &chosenPath)
{
    QString path = chosenPath;
    // QFileInfo splits at backslashes only on Windows. "out\plan.v2.pdf" gives "plan.v2"
    // everywhere.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(path).completeBaseName();
}

void exportSlicesToPdf(const DLXSliceStore &store, const QVector<quint64> &sliceIds,
                       const QString &pdfFile)
{
    QSaveFile file(pdfFile);
    if (!file.open(QIODevice::WriteOnly))
        failSlicePdf(pdfFile);
    {
        // The inner block ends the painter and the writer before the file they write to is
        // committed.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(slicePdfTitle(pdfFile));
        QPainter painter;
        if (!painter.begin(&writer))
            failSlicePdf(pdfFile);
        const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
        for (int i = 0; i < sliceIds.size(); ++i) {
            // The writer starts with a page already open, so only later slices ask for a new one.
            if (i > 0)
                writer.newPage();
            drawSlicePage(painter, page, store.name(sliceIds[i]), store.picture(sliceIds[i]));
        }
        // Ending the painter finishes the document, so its failure has to be seen before the
        // commit.
        if (!painter.end())
            failSlicePdf(pdfFile);
    }
    if (!file.commit())
        failSlicePdf(pdfFile);
}
