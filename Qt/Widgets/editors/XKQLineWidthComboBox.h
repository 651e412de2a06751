#pragma once

#include <QComboBox>

// Line-width picker of line-width cells: one line sample per width from the minimum to the
// maximum width. The list is built at the first resize after its host changed size.
class XKQLineWidthComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit XKQLineWidthComboBox(QWidget *parent = nullptr);

    int lineWidth() const { return m_lineWidth; }
    void setLineWidth(int width);
    void setMinLineWidth(int width);
    void setMaxLineWidth(int width);

public slots:
    void onCurrentIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();

    QWidget *m_host;
    QSize m_hostSize{-1, -1};
    int m_minWidth = 0;
    int m_maxWidth = 3;
    int m_lineWidth = 0;
    bool m_updating = false;
};
