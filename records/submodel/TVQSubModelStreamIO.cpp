/*
 * Puts the checks of the sub-model form in front of the base library's stream helpers. The text
 * writers test the whole text before writing, so one outside GBK puts nothing on the device.
 */
#include "TVQSubModelStreamIO.h"

#include "TVQException.h"
#include "XKQEncoding.h"
#include "XKQStreamHelpers.h"
#include "XKQTr.h"

#include <QtEndian>

namespace tvqsubmodel {

namespace {

void checkGbk(const QString &text)
{
    // The message quotes no more than the first 40 characters.
    if (!fitsGbk(text))
        raiseTVQExceptionFmt(TVQ::tr("The text [%1] has characters outside GBK"), text.left(40));
}

} // namespace

void writeShortText(QIODevice *device, const QString &text)
{
    checkGbk(text);
    writeString(device, text, false);
}

void writeLongText(QIODevice *device, const QString &text)
{
    checkGbk(text);
    writeLongString(device, text, false);
}

void writeFlag(QIODevice *device, bool value)
{
    // The length is given explicitly, as "\0" would count as an empty text by its terminator.
    writeExactly(device, value ? "\1" : "\0", 1);
}

QString readShortText(QIODevice *device)
{
    return readStringValue(device, false);
}

QString readLongText(QIODevice *device)
{
    return readLongStringValue(device, false);
}

bool readFlag(QIODevice *device)
{
    return readExactly(device, 1).at(0) != 0;
}

int readCount(QIODevice *device, int minItemBytes)
{
    const qint32 count = qFromLittleEndian<qint32>(readExactly(device, 4).constData());
    // Widened to 64 bits before multiplying: a count of 100,000,000 at 54 bytes each would
    // overflow an int and could slip under the bound.
    if (count < 0 || qint64(count) * minItemBytes > remainingBytes(device))
        raiseTVQExceptionFmt(TVQ::tr("The item count %1 exceeds the data of the stream"),
                             QString::number(count));
    return count;
}

} // namespace tvqsubmodel
