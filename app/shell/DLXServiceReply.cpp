#include "DLXServiceReply.h"

#include <QLoggingCategory>

#include <json/json.h>

#include <memory>
#include <string>

Q_LOGGING_CATEGORY(lcServiceReply, "loftwise.shell.reply")

namespace {

QString noJson(const QString &reason)
{
    return DLXServiceReply::tr("The service's reply is no JSON: %1").arg(reason);
}

// Why the reply may not go to Qt's reader; empty when it may.
QString refusalOf(const QByteArray &body)
{
    const int nul = body.indexOf('\0');
    if (nul >= 0)
        return DLXServiceReply::tr("The service's reply holds a NUL byte at byte %1; no JSON text "
                                   "holds one")
            .arg(nul);
    // Strict as Qt's reader is (an object or array alone, no comments), and repeated keys on top.
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(body.constData(), body.constData() + body.size(), &root, &errors))
        return noJson(QString::fromStdString(errors).simplified());
    return QString();
}

} // namespace

QJsonDocument DLXServiceReply::parse(const QByteArray &body, QString *error)
{
    QString refusal = refusalOf(body);
    QJsonDocument document;
    if (refusal.isEmpty()) {
        QJsonParseError parseError;
        document = QJsonDocument::fromJson(body, &parseError);
        if (document.isNull())
            refusal = noJson(parseError.errorString());
    }
    if (!refusal.isEmpty())
        qCWarning(lcServiceReply).noquote() << "refused a service reply:" << refusal;
    if (error)
        *error = refusal;
    return document;
}
