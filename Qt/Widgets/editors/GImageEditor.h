#pragma once

#include <QImage>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// Editor of image cells: a white frame showing the image scaled to fit, with a "..." button
// that loads another image. The editor keeps the full image; the label shows a preview scaled
// to the label's size when the image is set, and the parts are laid out at every paint.
class GImageEditor : public QWidget
{
    Q_OBJECT
public:
    explicit GImageEditor(QWidget *parent = nullptr);
    ~GImageEditor() override;

    void setImage(const QImage &image);
    // The full image last set or loaded, not the scaled preview.
    QImage image() const { return m_image; }
    QLabel *label() const { return m_label; }

public slots:
    void editorButtonClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int ellipsisWidth() const;
    void layoutParts();

    QFrame *m_frame;
    QPushButton *m_button;
    QLabel *m_label;
    QImage m_image;
};
