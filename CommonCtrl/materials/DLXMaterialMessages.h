// The material dialogs' boxes, titled "Warning". They are shown over the window of the widget
// that asks, which keeps them in front of it.
#pragma once

#include <QString>

class QWidget;

void showMaterialWarning(QWidget *opener, const QString &text);
// Yes and No without default; true only for Yes.
bool askMaterialQuestion(QWidget *opener, const QString &text);
