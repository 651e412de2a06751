// One skin thumbnail of the skin window: the picture over its caption, a rounded frame on hover;
// a left press chooses it.
#pragma once

#include <QWidget>

class QLabel;

class DLXChangeSkin : public QWidget
{
    Q_OBJECT

public:
    explicit DLXChangeSkin(QWidget *parent = nullptr);

    void setSkin(const QString &picturePath, const QString &caption);
    QString picturePath() const { return m_picturePath; }
    bool isHovered() const { return m_hover; }

signals:
    void changeSkin(const QString &picturePath);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_picturePath;
    QLabel *m_picture;
    QLabel *m_caption;
    bool m_hover = false;
    bool m_pressed = false;
};
