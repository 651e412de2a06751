// Texture pictures as small icons for the pickers, decoded on worker threads and kept for the
// run per path: a picker paints its buttons at once with a placeholder and puts each picture
// in when it arrives.
#pragma once

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QStringList>

class DLXTextureIconLoader : public QObject
{
    Q_OBJECT
public:
    // Made on first use on the GUI thread and kept for the run.
    static DLXTextureIconLoader &instance();
    static constexpr QSize kIconSize{32, 32};

    // The icon of a picture decoded before (a null icon for a missing or unreadable file);
    // false while it is not decoded yet.
    bool lookup(const QString &path, QIcon &icon) const;
    // Starts decoding the pictures neither decoded nor on their way, in list order.
    void request(const QStringList &paths);
    // The icon of a picture, decoded here and now when it was not decoded before.
    QIcon iconNow(const QString &path);
    // What a button shows while its picture is decoded.
    const QIcon &placeholder() const { return m_placeholder; }

signals:
    void iconReady(const QString &path, const QIcon &icon);

private:
    DLXTextureIconLoader();
    void deliver(const QString &path, const QImage &picture);

    QHash<QString, QIcon> m_icons;
    QSet<QString> m_decoding;
    QIcon m_placeholder;
};

// The icon of a texture picture from the run's one cache of texture icons (a null icon for a
// missing or unreadable file); the picture is read once per path.
QIcon cachedTextureIcon(const QString &path);
