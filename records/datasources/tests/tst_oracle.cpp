// Seeded random engine edits against open data sources: after every step each live row tree
// equals one opened afresh, and the current record is a live record shown by the current row.
#include "SiteModel.h"

#include "TVQCommand.h"
#include "TVQDataSource.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <functional>
#include <memory>

namespace {

using Describe = std::function<void(const TVQDatabase &, TVQDataSource &)>;

struct Shape
{
    const char *name;
    Describe describe;
};

TVQView tableView(const TVQDatabase &db, const char *name)
{
    return TVQView::ofTable(db.tableByName(QLatin1String(name)));
}

TVQView plainView(const TVQDatabase &db, const char *name)
{
    return db.tableByName(QLatin1String(name)).createView(QString());
}

const Shape shapes[] = {
    {"flat", [](const TVQDatabase &db, TVQDataSource &s) { s.setViews({plainView(db, "Floor")}); }},
    {"hash",
     [](const TVQDatabase &db, TVQDataSource &s) {
         s.setViews({plainView(db, "Building"), plainView(db, "Floor"), plainView(db, "Element")});
     }},
    {"index",
     [](const TVQDatabase &db, TVQDataSource &s) {
         s.setViews({tableView(db, "Building"), tableView(db, "Floor"), tableView(db, "Element")});
     }},
    {"hash level tree",
     [](const TVQDatabase &db, TVQDataSource &s) { s.setViews({plainView(db, "Level")}); }},
    {"index level tree",
     [](const TVQDatabase &db, TVQDataSource &s) { s.setViews({tableView(db, "Level")}); }},
};

class Oracle
{
public:
    explicit Oracle(quint32 seed)
        : m_random(seed)
    {}

    TVQModel model = sitemodel::build();
    TVQDatabase db = model.databaseByName(QStringLiteral("DB"));

    // One random edit, described for the failure message.
    QString step()
    {
        const int kind = bounded(10);
        const bool bracket = bounded(4) == 0;
        if (bracket)
            model.beginUpdate();
        QString what;
        try {
            what = edit(kind);
        } catch (const TVQException &e) {
            what = QStringLiteral("refused: ") + e.message();
        }
        if (bracket) {
            model.endUpdate();
            what += QStringLiteral(" (bracketed)");
        }
        return what;
    }

private:
    int bounded(int n) { return int(m_random.bounded(quint32(n))); }
    TVQTable pickTable()
    {
        static const char *const names[] = {"Building", "Floor", "Element", "Level"};
        return db.tableByName(QLatin1String(names[bounded(4)]));
    }
    TVQRecord pickRecord(const TVQTable &table)
    {
        const int count = table.recordCount();
        return count ? table.record(bounded(count)) : TVQRecord();
    }
    QVariant pickMasterKey(const TVQTable &table)
    {
        const QString name = table.name();
        const char *master = name == QLatin1String("Floor")     ? "Building"
                             : name == QLatin1String("Element") ? "Floor"
                                                                : "Level";
        const TVQRecord record = pickRecord(db.tableByName(QLatin1String(master)));
        if (record.isEmpty() || bounded(5) == 0)
            return QVariant();
        return QVariant::fromValue<quint64>(record.uniqueId());
    }
    static QString masterField(const TVQTable &table)
    {
        const QString name = table.name();
        if (name == QLatin1String("Floor"))
            return QStringLiteral("BuildingID");
        if (name == QLatin1String("Element"))
            return QStringLiteral("FloorID");
        return name == QLatin1String("Level") ? QStringLiteral("ParentID") : QString();
    }
    void fetch()
    {
        TVQCommand command = model.fetchCommand();
        if (!command.isEmpty()) {
            m_undo.append(command);
            m_redo.clear();
        }
    }

