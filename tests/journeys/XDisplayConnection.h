#pragma once

#include <QImage>
#include <QString>

struct _XDisplay;

// A client of an X server that only looks: the picture of the whole screen as the server has it
// (the windows as drawn, OpenGL included) and whether a window manager runs.
class XDisplayConnection
{
public:
    // Throws when the display cannot be opened.
    explicit XDisplayConnection(const QString &display);
    ~XDisplayConnection();
    XDisplayConnection(const XDisplayConnection &) = delete;
    XDisplayConnection &operator=(const XDisplayConnection &) = delete;

    QImage grabScreen() const;
    bool hasWindowManager() const;

private:
    _XDisplay *m_display = nullptr;
};
