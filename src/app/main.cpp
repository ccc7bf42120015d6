#include "HalverdApp.h"
#include "Prompter.h"
#include "Start.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtPrompter prompter;
    // The store exists with its defaults before the window is built.
    HalverdApp window(prompter, halverd::WizState{});
    window.show_frame<Start>();
    window.show();
    return QApplication::exec();
}
