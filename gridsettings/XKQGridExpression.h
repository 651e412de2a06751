// Cell texts of grid layouts: a text that begins with "=" is an expression, any other is shown
// as it stands.
#pragma once

#include <QString>

bool isPlainText(const QString &text);
// The trimmed text without the "=" that marks an expression.
QString stripExpressionPrefix(const QString &text);
