/*
 * Carries the bytes between a device and the clipboard in one piece; the device must be handed
 * over closed, since both functions open it themselves.
 */
#include "TVQClipboardStream.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>

namespace tvq {

namespace {

const QString clipboardFormat = QStringLiteral("text/csv");

} // namespace

void copyDeviceToClipboard(QIODevice *device)
{
    try {
        if (device->open(QIODevice::ReadOnly) && device->seek(0)) {
            auto *data = new QMimeData;
            data->setData(clipboardFormat, device->readAll());
            // The clipboard takes ownership of the data object, so it is not deleted here.
            QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
        }
    } catch (...) {
    }
    device->close();
}

void pasteClipboardToDevice(QIODevice *device)
{
    try {
        if (device->open(QIODevice::ReadWrite | QIODevice::Truncate) && device->seek(0)) {
            const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
            if (data)
                device->write(data->data(clipboardFormat));
            // Moves back to the start after writing, before the device is closed below.
            device->seek(0);
        }
    } catch (...) {
    }
    device->close();
}

} // namespace tvq
