#pragma once

#include <QPlainTextEdit>

// Multi-line editor of text cells; also the text part of the window combo box. Announces its
// text only when it really changed and draws its own placeholder.
class XKQPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
public:
    explicit XKQPlainTextEdit(QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text) { setPlainText(text); }
    QString placeholderText() const { return m_placeholderText; }
    void setPlaceholderText(const QString &text);
    bool hasSelectedText() const { return textCursor().hasSelection(); }

public slots:
    void deleteSelectedText();

signals:
    void textChanged(const QString &str);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onTextChanged();

    QString m_lastText;
    QString m_placeholderText;
};
