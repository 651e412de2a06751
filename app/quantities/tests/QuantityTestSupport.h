// What the quantity tests share: records as comparable texts, an export run through the dialog
// and message-box seams, and the folder of the pictures.
#pragma once

#include "QuantityTestProject.h"
#include "RefuseInserts.h"
#include "TVQTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <ostream>

class DLXQuantityWindow;
class QWidget;

// Failure messages show texts, not their bytes.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace quantitytest {

// The build's program folder and an empty data folder, before the project is made.
struct FreshEnvironment
{
    FreshEnvironment();
};

class FreshProject : private FreshEnvironment, public TestProject
{
public:
    explicit FreshProject(
        quint64 projectId = 11, const QString &name = QStringLiteral("Tower"),
        businesstest::ProjectLifecycle lifecycle = businesstest::ProjectLifecycle::New)
        : TestProject(projectId, name, lifecycle)
    {}
};

// Each record of the table (or of the filter's selection) as its fields' texts joined by "|".
QStringList rowsOf(const TVQTable &table, const QStringList &fields,
                   const QString &filter = QString());

using datatest::RefuseInserts;

// What an export asked and told: the file picker's filter and the message boxes' texts.
struct ExportRun
{
    bool asked = false;
    QString pickerFilter;
    QStringList messages;
};

// Runs the export with the file picker answering the path (empty: cancelled).
ExportRun runExport(const std::function<void()> &exportAction, const QString &answeredPath);

// Escape typed into the window's search text and into its grid, the window shown each time:
// whether it closed both times.
bool escapeClosesFromSearchAndGrid(DLXQuantityWindow &window);

// The folder the tests save their pictures to (build/pictures).
QString picturesFolder();
void savePicture(QWidget *widget, const QString &name);

} // namespace quantitytest
