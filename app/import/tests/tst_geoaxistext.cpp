// Axis texts read from hostile geometry bytes: every offset and length is bounded by the file, so
// what does not fit gives empty text and nothing is read outside it (also run under ASan/UBSan).
#include "DLXGeoAxisText.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Body information at 0 pointing at data offset d; at pool + d the kind and the length.
QByteArray axisFile(quint64 dataOffset, quint32 length, const QByteArray &text)
{
    QByteArray bytes(16, '\0');
    qToLittleEndian(dataOffset, bytes.data());
    QByteArray body(8, '\0');
    qToLittleEndian(length, body.data() + 4);
    return bytes + body + text;
}

TEST(PackageImportText, AxisTextsAreBoundedByTheFile)
{
    const struct
    {
        QByteArray file;
        quint64 bodyInfoOffset;
        QString text;
    } cases[] = {
        {axisFile(0, 4, "A-12"), 0, "A-12"},
        {axisFile(0, 0xffffffffu, "A-12"), 0, ""},
        {axisFile(0, 5, "A-12"), 0, ""},
        {axisFile(0x7fffffffffffffffull, 4, "A-12"), 0, ""},
        {axisFile(0xfffffffffffffff0ull, 4, "A-12"), 0, ""},
        {axisFile(0, 4, "A-12"), 1u << 30, ""},
        {axisFile(0, 4, "A-12"), ~0ull, ""},
        {QByteArray(3, '\0'), 0, ""},
    };
    for (const auto &entry : cases) {
        const DLXGeoAxisText reader(reinterpret_cast<const uchar *>(entry.file.constData()),
                                    entry.file.size(), 16);
        EXPECT_EQ(reader.textAt(entry.bodyInfoOffset), entry.text);
    }
}

} // namespace
