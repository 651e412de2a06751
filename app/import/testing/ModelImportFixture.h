// A fresh project with the model import's operations registered: runs operations 257, 259 to 261
// and 262 as the program's commands do and keeps what their notifications said.
#pragma once

#include "ImportTestSupport.h"

#include <QObject>

#include <functional>
#include <QTemporaryDir>

#include <map>
#include <vector>

class DLXAutoMatchBuildingDlg;

namespace importtest {

// The notifications of the import operations; the removal notifications' vectors (which live
// only while they are sent) are copied.
class ImportReceiver : public QObject
{
public:
    std::vector<std::vector<quint64>> imported;
    struct Removal
    {
        int code = 0;
        std::vector<quint64> edoIds;
        std::vector<quint64> axisIds;
    };
    std::vector<Removal> removals;

protected:
    void customEvent(QEvent *event) override;
};

// An IFC file's system matching dialog is continued (Tekla) or skipped; the building matching dialog of an import
// into a project with buildings uploads its own guesses unless the test sets m_answer.
class ModelImportFixture : public ProjectFixture
{
protected:
    void SetUp() override;
    // Saves, closes and opens the project again as the program does, still hearing the
    // operations' notifications.
    void reopen();

    // Operation 257; answers the notification's model file id, 0 when none came.
    quint64 importModel(QString path, QString name = QStringLiteral("Model"));
    // Operation 259; answers the failure message the operation wrote.
    QString updateModel(quint64 modelFileId, QString path, QStringList changeItems = {"C-1"},
                        QString remark = QStringLiteral("changed"));

    int count(const char *table, const QString &filter = QString()) const;
    TVQTable table_(const char *name) const { return m_project->table(QLatin1String(name)); }
    // Every file under the project's geometry folder, relative to it.
    QStringList geometryFolder() const;
    QStringList warnings() const;
    // The revision ids of the model file, in revision order.
    std::vector<quint64> revisionsOf(quint64 modelFileId) const;

    QTemporaryDir m_work;
    ImportReceiver m_receiver;
    XKQMessageBoxRecorder m_boxes;
    XKQDialogAnswers m_dialogs;
    QString m_path;
    QString m_name;
    int m_matchingShown = 0;
    int m_rowsShown = 0;
    std::function<int(DLXAutoMatchBuildingDlg &)> m_answer;

private:
    void hearNotifications();
};

} // namespace importtest
