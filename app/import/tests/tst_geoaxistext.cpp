// Axis texts read from hostile geometry bytes: every offset and length is bounded by the file, so
// what does not fit gives empty text and nothing is read outside it (also run under ASan/UBSan).
// The same holds for the mapped bytes and for the bytes read from the open file.
#include "DLXGeoAxisText.h"

#include <QBuffer>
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
        const DLXGeoAxisText mapped(reinterpret_cast<const uchar *>(entry.file.constData()),
                                    entry.file.size(), 16);
        EXPECT_EQ(mapped.textAt(entry.bodyInfoOffset), entry.text);
        QBuffer file;
        file.setData(entry.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const DLXGeoAxisText read(&file, entry.file.size(), 16);
        EXPECT_EQ(read.textAt(entry.bodyInfoOffset), entry.text);
    }
}

// A file that gives fewer bytes than its size promised gives empty text; one that cannot be
// opened gives empty texts.
TEST(PackageImportText, AxisTextsOfAShortOrMissingFileAreEmpty)
{
    const QByteArray bytes = axisFile(0, 4, "A-12");
    QBuffer file;
    file.setData(bytes.left(bytes.size() - 1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(DLXGeoAxisText(&file, bytes.size(), 16).textAt(0), QString());
    EXPECT_EQ(DLXGeoAxisText(static_cast<QIODevice *>(nullptr), bytes.size(), 16).textAt(0),
              QString());
}

} // namespace
