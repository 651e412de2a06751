#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("Loftwise"),
                             QStringLiteral("The main window is not available yet."));
    return 0;
}
