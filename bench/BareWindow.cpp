// The reference of the start-up benchmark: a bare Qt Widgets window of the
// wizard's smallest size, shown and painted, nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(720, 546);
    window.show();
    return QApplication::exec();
}
