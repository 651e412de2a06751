/*
 * Compares cell formats and moves them to and from their binary stream form. Loading and saving
 * list the fields in one fixed order with fixed widths and no field names, so both methods must
 * change together, and any change alters the file form. A new field also belongs in
 * comparableFields(), otherwise equality and isDefault() ignore it.
 */
#include "CellFormat.h"

#include "XKQGridStream.h"

#include <tuple>

using namespace XKQGridStream;

namespace {

// The tuple holds references into f, so it must not outlive the format. The font name is left out
// because operator== compares it ignoring case.
auto comparableFields(const CellFormat &f)
{
    return std::tie(f.fontSize, f.foreColor, f.fontStyle, f.backColor, f.leftLineWidth,
                    f.topLineWidth, f.bottomLineWidth, f.rightLineWidth, f.diagonalWidth,
                    f.antiDiagonalWidth, f.horzAlignment, f.vertAlignment, f.formatStr,
                    f.nullIsZero, f.leftMargin, f.rightMargin, f.topMargin, f.bottomMargin,
                    f.imageLayout, f.imageIndex);
}

} // namespace

const QString &CellFormat::defaultFontName()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const QString name = QString::fromUtf8("宋体");
    return name;
}

bool operator==(const CellFormat &a, const CellFormat &b)
{
    return a.fontName.compare(b.fontName, Qt::CaseInsensitive) == 0 &&
           comparableFields(a) == comparableFields(b);
}

bool CellFormat::isDefault(int horzAlignment) const
{
    // The reference format carries the caller's alignment, so that field always matches a cell
    // whose usual alignment is the one given. A format with horzAlignment 2 and all else untouched
    // is default for isDefault(2) but not for isDefault(0).
    CellFormat reference;
    reference.horzAlignment = horzAlignment;
    return *this == reference;
}

void CellFormat::loadFromStream(QIODevice *device)
{
    // The order is that of the stream, not of the struct: the right line comes before the bottom
    // one, the font style after the zero flag, and the image index before the image layout. Fields
    // are assigned one by one, so a read that raises midway leaves the earlier ones changed.
    fontName = readShortText(device);
    fontSize = readI32(device);
    foreColor = readColor(device);
    backColor = readColor(device);
    leftLineWidth = readByte(device);
    topLineWidth = readByte(device);
    rightLineWidth = readByte(device);
    bottomLineWidth = readByte(device);
    diagonalWidth = readByte(device);
    antiDiagonalWidth = readByte(device);
    horzAlignment = readI32(device);
    vertAlignment = readI32(device);
    formatStr = readShortText(device);
    nullIsZero = readBool(device);
    fontStyle = readByte(device);
    leftMargin = readByte(device);
    rightMargin = readByte(device);
    topMargin = readByte(device);
    bottomMargin = readByte(device);
    imageIndex = readI32(device);
    imageLayout = readI32(device);
}

void CellFormat::saveToStream(QIODevice *device) const
{
    writeShortText(device, fontName);
    writeI32(device, fontSize);
    writeColor(device, foreColor);
    writeColor(device, backColor);
    writeByte(device, leftLineWidth);
    writeByte(device, topLineWidth);
    writeByte(device, rightLineWidth);
    writeByte(device, bottomLineWidth);
    writeByte(device, diagonalWidth);
    writeByte(device, antiDiagonalWidth);
    writeI32(device, horzAlignment);
    writeI32(device, vertAlignment);
    writeShortText(device, formatStr);
    writeBool(device, nullIsZero);
    writeByte(device, fontStyle);
    writeByte(device, leftMargin);
    writeByte(device, rightMargin);
    writeByte(device, topMargin);
    writeByte(device, bottomMargin);
    writeI32(device, imageIndex);
    writeI32(device, imageLayout);
}
