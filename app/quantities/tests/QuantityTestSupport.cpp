/*
 * Turns tables, export runs and key presses into plain values that tests can compare with one
 * expectation. Records become joined texts, an export leaves the picker's filter and the message
 * texts, and Escape gives a bool. The dialog answers and the message recorder are locals of one
 * call, so nothing recorded in one run carries over to the next.
 */
#include "QuantityTestSupport.h"

#include "DLXCustomTableView.h"
#include "DLXQuantityWindow.h"
#include "DataTestEnvironment.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "XKQDialogs.h"
#include "XKQMessageBoxRecorder.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace quantitytest {

FreshEnvironment::FreshEnvironment()
{
    datatest::resetEnvironment();
}

QStringList rowsOf(const TVQTable &table, const QStringList &fields, const QString &filter)
{
    QStringList rows;
    const TVQRecordList records = table.selectRecords(filter);
    for (int i = 0; i < records.count(); ++i) {
        QStringList values;
        for (const QString &field : fields)
            values.append(records.record(i).asString(field));
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

ExportRun runExport(const std::function<void()> &exportAction, const QString &answeredPath)
{
    // Declared before the dialog answers, whose handler writes to it by reference; locals are
    // destroyed in reverse order, so it outlives that handler.
    ExportRun run;
    XKQDialogAnswers answers;
    answers.onFileDialog([&](const XKQFileDialogRequest &request) {
        run.asked = true;
        run.pickerFilter = request.filter;
        return answeredPath.isEmpty() ? QStringList() : QStringList{answeredPath};
    });
    XKQMessageBoxRecorder boxes;
    exportAction();
    for (const XKQMessageBoxRequest &box : boxes.requests())
        run.messages.append(box.text);
    return run;
}

bool escapeClosesFromSearchAndGrid(DLXQuantityWindow &window)
{
    bool closed = true;
    for (QWidget *focused :
         {static_cast<QWidget *>(window.filterEdit()), static_cast<QWidget *>(window.view())}) {
        // The first Escape is expected to hide the window, so without showing it again the grid's
        // press would pass untested.
        window.show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focused, &escape);
        closed = closed && !window.isVisible();
    }
    return closed;
}

QString picturesFolder()
{
    const QString folder = QStringLiteral(LOFTWISE_PROGRAM_DIR "/../pictures");
    QDir().mkpath(folder);
    return folder;
}

void savePicture(QWidget *widget, const QString &name)
{
    // Shown, so that its layouts and tab bars take the size the user sees.
    widget->show();
    QApplication::processEvents();
    // A failed save is reported with the picture's name, and the test goes on.
    EXPECT_TRUE(widget->grab().save(picturesFolder() + QLatin1Char('/') + name + ".png"))
        << name.toStdString();
}

} // namespace quantitytest
