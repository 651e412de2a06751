/*
 * Shows an image in a framed label and lets a button replace it from a file. The button leads to
 * editorButtonClicked, which hands a loaded image to setImage; that keeps the full image and gives
 * the label a scaled copy. Layout runs from paintEvent, not from a resize handler.
 */
#include "GImageEditor.h"

#include "XKQDialogs.h"
#include "XKQTr.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

GImageEditor::GImageEditor(QWidget *parent)
    : QWidget(parent)
    , m_frame(new QFrame(this))
{
    m_frame->setGeometry(QRect(pos(), frameSize()));
    m_frame->setStyleSheet(
        QStringLiteral("QFrame {background-color: rgb(255,255,255);color: rgb(0,0,0);}"));
    m_button = new QPushButton(QStringLiteral("..."), m_frame);
    m_label = new QLabel(m_frame);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    setFocusProxy(m_label);
    // Follows setFocusProxy because QWidget passes a policy on to the proxy set by then, so the
    // label takes it too.
    setFocusPolicy(Qt::StrongFocus);
    // Until the first layout the label reaches under the button by its 2-pixel margin.
    const int w = ellipsisWidth();
    m_label->setGeometry(QRect(m_frame->pos(), QSize(m_frame->width() - w, m_frame->height())));
    m_button->setGeometry(m_frame->x() + m_frame->width() - w - 2, m_frame->y(), w + 2,
                          m_frame->height());
    connect(m_button, &QPushButton::clicked, this, &GImageEditor::editorButtonClicked);
}

GImageEditor::~GImageEditor()
{
    // The button and label go before their parent frame; each leaves the frame's child list as it
    // dies, so nothing is deleted twice.
    delete m_button;
    delete m_label;
    delete m_frame;
}

int GImageEditor::ellipsisWidth() const
{
    return m_button->fontMetrics().horizontalAdvance(QStringLiteral("..."));
}

void GImageEditor::layoutParts()
{
    const int w = ellipsisWidth();
    m_frame->resize(size());
    m_label->setGeometry(0, 0, m_frame->width() - w - 2, m_frame->height());
    m_button->setGeometry(m_label->x() + m_frame->width() - w - 2, m_label->y(), w + 2,
                          m_frame->height());
}

void GImageEditor::setImage(const QImage &image)
{
    m_image = image;
    // A label without area leaves the preview empty, though image() still returns the image.
    // Otherwise a 200x100 image in an 89x20 label shrinks to 40x20.
    if (m_image.isNull() || m_label->width() <= 0 || m_label->height() <= 0) {
        m_label->setPixmap(QPixmap());
        return;
    }
    m_label->setPixmap(QPixmap::fromImage(
        m_image.scaled(m_label->size(), Qt::KeepAspectRatio, Qt::FastTransformation)));
}

void GImageEditor::editorButtonClicked()
{
    const QString path =
        getOpenFileName(this, XKQ::tr("select image"), QString(),
                        QStringLiteral("Images (*.png *.xpm *.jpg *.jpeg *.gif *.bmp *.xbm)"));
    if (path.isEmpty())
        return;
    const QImage loaded(path);
    if (!loaded.isNull())
        setImage(loaded);
}

void GImageEditor::paintEvent(QPaintEvent *)
{
    // The children paint themselves; setting an unchanged geometry triggers no new paint, so this
    // does not loop.
    layoutParts();
}
