// Windows of their own that are no dialogs (a floating panel, a grid shown apart from its
// module) close on a plain Escape, as every dialog of the program ends on it.
#pragma once

class QKeyEvent;
class QWidget;

// Closes `widget` when it is a window of its own and the key is a plain Escape; answers whether
// it took the key. An embedded widget leaves the key to its parent.
bool closeWindowOnEscape(QWidget *widget, const QKeyEvent *event);
