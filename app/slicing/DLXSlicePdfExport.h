// The PDF of saved slices: one A4 page per slice, its name at the top and its picture fitted
// into the rest of the page.
#pragma once

#include <QString>
#include <QVector>

class DLXSliceStore;

// The document title of a chosen file: its name without folder and last extension, whichever
// separator the path uses.
QString slicePdfTitle(const QString &chosenPath);

// Writes the slices in the given order; throws DLXSliceError naming the file when it cannot be
// written. A slice without a readable picture gets a page with its name only.
void exportSlicesToPdf(const DLXSliceStore &store, const QVector<quint64> &sliceIds,
                       const QString &pdfFile);
