// The references of the start-up benchmark: a bare Qt Widgets window of the
// wizard's smallest size, shown and painted, nothing else; with --text the
// same window showing one line of text, so that it also starts the font
// machinery every window with words on it needs.

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    if (argc == 2 && std::strcmp(argv[1], "--text") == 0)
        (new QVBoxLayout(&window))->addWidget(new QLabel(QStringLiteral("Welcome"), &window));
    window.resize(720, 546);
    window.show();
    return QApplication::exec();
}
