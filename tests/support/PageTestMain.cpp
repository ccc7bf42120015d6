#include "support/PageTestMain.h"

#include <QApplication>
#include <QFont>
#include <QTest>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace pagetests {

static std::map<std::string, Factory>& registry()
{
    static std::map<std::string, Factory> tests;
    return tests;
}

int registerTest(const char* name, Factory make)
{
    registry().emplace(name, std::move(make));
    return 0;
}

}  // namespace pagetests

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt Test stops a test function after five minutes. A table of layout
    // checks on a starved machine can take longer without anything being
    // wrong; a hung test is still stopped, later.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    // Wine hands no QT_ variable to a Windows program: the folder of the
    // fonts the offscreen platform reads comes under a name of our own.
    if (qEnvironmentVariableIsSet("HALVERD_TEST_FONTS") && !qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("HALVERD_TEST_FONTS"));
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Every machine draws the pages in the same face, one the install script
    // installs, whatever its font configuration would pick by default.
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("DejaVu Sans"));
    QApplication::setFont(font);

    std::string only;
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (i == 1 && argv[i][0] != '-')
            only = argv[i];
        else
            args.push_back(argv[i]);
    }
    if (only == "--list") {
        for (const auto& [name, make] : pagetests::registry())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    int failed = 0;
    bool ran = false;
    for (const auto& [name, make] : pagetests::registry()) {
        if (!only.empty() && name != only)
            continue;
        ran = true;
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
    }
    if (!ran) {
        std::fprintf(stderr, "no page test named %s\n", only.c_str());
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
