/*
 * Starts command line tools as child processes, waits for them and turns what they print into
 * counts, text or an error line. The PDF and browser helpers go through runReader, which records a
 * test failure when a tool does not start, runs too long or exits with an error. The XML check
 * runs its own process, because a parser's complaint is its answer there and not a failure of the
 * test.
 */
#include "ExportReaders.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace viewpointtest {

QString runReader(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForStarted() && process.waitForFinished(timeoutMs);
    EXPECT_TRUE(finished) << program.toStdString() << " did not run";
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return finished ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

int pdfPageCount(const QString &pdf)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(runReader(QStringLiteral("pdfinfo"), {pdf}));
    // -1 means that no page count was found in the output, which keeps it apart from a real
    // number.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void savePdfPageAsPicture(const QString &pdf, const QString &pictureBase)
{
    runReader(QStringLiteral("pdftoppm"),
              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
               QStringLiteral("-singlefile"), pdf, pictureBase});
}

int pdfPictureCount(const QString &pdf)
{
    const QStringList lines = runReader(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two header lines; a soft mask row belongs to the picture before it.
    int count = 0;
    // The blanks around the word make it match the type column; soft mask rows have another type
    // there and are not counted.
    for (int i = 2; i < lines.size(); ++i)
        count += lines[i].contains(QStringLiteral(" image ")) ? 1 : 0;
    return count;
}

QString chromium(const QStringList &arguments, const QString &page)
{
    // The folder is deleted when this object goes, so it must live until the browser has finished.
    QTemporaryDir profile;
    return runReader(QStringLiteral("chromium"),
                     QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                 QStringLiteral("--disable-gpu"),
                                 QStringLiteral("--user-data-dir=") + profile.path()} +
                         arguments + QStringList{QUrl::fromLocalFile(page).toString()});
}

QString xmlReaderError(const QString &file)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])"),
                  file});
    const bool finished = python.waitForStarted() && python.waitForFinished(60000);
    EXPECT_TRUE(finished) << "python3 did not run";
    if (finished && python.exitCode() == 0)
        return QString();
    const QStringList lines = QString::fromUtf8(python.readAllStandardError())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Python prints the exception itself on the last line of its traceback. With nothing printed,
    // the process's own error text is used, so a failure never looks like the empty answer for a
    // readable file.
    return lines.isEmpty() ? python.errorString() : lines.last();
}

} // namespace viewpointtest
