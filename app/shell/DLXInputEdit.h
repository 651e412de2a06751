// A line edit that shows a grey word in place of an empty text until it gets the focus; a
// password edit shows that word readable and the typed text masked.
#pragma once

#include <QLineEdit>

class DLXInputEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DLXInputEdit(QWidget *parent = nullptr);

    // Shows the word at once when the edit is empty.
    void setPlaceholder(const QString &placeholder);
    QString placeholder() const { return m_placeholder; }
    void setPassword(bool isPassword);
    bool isPassword() const { return m_isPassword; }
    // The typed text: empty while the edit shows its placeholder word.
    QString value() const;
    // Puts a typed text in (black, masked for a password).
    void setValue(const QString &text);

public slots:
    void slotChangeStyle(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showPlaceholder();
    void showTyped();

    QString m_placeholder;
    bool m_isPassword = false;
    bool m_showingPlaceholder = false;
};
