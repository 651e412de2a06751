#pragma once

#include <QString>

// One item of a string object list: a string and an attached object that the list stores and
// compares by identity but never interprets, copies or deletes.
struct GStringObjectListItem
{
    QString string;
    void *object = nullptr;
};
