#include "DLXServiceReply.h"

#include <QLoggingCategory>

#include <json/json.h>

#include <cstring>
#include <memory>
#include <string>

Q_LOGGING_CATEGORY(lcServiceReply, "loftwise.shell.reply")

namespace {

// jsoncpp's strict mode reads no deeper: it throws past this depth instead of reporting an error.
constexpr int kMaxNesting = 1000;

QString noJson(const QString &reason)
{
    return DLXServiceReply::tr("The service's reply is no JSON: %1").arg(reason);
}

enum class JsonRead { Read, Refused, TooDeep };

// Reads the body with the builder's settings, no deeper than the nesting bound.
JsonRead readJson(Json::CharReaderBuilder &builder, const QByteArray &body, Json::Value *root,
                  std::string *errors)
{
    builder.settings_["stackLimit"] = kMaxNesting;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        return reader->parse(body.constData(), body.constData() + body.size(), root, errors)
                   ? JsonRead::Read
                   : JsonRead::Refused;
    } catch (const Json::Exception &) {
        return JsonRead::TooDeep;
    }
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
    Json::Value root;
    std::string errors;
    switch (readJson(builder, body, &root, &errors)) {
    case JsonRead::Read:
        return QString();
    case JsonRead::Refused:
        return noJson(QString::fromStdString(errors).simplified());
    case JsonRead::TooDeep:
        break;
    }
    return DLXServiceReply::tr("The service's reply is nested deeper than %1 levels")
        .arg(kMaxNesting);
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

QString DLXServiceReply::stringMember(const QByteArray &body, const char *name)
{
    // Comments and text after the root pass; a NUL byte or a repeated key leave it open which
    // value was meant, and count as no member.
    if (body.contains('\0'))
        return QString();
    Json::CharReaderBuilder builder;
    builder.settings_["rejectDupKeys"] = true;
    Json::Value root;
    std::string errors;
    if (readJson(builder, body, &root, &errors) != JsonRead::Read || !root.isObject())
        return QString();
    const Json::Value *member = root.find(name, name + std::strlen(name));
    return member && member->isString() ? QString::fromStdString(member->asString()) : QString();
}
