/*
 * Runs a command log on a memory stream that it creates and the base owns, or on a device the
 * caller supplies. In the second case the base is first built on an empty memory stream. The given
 * device is then truncated and attached in its place, so attach finds it empty and resets it
 * instead of reading an old header.
 */
#include "TVQStreamCommandLog.h"

#include "GMemoryStream.h"

TVQStreamCommandLog::TVQStreamCommandLog(const TVQModel &model)
    : TVQCustomCommandLog(new GMemoryStream(QIODevice::ReadWrite | QIODevice::Truncate), model,
                          true)
{}

TVQStreamCommandLog::TVQStreamCommandLog(QIODevice *device, const TVQModel &model, bool ownsDevice)
    : TVQCustomCommandLog(new GMemoryStream(QIODevice::ReadWrite | QIODevice::Truncate), model,
                          true)
{
    // Truncate takes effect only on opening, so the device is closed and opened again.
    device->close();
    device->open(QIODevice::ReadWrite | QIODevice::Truncate);
    attach(device, model, ownsDevice);
}

TVQStreamCommandLog::~TVQStreamCommandLog()
{
    if (device())
        device()->close();
}
