#pragma once

#include <QObject>

#include <functional>
#include <vector>

// Page test classes register themselves here so that one binary runs them
// all; `page_tests ClassName [qtest args]` runs one class.
// How long a test waits for a window to be shown or activated, or for its
// layout to settle: generous, because a busy machine can take seconds, and
// the wait ends as soon as the condition holds.
inline constexpr int kWindowTimeout = 30000;

namespace pagetests {

using Factory = std::function<QObject*()>;
int registerTest(const char* name, Factory make);

}  // namespace pagetests

#define HALVERD_PAGE_TEST(Class)                                                                                       \
    static const int halverdRegistered##Class = pagetests::registerTest(#Class, [] { return new Class; });
