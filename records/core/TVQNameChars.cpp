#include "TVQNameChars.h"

#include "XKQEncoding.h"

namespace tvq {

namespace {

bool isAsciiNameByte(uchar b)
{
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_';
}

} // namespace

bool isDigitChar(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool isNameWithChineseBytes(const QByteArray &gbk)
{
    for (int i = 0; i < gbk.size(); ++i) {
        const uchar b = uchar(gbk[i]);
        if (b < 0x80) {
            if (!isAsciiNameByte(b))
                return false;
            continue;
        }
        // GBK's two-byte characters from 0xA1A1 up, symbol rows included.
        if (b <= 0xA0 || i + 1 >= gbk.size() || uchar(gbk[i + 1]) < 0xA1)
            return false;
        ++i;
    }
    return true;
}

bool isNameWithChinese(const QString &text)
{
    // A character GBK cannot hold would come back as the codec's replacement byte.
    return fitsGbk(text) && isNameWithChineseBytes(stringToGbk(text));
}

} // namespace tvq
