#include "DLXPinyin.h"

#include "DLXPinyinTable.h"

#include <QTextCodec>

namespace {

// Only letters change case: an unknown character stays "?".
char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool isGbkLeadByte(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool isGbkTrailByte(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

void appendSyllable(const PinyinOptions &options, std::string syllable, QByteArray &out)
{
    if (options.initialsOnly)
        syllable.resize(1);
    if (!options.upperFirst)
        syllable[0] = lowered(syllable[0]);
    if (!options.upperRest) {
        for (std::size_t i = 1; i < syllable.size(); ++i)
            syllable[i] = lowered(syllable[i]);
    }
    out.append(syllable.data(), int(syllable.size()));
    if (options.slashAfterEach)
        out.append('/');
}

} // namespace

const PinyinOptions &defaultPinyinOptions()
{
    static const PinyinOptions options;
    return options;
}

std::string pinyinSyllable(unsigned code)
{
    const unsigned row = code / 100;
    const unsigned cell = code % 100;
    if (row < unsigned(dlxpinyin::kFirstRow) || row > unsigned(dlxpinyin::kLastRow) || cell < 1 ||
        cell > unsigned(dlxpinyin::kCellCount))
        return "?";
    const int index = (int(row) - dlxpinyin::kFirstRow) * dlxpinyin::kCellCount + int(cell) - 1;
    return dlxpinyin::kSyllables[dlxpinyin::kSyllableOfCode[index]];
}

// The text goes to GBK whatever the system's code page is, and whole: a building name of any
// length keeps its Chinese characters. A double-byte GBK character outside GB2312's Chinese
// rows is one unknown character ("?"), never a stray ASCII byte.
QString toPinyin(const PinyinOptions &options, const QString &text)
{
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    const QByteArray bytes = gbk->fromUnicode(text);
    QByteArray out;
    out.reserve(bytes.size() * (options.slashAfterEach ? 2 : 1));
    for (int i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0)
            break;
        if (byte < 0x80) {
            out.append(char(byte));
            if (options.slashAfterEach)
                out.append('/');
            continue;
        }
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        if (!isGbkLeadByte(byte) || !isGbkTrailByte(next))
            continue;
        const bool gb2312 = byte >= 0xA1 && next >= 0xA1;
        appendSyllable(options, gb2312 ? pinyinSyllable(byte * 100u + next - 16160u) : "?", out);
        ++i;
    }
    return QString::fromLatin1(out);
}
