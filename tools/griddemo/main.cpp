// Shows the table views over a generated tree of 100,000 rows: frozen rows and columns, tree
// mode, the filter row and a footer of two total rows. With --screenshot <file> the window is
// rendered offscreen to that PNG and the program exits.
#include "CorvaneFooterTableView.h"
#include "DemoTreeModel.h"
#include "GFilterView.h"
#include "ToolHelp.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QStyleFactory>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (answerHelp(argc, argv,
                   "usage: griddemo [--screenshot <picture.png>]\n"
                   "Shows the table views over a generated tree of 100,000 rows; with\n"
                   "--screenshot the window is rendered to the picture and the program ends.\n"))
        return 0;
    QString screenshot;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--screenshot")
            screenshot = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (!screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

    // 1,000 storeys of 99 elements and two total rows: 100,002 rows.
    DemoTreeModel model(QVector<int>(1000, 99), 2, 8);
    CorvaneFooterTableView view;
    view.setWindowTitle(QStringLiteral("griddemo"));
    view.resize(1000, 640);
    view.setTreeMode(true);
    view.setModel(&model);
    view.setFooterRowCount(2);
    view.setFixedRowCount(2);
    view.setFixedColCount(1);
    view.setColumnWidth(0, 170);
    view.setShowFilter(true);
    // Flat rows: storey k at (k - 1) * 100, its elements below it. Storey 2 is collapsed and
    // the body scrolled to storey 3 under the two frozen rows.
    view.collapseRow(100);
    view.show();
    view.setCurrentIndex(203, 2);
    view.scrollTo(view.model()->index(203, 2), CorvaneAbstractItemView::PositionAtCenter);
    if (screenshot.isEmpty())
        return app.exec();

    QApplication::processEvents();
    if (!view.grab().save(screenshot)) {
        std::fprintf(stderr, "griddemo: cannot write %s\n", qPrintable(screenshot));
        return 1;
    }
    return 0;
}
