/*
 * Puts up the message boxes of the material dialogs: both public functions pass one request
 * through a shared helper and differ in icon, buttons and use of the answer.
 */
#include "DLXMaterialMessages.h"

#include "XKQMessageBox.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

int showMaterialBox(QWidget *opener, QMessageBox::Icon icon, const QString &text,
                    QMessageBox::StandardButtons buttons)
{
    XKQMessageBoxRequest request;
    request.icon = icon;
    request.title = QCoreApplication::translate("DLXMaterialSelect", "Warning");
    request.text = text;
    request.buttons = buttons;
    // The top-level window becomes the parent; without an opener the box has none.
    request.parent = opener ? opener->window() : nullptr;
    return showMessageBox(request);
}

} // namespace

void showMaterialWarning(QWidget *opener, const QString &text)
{
    showMaterialBox(opener, QMessageBox::Information, text, QMessageBox::Ok);
}

bool askMaterialQuestion(QWidget *opener, const QString &text)
{
    return showMaterialBox(opener, QMessageBox::Question, text,
                           QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
