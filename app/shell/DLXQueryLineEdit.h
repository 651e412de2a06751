// A search field with a search and a clear button inside it. The clear button only asks for
// clearing; the owner decides.
#pragma once

#include <QLineEdit>

class DLXPushButton;

class DLXQueryLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    DLXQueryLineEdit();

    DLXPushButton *searchButton() const { return m_search; }
    DLXPushButton *clearButton() const { return m_clear; }

signals:
    void signalQuery();
    void signalClear();

public slots:
    void onSendQuery();
    void onSendClear();

private:
    DLXPushButton *m_search;
    DLXPushButton *m_clear;
};
