/*
 * Collects Qt warnings through a message handler that is installed on construction and replaced by
 * the previous one on destruction. The list is static because a handler is a plain function with
 * no object to write to.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// The warnings written while it lives, with the source file and function they name.
class WarningLog
{
public:
    struct Warning
    {
        QString text;
        QString file;
        QString function;
    };

    WarningLog()
    {
        // The list outlives each log, so a new one starts by emptying it.
        entries().clear();
        previous = qInstallMessageHandler(record);
    }
    ~WarningLog() { qInstallMessageHandler(previous); }
    WarningLog(const WarningLog &) = delete;
    WarningLog &operator=(const WarningLog &) = delete;

    static const QVector<Warning> &warnings() { return entries(); }
    static QStringList messages()
    {
        QStringList texts;
        for (const Warning &warning : entries())
            texts << warning.text;
        return texts;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Messages of other types are dropped, not passed to the previous handler. A null file or
        // function becomes an empty string.
        if (type == QtWarningMsg)
            entries().append(
                {text, QString::fromUtf8(context.file), QString::fromUtf8(context.function)});
    }
    static QVector<Warning> &entries()
    {
        static QVector<Warning> list;
        return list;
    }

    QtMessageHandler previous = nullptr;
};
