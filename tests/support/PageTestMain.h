#pragma once

#include <QObject>

#include <functional>
#include <vector>

// Page test classes register themselves here so that one binary runs them
// all; `page_tests ClassName [qtest args]` runs one class.
namespace pagetests {

using Factory = std::function<QObject*()>;
int registerTest(const char* name, Factory make);

} // namespace pagetests

#define HALVERD_PAGE_TEST(Class)                                                                                   \
    static const int halverdRegistered##Class = pagetests::registerTest(#Class, [] { return new Class; });
