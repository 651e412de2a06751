// The whole content of a device to and from the system clipboard, as the bytes of the
// "text/csv" format (they are the record clipboard's own payload, not comma-separated text).
#pragma once

class QIODevice;

namespace tvq {

// Failures are dropped: a copy that cannot be made leaves the clipboard as it was. The device
// is closed afterwards in every case.
void copyDeviceToClipboard(QIODevice *device);
// The device is emptied first; a clipboard without "text/csv" data leaves it empty.
void pasteClipboardToDevice(QIODevice *device);

} // namespace tvq
