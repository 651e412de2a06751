// The JSON of a reply of the account or cloud service, the one way such a reply is read. Qt
// 5.15's reader loses memory on two kinds of text: an object that repeats a key, and keys that
// differ only after a raw NUL byte (it cuts the key there and takes them for repeated keys). A
// reply must therefore pass checks that refuse both before Qt's reader sees it.
#pragma once

#include <QCoreApplication>
#include <QJsonDocument>

class DLXServiceReply
{
    Q_DECLARE_TR_FUNCTIONS(DLXServiceReply)
public:
    // The document; a null document for a reply that holds a NUL byte (which no JSON text may
    // hold outside an escape), is no JSON, is nested deeper than 1000 levels or repeats a key
    // within an object. The reason for a refusal goes to 'error' (when given) and to the log.
    static QJsonDocument parse(const QByteArray &body, QString *error = nullptr);
    // The string member 'name' of a reply whose root is an object, read as leniently as the
    // service's clients read it (comments, text after the object); empty when the reply is no
    // such object, holds a NUL byte or a repeated key, or the member is no string.
    static QString stringMember(const QByteArray &body, const char *name);
};
