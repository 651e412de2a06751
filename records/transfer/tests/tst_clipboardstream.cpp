// The clipboard stream: bytes through the system clipboard unchanged.
#include "TVQClipboardStream.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

TEST(ClipboardStream, BytesComeBackUnchangedAndStaleDataIsEmptied)
{
    // The explicit length carries the data past the zero byte after "model", where a plain string
    // constructor would stop.
    QByteArray payload("model\0\x01\xff bytes<?xml?>", 22);
    QBuffer out(&payload);
    tvq::copyDeviceToClipboard(&out);
    EXPECT_FALSE(out.isOpen());

    // Longer than the payload, so a paste that only overwrote the start would leave a tail behind.
    QByteArray received("stale content that is longer than the payload itself");
    QBuffer in(&received);
    tvq::pasteClipboardToDevice(&in);
    EXPECT_FALSE(in.isOpen());
    EXPECT_EQ(received, payload);
}

TEST(ClipboardStream, TextFromAnotherProgramGivesAnEmptyDevice)
{
    // The old content must go even though nothing replaces it.
    QGuiApplication::clipboard()->setText(QStringLiteral("plain text"));
    QByteArray received("stale");
    QBuffer in(&received);
    tvq::pasteClipboardToDevice(&in);
    EXPECT_TRUE(received.isEmpty());
}
