#pragma once

#include "support/PageFixture.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <map>

// What the page tests type into a page and set in or expect of the store,
// written as their tables write it: "name=value;name=value".

// A store key's value as the tables name it: a key of PROFILERDEFS, else of
// WIZARDDEFS; "M" is the profile duration without the stabilising delays
// (ProfDur_NoStabDly of Vars).
inline QString storedValue(const halverd::WizState& state, const QString& key)
{
    if (key == u"M")
        return QString::number(state.vars.ProfDur_NoStabDly);
    const auto k = key.toStdString();
    auto v = state.PROFILERDEFS.find(k);
    return QString::fromStdString(v ? *v : state.WIZARDDEFS.at(k));
}

// Sets each "KEY=value" of `pairs`: in PROFILERDEFS where it holds the key,
// else in WIZARDDEFS.
inline void setStored(halverd::WizState& state, const QString& pairs)
{
    for (const auto& pair : pairs.split(u';', Qt::SkipEmptyParts)) {
        const auto kv = pair.split(u'=');
        const auto key = kv[0].toStdString();
        auto& dict = state.PROFILERDEFS.contains(key) ? state.PROFILERDEFS : state.WIZARDDEFS;
        dict.set(key, kv.value(1).toStdString());
    }
}

// Each "KEY=value" of `pairs` is what `stored` gives for KEY.
template <class Stored>
void compareStored(const QString& pairs, Stored stored)
{
    for (const auto& pair : pairs.split(u';', Qt::SkipEmptyParts)) {
        const QString key = pair.split(u'=')[0];
        QCOMPARE(key + u'=' + stored(key), pair);
    }
}
// The same, against the store as `storedValue` reads it.
inline void compareStored(const halverd::WizState& state, const QString& pairs)
{
    compareStored(pairs, [&state](const QString& key) { return storedValue(state, key); });
}

// How `fillEntries` checks the entry it types into: that the page has it,
// or also that the page shows it.
enum class EntryCheck { Exists, Shown };

// Types the values of "f=value;..." into the page's entries, `entries`
// giving each field's entry by its object name.
inline void fillEntries(PageFixture& fx, const std::map<QString, const char*>& entries, const QString& pairs,
                        EntryCheck check = EntryCheck::Shown)
{
    for (const auto& pair : pairs.split(u';', Qt::SkipEmptyParts)) {
        const auto kv = pair.split(u'=');
        auto* e = fx.find<QLineEdit>(entries.at(kv[0]));
        if (check == EntryCheck::Shown)
            QVERIFY2(e && e->isVisibleTo(fx.page()), qPrintable(kv[0]));
        else
            QVERIFY2(e, qPrintable(kv[0]));
        PageFixture::type(e, kv.value(1));
    }
}

// The boxes the Prompter showed since it was last asked, in order; an
// expected text ending in "*" is a prefix of the box shown.
inline void compareBoxes(PageFixture& fx, const QStringList& expected)
{
    const QStringList shown = fx.prompter.take();
    QCOMPARE(shown.size(), expected.size());
    for (int i = 0; i < shown.size(); ++i) {
        if (expected[i].endsWith(u'*'))
            QVERIFY2(shown[i].startsWith(expected[i].chopped(1)), qPrintable(shown[i]));
        else
            QCOMPARE(shown[i], expected[i]);
    }
}
