// Runs the programs users open the exports with (poppler's tools, Chromium) and reads their
// answers.
#pragma once

#include <QString>
#include <QStringList>

namespace viewpointtest {

// The program's standard output; empty (and a test failure) when it cannot run or fails.
QString runReader(const QString &program, const QStringList &arguments, int timeoutMs = 120000);
// pdfinfo's "Pages:".
int pdfPageCount(const QString &pdf);
// The first page drawn by pdftoppm at 50 dpi, as `pictureBase`.png: for a look at it.
void savePdfPageAsPicture(const QString &pdf, const QString &pictureBase);
// The picture rows of `pdfimages -list`.
int pdfPictureCount(const QString &pdf);
// Chromium's headless run on a local page with its own throw-away profile.
QString chromium(const QStringList &arguments, const QString &page);
// What Python's XML parser (expat) says of the file; empty when it reads it.
QString xmlReaderError(const QString &file);

} // namespace viewpointtest
