// The texts a window shows its user in its own widgets (buttons, labels, group boxes, dock and
// tab titles, tool bar and menu actions, column headers), for the checks that a translated
// program shows no text of the source language. Item data is the user's and is left out.
#pragma once

#include <QStringList>

class QWidget;

namespace visibletexts {

// Each text of the visible widgets under root (root included) that has Latin letters and not
// one Chinese character, with the widget's class before it.
QStringList textsWithoutChinese(const QWidget *root);

} // namespace visibletexts
