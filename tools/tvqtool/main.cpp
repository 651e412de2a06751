// tvqtool: converts a JSON description of a record model into a .TVQ record database and back.
//   tvqtool to-tvq  <model.json> <database.TVQ>
//   tvqtool to-json <database.TVQ> <model.json>
#include "ModelJson.h"

#include "TVQEngineUtils.h"
#include "TVQPersist.h"
#include "ToolEdge.h"
#include "ToolHelp.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <cstdio>

namespace {

const char kUsage[] = "usage: tvqtool to-tvq <model.json> <database.TVQ>\n"
                      "       tvqtool to-json <database.TVQ> <model.json>\n"
                      "Converts a record database to and from its JSON form.\n";

// Exit code 2 stands for a wrong command line, 1 for a conversion that failed.
int usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TVQException(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // Malformed text gives a null document and fails here, as does valid JSON with an array at its
    // root.
    if (!doc.isObject())
        throw TVQException(
            QStringLiteral("%1 is no JSON object: %2").arg(path, error.errorString()));
    return doc.object();
}

void writeJson(const QString &path, const QJsonObject &json)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // write leaves an earlier file at this path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(json).toJson()) < 0 ||
        !file.commit())
        throw TVQException(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

int run(int argc, char **argv)
{
    if (answerHelp(argc, argv, kUsage))
        return 0;
    // QCoreApplication keeps a reference to argc, which here is the parameter of run and so
    // outlives it.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name, the command and two paths.
    if (args.size() != 4)
        return usage();
    try {
        const TVQEngineApi engine = tvq::getEngine();
        if (args[1] == QLatin1String("to-tvq")) {
            // The whole description is read and turned into a model before the database is saved,
            // so a description that is refused leaves an existing database alone.
            const TVQModel model = modeljson::fromJson(engine, readJson(args[2]));
            TVQPersist::of(model.intf()).saveToFile(args[3], false, false);
        } else if (args[1] == QLatin1String("to-json")) {
            const TVQModel model = engine.createModel(false);
            // Loading comes before writeJson opens its target, so a database that cannot be loaded
            // produces no JSON file.
            TVQPersist::of(model.intf()).loadFromFile(args[2], false, false);
            writeJson(args[3], modeljson::toJson(model));
        } else {
            // Reached only by an unknown command with two paths; any other number of arguments was
            // turned away above.
            return usage();
        }
    } catch (const XKQException &e) {
        std::fprintf(stderr, "tvqtool: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return runAtToolEdge("tvqtool", [&] { return run(argc, argv); });
}
