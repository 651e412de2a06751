/*
 * Opens one Xlib connection for the lifetime of the object and answers questions about the root
 * window through it. A screen grab copies the server's pixels into an image that no longer depends
 * on the connection. The window manager check reads one property and can be repeated while waiting
 * for it to appear.
 */
#include "XDisplayConnection.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace {

// The channel of a pixel under one of the visual's masks, scaled to 0..255.
int channel(unsigned long pixel, unsigned long mask)
{
    // A zero mask has no set bit, so the loop below would never find one.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    // With mask 0xF800 the shift is 11 and the maximum 31; pixel 0x8000 gives 16 * 255 / 31 = 131,
    // and a full channel gives exactly 255.
    const unsigned long maximum = mask >> shift;
    return int(((pixel & mask) >> shift) * 255 / maximum);
}

} // namespace

XDisplayConnection::XDisplayConnection(const QString &display)
    : m_display(XOpenDisplay(display.toLatin1().constData()))
{
    if (!m_display)
        throw std::runtime_error("cannot open the X display " + display.toStdString());
}

XDisplayConnection::~XDisplayConnection()
{
    XCloseDisplay(m_display);
}

QImage XDisplayConnection::grabScreen() const
{
    const Window root = DefaultRootWindow(m_display);
    XWindowAttributes attributes;
    XGetWindowAttributes(m_display, root, &attributes);
    XImage *picture = XGetImage(m_display, root, 0, 0, unsigned(attributes.width),
                                unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!picture)
        throw std::runtime_error("the X server gave no picture of the screen");
    QImage image(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < attributes.width; ++x) {
            // XGetPixel deals with the picture's byte order and bits per pixel, so only the masks
            // are left to interpret.
            const unsigned long pixel = XGetPixel(picture, x, y);
            line[x] = qRgb(channel(pixel, picture->red_mask), channel(pixel, picture->green_mask),
                           channel(pixel, picture->blue_mask));
        }
    }
    // Frees the pixel data together with the structure.
    XDestroyImage(picture);
    return image;
}

// A window manager names its check window on the root window (EWMH).
bool XDisplayConnection::hasWindowManager() const
{
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    const int status =
        XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False,
                           AnyPropertyType, &type, &format, &count, &remaining, &data);
    if (data)
        XFree(data);
    // A missing property also returns Success, with a count of 0, so the status alone would not
    // tell.
    return status == Success && count > 0;
}
