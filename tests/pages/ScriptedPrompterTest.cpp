#include "support/ScriptedPrompter.h"
#include "support/PageTestMain.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// An answer goes only to the box or dialog whose title it names.
class ScriptedPrompterTest : public QObject {
    Q_OBJECT

private slots:
    void answerForTheTitleAsked()
    {
        ScriptedPrompter p;
        p.answer(u"Blank CommMode"_s, true);
        p.answerFile(u"Select File"_s, u"/data/site.hvd"_s);
        p.answerChoice(u"Profile Direction Setup Mismatch"_s, 2);
        QVERIFY(p.askYesNo(nullptr, u"Blank CommMode"_s, u"load?"_s));
        QCOMPARE(p.openFile(nullptr, u"Select File"_s, {}), std::optional<QString>(u"/data/site.hvd"_s));
        QCOMPARE(p.askChoice(nullptr, u"Profile Direction Setup Mismatch"_s, u"m"_s, {u"A"_s, u"B"_s, u"C"_s}),
                 std::optional<int>(2));
        QVERIFY(p.unexpected.isEmpty());
        QCOMPARE(p.pendingAnswers(), 0);
    }

    // An answer scripted for another box is used up and not given: the
    // question is answered "Cancel", the dialog is closed, and both are
    // reported with the title the answer was for.
    void answerForAnotherTitleIsRefused()
    {
        ScriptedPrompter p;
        p.failAtOnce = false;  // the faults are made here on purpose
        p.answer(u"Large Number of Steps"_s, true);
        p.answerFile(u"Save Station File"_s, u"/data/site.hvd"_s);
        QVERIFY(!p.askOkCancel(nullptr, u"Profile Duration Conflict"_s, u"go on?"_s));
        QCOMPARE(p.openFile(nullptr, u"Select File"_s, {}), std::optional<QString>());
        QCOMPARE(p.pendingAnswers(), 0);
        QCOMPARE(p.problems(),
                 (QStringList{u"question nobody answered: Profile Duration Conflict: go on? (the next answer was "
                              u"scripted for \"Large Number of Steps\")"_s,
                              u"question nobody answered: Select File (the next answer was scripted for "
                              u"\"Save Station File\")"_s}));
    }

    // The right title with the wrong kind of answer fits no better.
    void answerOfAnotherKindIsRefused()
    {
        ScriptedPrompter p;
        p.failAtOnce = false;
        p.answer(u"Select File"_s, true);
        QCOMPARE(p.openFile(nullptr, u"Select File"_s, {}), std::optional<QString>());
        QCOMPARE(p.unexpected,
                 QStringList{u"Select File (the next answer, for \"Select File\", is not one this box takes)"_s});
    }

    // Switched on, as in every page test, the refusal fails the test at the
    // moment the box is asked, not when the fixture ends.
    void refusalFailsAtOnce()
    {
        ScriptedPrompter p;
        p.answer(u"Large Number of Steps"_s, true);
        QEXPECT_FAIL("", "an answer scripted for another box", Continue);
        QVERIFY(!p.askOkCancel(nullptr, u"Profile Duration Conflict"_s, u"go on?"_s));
        QCOMPARE(p.unexpected.size(), 1);
    }
};

HALVERD_PAGE_TEST(ScriptedPrompterTest)
#include "ScriptedPrompterTest.moc"
