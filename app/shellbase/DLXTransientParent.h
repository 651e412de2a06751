// Dialogs built without a Qt parent are still tied to the window that opened them, so window
// managers keep them above it and centre them on it.
#pragma once

class QWidget;

// Makes the opener's window the dialog's transient parent; nothing without an opener.
void setTransientParent(QWidget *dialog, QWidget *opener);
