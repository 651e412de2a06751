// A ZIP image with one more entry of zeros that inflates to a given size from about a
// thousandth of it, made as a real deflate bomb is but without ever holding the zeros: one
// megabyte of zeros is deflated once and its blocks repeated. The image's other entries and
// comment stay as they were.
#pragma once

#include <QByteArray>
#include <QString>

// Empty when the image has no end record to add the entry to.
QByteArray withZeroEntry(const QByteArray &zipImage, const QString &name, quint32 size);
