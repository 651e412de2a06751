/*
 * The placeholder word is real text of the line edit, and m_showingPlaceholder tells it apart from
 * typed text; value() relies on that flag. Focus coming in clears the word, and focus leaving an
 * empty edit brings it back.
 */
#include "DLXInputEdit.h"

#include "DLXShellNames.h"

namespace {

const char kTypedStyle[] = "font-family:Microsoft YaHei;color:black";

} // namespace

DLXInputEdit::DLXInputEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &DLXInputEdit::slotChangeStyle);
}

void DLXInputEdit::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    // A word already on show is replaced; typed text stays untouched.
    if (text().isEmpty() || m_showingPlaceholder)
        showPlaceholder();
}

void DLXInputEdit::setPassword(bool isPassword)
{
    m_isPassword = isPassword;
    // The word stays readable; masking starts when typed text replaces it.
    setEchoMode(isPassword && !m_showingPlaceholder ? Password : Normal);
}

QString DLXInputEdit::value() const
{
    return m_showingPlaceholder ? QString() : text();
}

void DLXInputEdit::setValue(const QString &text)
{
    if (text.isEmpty()) {
        showPlaceholder();
        return;
    }
    m_showingPlaceholder = false;
    setText(text);
    showTyped();
}

void DLXInputEdit::slotChangeStyle(const QString &)
{
    if (!m_showingPlaceholder)
        setStyleSheet(QLatin1String(kTypedStyle));
}

void DLXInputEdit::showPlaceholder()
{
    // Set before setText, so that anything called from textChanged, slotChangeStyle included,
    // already sees the text as the placeholder.
    m_showingPlaceholder = true;
    setText(m_placeholder);
    setStyleSheet(QLatin1String(kPlaceholderStyle));
    setEchoMode(Normal);
}

void DLXInputEdit::showTyped()
{
    setStyleSheet(QLatin1String(kTypedStyle));
    if (m_isPassword)
        setEchoMode(Password);
}

void DLXInputEdit::focusInEvent(QFocusEvent *event)
{
    if (m_showingPlaceholder) {
        m_showingPlaceholder = false;
        clear();
        showTyped();
    }
    QLineEdit::focusInEvent(event);
}

void DLXInputEdit::focusOutEvent(QFocusEvent *event)
{
    if (text().isEmpty())
        showPlaceholder();
    QLineEdit::focusOutEvent(event);
}