    QString edit(int kind)
    {
        const TVQTable table = pickTable();
        const QString field = masterField(table);
        switch (kind) {
        case 0:
        case 1: {
            TVQRecord record = table.newRecord();
            record.setAsString(QStringLiteral("Name"), QStringLiteral("N%1").arg(++m_names));
            if (!field.isEmpty()) {
                const QVariant key = pickMasterKey(table);
                if (key.isValid())
                    record.setValue(field, key);
            }
            table.insertRecord(bounded(table.recordCount() + 1), record);
            fetch();
            return QStringLiteral("insert into ") + table.name();
        }
        case 2: {
            const TVQRecord record = pickRecord(table);
            if (record.isEmpty())
                return QStringLiteral("nothing to delete");
            table.deleteRecord(record);
            fetch();
            return QStringLiteral("delete from ") + table.name();
        }
        case 3: {
            const int count = table.recordCount();
            if (count < 2)
                return QStringLiteral("nothing to move");
            table.moveRecord(bounded(count), bounded(count));
            fetch();
            return QStringLiteral("move in ") + table.name();
        }
        case 4: {
            const TVQRecord record = pickRecord(table);
            if (record.isEmpty() || field.isEmpty())
                return QStringLiteral("no key to change");
            const QVariant key = pickMasterKey(table);
            if (key.isValid())
                record.setValue(field, key);
            else
                record.setIsNull(field, true);
            fetch();
            return QStringLiteral("key of ") + table.name();
        }
        case 5: {
            const TVQRecord record = pickRecord(table);
            if (record.isEmpty())
                return QStringLiteral("nothing to rename");
            record.setAsString(QStringLiteral("Name"), QStringLiteral("R%1").arg(++m_names));
            fetch();
            return QStringLiteral("rename in ") + table.name();
        }
        case 6:
        case 7:
            if (m_undo.isEmpty())
                return QStringLiteral("nothing to undo");
            m_undo.last().undo();
            m_redo.append(m_undo.takeLast());
            return QStringLiteral("undo");
        default:
            if (m_redo.isEmpty())
                return QStringLiteral("nothing to redo");
            m_redo.last().redo();
            m_undo.append(m_redo.takeLast());
            return QStringLiteral("redo");
        }
    }

    QRandomGenerator m_random;
    QVector<TVQCommand> m_undo;
    QVector<TVQCommand> m_redo;
    int m_names = 0;
};

void expectCurrentIsLive(const TVQDataSource &source, const QString &context)
{
    const TVQRecord current = source.currentRecord();
    if (current.isEmpty()) {
        EXPECT_EQ(source.currentRowNode(), nullptr) << context.toStdString();
        return;
    }
    EXPECT_FALSE(current.isDeleted()) << context.toStdString();
    if (source.currentRowNode()) {
        EXPECT_EQ(source.currentRowNode()->record(), current) << context.toStdString();
    }
}

TEST(DataSourceOracle, LiveTreesEqualFreshOnesAfterEveryEdit)
{
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Oracle oracle(seed);
        std::vector<std::unique_ptr<TVQDataSource>> live;
        for (const Shape &shape : shapes) {
            live.push_back(std::make_unique<TVQDataSource>());
            shape.describe(oracle.db, *live.back());
            live.back()->setActive(true);
            live.back()->moveFirst();
        }
        QStringList steps;
        for (int i = 0; i < 60; ++i) {
            steps.append(oracle.step());
            for (size_t s = 0; s < live.size(); ++s) {
                TVQDataSource fresh;
                shapes[s].describe(oracle.db, fresh);
                fresh.setActive(true);
                const QString context = QStringLiteral("seed %1, %2, after: %3")
                                            .arg(seed)
                                            .arg(QLatin1String(shapes[s].name))
                                            .arg(steps.join(QStringLiteral("; ")));
                ASSERT_EQ(sitemodel::printRows(*live[s]), sitemodel::printRows(fresh))
                    << context.toStdString();
                expectCurrentIsLive(*live[s], context);
            }
        }
    }
}

} // namespace
