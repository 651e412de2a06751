#pragma once

#include "GObjectList.h"

#include <QString>
#include <QtGlobal>

class QIODevice;

// How one cell looks: font, colours, border lines, alignment, number format, margins, image.
// Colours are kept as the raw 32-bit value (alpha in the top byte) that the files hold.
struct CellFormat
{
    static const QString &defaultFontName();

    QString fontName = defaultFontName();
    qint32 fontSize = 9;
    quint32 foreColor = 0xFF000000;
    quint8 fontStyle = 0;
    quint32 backColor = 0xFFFFFFFF;
    quint8 leftLineWidth = 0;
    quint8 topLineWidth = 0;
    quint8 bottomLineWidth = 0;
    quint8 rightLineWidth = 0;
    quint8 diagonalWidth = 0;
    quint8 antiDiagonalWidth = 0;
    qint32 horzAlignment = 0;
    qint32 vertAlignment = 0;
    QString formatStr;
    bool nullIsZero = false;
    quint8 leftMargin = 2;
    quint8 rightMargin = 2;
    quint8 topMargin = 2;
    quint8 bottomMargin = 2;
    qint32 imageLayout = 0;
    qint32 imageIndex = -1;

    // Every field at its default, the horizontal alignment equal to the one given.
    bool isDefault(int horzAlignment) const;

    void loadFromStream(QIODevice *device);
    void saveToStream(QIODevice *device) const;
};

// Font names compare ignoring case.
bool operator==(const CellFormat &a, const CellFormat &b);
inline bool operator!=(const CellFormat &a, const CellFormat &b)
{
    return !(a == b);
}

// An owning list of cell formats.
using XKQCellFormats = GObjectList<CellFormat *>;
