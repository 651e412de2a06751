#pragma once

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// The comma-separated text the last copy or cut put on the system clipboard.
inline QByteArray clipboardBytes()
{
    return QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/csv"));
}
