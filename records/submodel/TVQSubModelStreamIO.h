// The field encodings of the sub-model stream form over the base library's stream helpers. Every
// narrow text must fit GBK and a short one 255 bytes; a text that does not is refused rather
// than written with replaced characters or cut. Readers raise on data the device lacks.
#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

namespace tvqsubmodel {

void writeShortText(QIODevice *device, const QString &text);
void writeLongText(QIODevice *device, const QString &text);
void writeFlag(QIODevice *device, bool value);
QString readShortText(QIODevice *device);
QString readLongText(QIODevice *device);
// Any byte but 0 reads as true.
bool readFlag(QIODevice *device);
// A count of items that each take at least minItemBytes; a negative count or one the remaining
// bytes cannot hold raises.
int readCount(QIODevice *device, int minItemBytes);

} // namespace tvqsubmodel
