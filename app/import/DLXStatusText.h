// The import dialogs' one-line status: red for what stops the user, black otherwise.
#pragma once

#include <QLabel>

inline void showStatusText(QLabel *label, const QString &text, bool isError)
{
    label->setStyleSheet(isError ? QStringLiteral("color: red") : QStringLiteral("color: black"));
    label->setText(text);
}
