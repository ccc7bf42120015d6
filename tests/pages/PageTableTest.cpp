#include "pagelogic/PageOrder.h"
#include "support/PageFixture.h"
#include "support/PageTestMain.h"

#include <QLabel>
#include <QTest>

// The page catalogue follows the page table row for row: every page of the
// table has its widgets, and the page they build is the page of that row.
class PageTableTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { fx.reset(); }

    void catalogueFollowsTheTable()
    {
        const auto rows = halverd::pageorder::pages();
        const auto makers = pageCatalogue();
        QCOMPARE(makers.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(makers[i].number, rows[i].number);
            QVERIFY(makers[i].make);
        }
        fx = std::make_unique<PageFixture>(false);
        QCOMPARE(makePage(0, fx->app->container, *fx->app), nullptr);
    }

    void everyPageIsBuiltByItsRow_data()
    {
        QTest::addColumn<int>("number");
        for (const auto& row : halverd::pageorder::pages())
            QTest::newRow(std::string(row.name).c_str()) << row.number;
    }
    // Shown by the window, the page stands at its own number and shows the
    // table's title (the Review page shows its summary in place of one).
    void everyPageIsBuiltByItsRow()
    {
        QFETCH(int, number);
        fx = std::make_unique<PageFixture>();
        fx->app->showPage(number);
        QVERIFY(fx->app->frame(number));
        QCOMPARE(fx->page(), fx->app->frame(number));
        QCOMPARE(fx->state().pages.currpage, number);
        if (number == halverd::Pages::Review)
            return;
        const QString title = QString::fromUtf8(halverd::pageorder::pageTitle(number));
        bool shown = false;
        for (auto* label : fx->page()->findChildren<QLabel*>())
            shown = shown || label->text() == title;
        QVERIFY2(shown, qPrintable(title));
        fx->prompter.take();
    }

private:
    std::unique_ptr<PageFixture> fx;
};

HALVERD_PAGE_TEST(PageTableTest)
#include "PageTableTest.moc"
