#include "pages/SondeParams.h"
#include "app/Drag_and_Drop_Listbox.h"
#include "support/PageChecks.h"
#include "support/PageFixture.h"
#include "support/PageLayoutCheck.h"
#include "support/PageTestMain.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

using halverd::Pages;

using namespace Qt::Literals::StringLiterals;

namespace {

// The page before, so that "< Back" has somewhere to go and "Next >" comes
// back to the sonde page as the steps pages do.
using Before = PageBefore<Pages::ConstSteps, halverd::Pages::SondeParams>;

const QString kTempC = QString::fromUtf8("Temp (\u00b0C)");
const QString kPar1 = QString::fromUtf8("PAR Channel 1 (umol\u22c5s\u207b\u00b9\u22c5m\u207b\u00b2)");
const QString kVert = u"Vert Pos (m)"_s;

QStringList texts(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

}  // namespace

class SondeParamsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PageFixture> fx;
    SondeParams* page = nullptr;

    // Comes to the page from the page before, with a stored report order.
    void open(const std::string& order = {})
    {
        fx->state().LABVIEWDEFS.set("ProfileOrder", order);
        if (!fx->app->frame(Pages::ConstSteps)) {
            fx->state().pages.nextpage = Pages::ConstSteps;
            fx->app->show_frame<Before>();
        }
        fx->next();
        page = qobject_cast<SondeParams*>(fx->page());
        QVERIFY(page);
    }
    QStringList left() { return texts(input<QListWidget>(page, u"Vantrel Parameter List"_s)); }
    QStringList right() { return texts(input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)); }
    std::string labview(const char* key) { return fx->state().LABVIEWDEFS.at(key); }

    // A click on a left-column label, as the engineer picks it.
    void pick(const QString& label)
    {
        auto found = input<QListWidget>(page, u"Vantrel Parameter List"_s)->findItems(label, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(label));
        input<QListWidget>(page, u"Vantrel Parameter List"_s)->scrollToItem(found.first());
        QTest::mouseClick(
            input<QListWidget>(page, u"Vantrel Parameter List"_s)->viewport(), Qt::LeftButton, {},
            input<QListWidget>(page, u"Vantrel Parameter List"_s)->visualItemRect(found.first()).center());
    }
    void add(const QStringList& labels)
    {
        for (const auto& l : labels)
            pick(l);
        button(page, u" Add >> "_s)->click();
    }
    // Button 1 pressed on a right-column row, moved with the button held.
    void mouse(QEvent::Type type, int y)
    {
        QWidget* vp = input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->viewport();
        const QPoint pos(vp->width() / 2, y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, pos, vp->mapToGlobal(pos), button, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    int rowY(int row)
    {
        return input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)
            ->visualItemRect(input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->item(row))
            .center()
            .y();
    }
    void pressRight(int row) { mouse(QEvent::MouseButtonPress, rowY(row)); }

private slots:
    void init() { fx = std::make_unique<PageFixture>(false); }
    void cleanup()
    {
        page = nullptr;
        if (!fx)
            return;
        QVERIFY2(fx->prompter.unexpected.isEmpty(), qPrintable(fx->prompter.unexpected.join("; ")));
        fx.reset();
    }

    void freshColumns()
    {
        open();
        QCOMPARE(fx->state().pages.currpage, Pages::SondeParams);
        QCOMPARE(fx->state().SONDEPARAMS.size(), size_t(59));
        QCOMPARE(right(), QStringList{kVert});
        QCOMPARE(left().size(), 59);
        QCOMPARE(left().first(), kTempC);
        QCOMPARE(left().at(31), kPar1);  // non-ASCII labels shown as they are
        QCOMPARE(left().at(54), kVert);
        QVERIFY(input<QListWidget>(page, u"Vantrel Parameter List"_s)->selectedItems().isEmpty());
        QVERIFY(!input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->anchorEntry());
        QCOMPARE(input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->selectionMode(),
                 QAbstractItemView::SingleSelection);
        QCOMPARE(input<QListWidget>(page, u"Vantrel Parameter List"_s)->selectionMode(),
                 QAbstractItemView::MultiSelection);
        QCOMPARE(button(page, u" Add >> "_s)->text(), u" Add >> "_s);
        QCOMPARE(button(page, u" << Remove "_s)->text(), u" << Remove "_s);
        checkInputsNamed(page);
        QCOMPARE(input<QListWidget>(page, u"Vantrel Parameter List"_s)->accessibleName(), u"Vantrel Parameter List"_s);
        QCOMPARE(input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->accessibleName(),
                 u"Sonde Report Output"_s);
    }

    // The walk through Add and Remove that the page is built for, with the anchor rules.
    void addAndRemove()
    {
        open();
        button(page, u" << Remove "_s)->click();  // no entry pressed yet: nothing happens
        QCOMPARE(right(), QStringList{kVert});
        button(page, u" Add >> "_s)->click();  // nothing selected: nothing happens
        QCOMPARE(left().size(), 59);

        add({u"pH (pH)"_s, kTempC});
        QCOMPARE(right(), (QStringList{kTempC, u"pH (pH)"_s, kVert}));  // catalogue order, before the last
        QCOMPARE(left().size(), 57);
        QVERIFY(input<QListWidget>(page, u"Vantrel Parameter List"_s)->selectedItems().isEmpty());
        add({u"ORP (mV)"_s});
        QCOMPARE(right(), (QStringList{kTempC, u"pH (pH)"_s, u"ORP (mV)"_s, kVert}));

        // Temp goes back to the top; a second Remove takes the entry that
        // moved up into its place.
        pressRight(0);
        button(page, u" << Remove "_s)->click();
        QCOMPARE(left().first(), kTempC);
        QCOMPARE(right(), (QStringList{u"pH (pH)"_s, u"ORP (mV)"_s, kVert}));
        button(page, u" << Remove "_s)->click();
        QCOMPARE(right(), (QStringList{u"ORP (mV)"_s, kVert}));
        QCOMPARE(left().at(12), u"pH (pH)"_s);
        QVERIFY(input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->selectedItems().isEmpty());

        // After the last entry is removed, Remove does nothing.
        pressRight(1);
        button(page, u" << Remove "_s)->click();
        QCOMPARE(right(), QStringList{u"ORP (mV)"_s});
        button(page, u" << Remove "_s)->click();
        QCOMPARE(right(), QStringList{u"ORP (mV)"_s});
        QCOMPARE(left().count(kVert), 2);
    }

    // Vert Pos taken out of the fresh column is on the left twice; both go in.
    void duplicateParameter()
    {
        open();
        pressRight(0);
        button(page, u" << Remove "_s)->click();
        QCOMPARE(right(), QStringList());
        QCOMPARE(left().count(kVert), 2);
        button(page, u" << Remove "_s)->click();  // empty column: nothing
        for (int i = 0; i < input<QListWidget>(page, u"Vantrel Parameter List"_s)->count(); ++i)
            if (input<QListWidget>(page, u"Vantrel Parameter List"_s)->item(i)->text() == kVert)
                input<QListWidget>(page, u"Vantrel Parameter List"_s)->item(i)->setSelected(true);
        add({kTempC, u"pH (pH)"_s});
        QCOMPARE(right(), (QStringList{kTempC, u"pH (pH)"_s, kVert, kVert}));  // at the top of the empty column
        fx->next();
        QCOMPARE(labview("ProfileOrder"), "1,18,240,240");
        QCOMPARE(fx->prof("SDI_Output_Num"), "4");
        QCOMPARE(fx->state().vars.ParamNames, "Temp_C,pH,Vert_Pos_m,Vert_Pos_m");
    }

    void importStoredOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<int>("left");
        QTest::newRow("unknown ID") << "1,18,999" << QStringList{kTempC, u"pH (pH)"_s, u"UNKNOWN ID: 999"_s} << 57;
        QTest::newRow("repeated ID") << "1,1,240" << QStringList{kTempC, kVert} << 57;
        QTest::newRow("trailing comma") << "1,18," << QStringList{kTempC, u"pH (pH)"_s, u"UNKNOWN ID: "_s} << 57;
    }
    void importStoredOrder()
    {
        QFETCH(QString, order);
        QFETCH(QStringList, right);
        QFETCH(int, left);
        open(order.toStdString());
        QCOMPARE(this->right(), right);
        QCOMPARE(this->left().size(), left);
        // An unknown entry taken out goes nowhere.
        pressRight(int(right.size()) - 1);
        button(page, u" << Remove "_s)->click();
        QCOMPARE(this->right(), right.mid(0, right.size() - 1));
        QCOMPARE(this->left().size(), right.last().startsWith(u"UNKNOWN"_s) ? left : left + 1);
    }

    // The report column shown reaches the press: one press can show several
    // boxes; nothing is stored unless all pass. The cases of every check are
    // in the core's table.
    void checks_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("boxes");
        const QString order =
            u"Invalid Parameter Order: Vertical Position or Depth cannot be the first or second parameter"_s;
        const QString depth = u"Missing Depth Parameter: No Depth (m) or Vertical Position (m) parameter found"_s;
        const QString unknown = u"Invalid Parameter: Parameter ID is not valid, verify selections"_s;
        const QString number =
            u"Invalid Number of Parameters: Sonde will need configured to have at least 3 parameters"_s;
        QTest::newRow("vert first") << "240,1,18" << QStringList{order};
        QTest::newRow("unknown and short") << "1,999" << QStringList{depth, unknown, number};
        QTest::newRow("depth third passes") << "1,18,22" << QStringList{};
    }
    void checks()
    {
        QFETCH(QString, order);
        QFETCH(QStringList, boxes);
        open(order.toStdString());
        fx->next();
        QCOMPARE(fx->prompter.take(), boxes);
        QCOMPARE(fx->state().pages.currpage, boxes.isEmpty() ? Pages::Times : Pages::SondeParams);
        QCOMPARE(fx->prof("SDI_Output_Num"), boxes.isEmpty() ? "3" : "1");
        QCOMPARE(fx->state().MODBUSDEFS.at("MB_PFL_PARAM"), boxes.isEmpty() ? "\"1,18,22\"" : "");
    }

    void nextStoresTheOrder()
    {
        open();
        add({kTempC, u"pH (pH)"_s});
        fx->next();
        QVERIFY(fx->prompter.boxes.isEmpty());
        QCOMPARE(fx->prof("SDI_Output_Num"), "3");
        QCOMPARE(labview("ProfileOrder"), "1,18,240");
        QCOMPARE(fx->state().MODBUSDEFS.at("MB_PFL_PARAM"), "\"1,18,240\"");
        QCOMPARE(fx->state().vars.ParamNames, "Temp_C,pH,Vert_Pos_m");
        QCOMPARE(fx->state().pages.currpage, Pages::Times);
        QCOMPARE(fx->state().pages.prevpage.back(), Pages::SondeParams);

        // Back again: the stored order is shown. Edits then left with
        // "< Back" are lost; the non-ASCII label stores its ASCII name.
        fx->back();
        QCOMPARE(right(), (QStringList{kTempC, u"pH (pH)"_s, kVert}));
        pressRight(0);
        button(page, u" << Remove "_s)->click();
        fx->back();
        QCOMPARE(fx->state().pages.currpage, Pages::ConstSteps);
        fx->next();
        QCOMPARE(right(), (QStringList{kTempC, u"pH (pH)"_s, kVert}));
        add({kPar1});
        fx->next();
        QCOMPARE(labview("ProfileOrder"), "1,18,201,240");
        QCOMPARE(fx->state().vars.ParamNames, "Temp_C,pH,PAR_Ch1_umol_s^1m^2,Vert_Pos_m");
    }

    // The drag step on the real widget: press, motion with button 1 held.
    void dragWithTheMouse_data()
    {
        QTest::addColumn<int>("press");
        QTest::addColumn<QList<int>>("motions");  // rows; -1 is below the entries
        QTest::addColumn<QString>("order");       // stored on "Next >"
        QTest::newRow("third up") << 2 << QList<int>{1} << "1,19,18,240";
        QTest::newRow("third down") << 2 << QList<int>{3} << "1,18,240,19";
        QTest::newRow("below the list") << 1 << QList<int>{-1} << "1,18,240,19";
        QTest::newRow("first to the end") << 0 << QList<int>{1, 2, 3} << "18,19,240,1";
    }
    void dragWithTheMouse()
    {
        QFETCH(int, press);
        QFETCH(QList<int>, motions);
        QFETCH(QString, order);
        open("1,18,19,240");  // A, B, C, D
        const QString moved = right().at(press);
        pressRight(press);
        QCOMPARE(input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->order().curIndex(), size_t(press));
        for (int row : motions)
            mouse(QEvent::MouseMove,
                  row < 0 ? input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->viewport()->height() - 2
                          : rowY(row));
        mouse(QEvent::MouseButtonRelease, 0);
        // The entry was not selected before the press: dragging cleared it.
        QVERIFY(input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->selectedItems().isEmpty());
        // Motion without the button held moves nothing.
        const QStringList after = right();
        mouse(QEvent::MouseMove, rowY(0));
        QCOMPARE(right(), after);
        // The anchor went with the dragged entry.
        QCOMPARE(input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->anchorEntry(),
                 std::optional<std::string>(moved.toStdString()));
        fx->next();
        QCOMPARE(QString::fromStdString(labview("ProfileOrder")), order);
    }

    // Alt+Up / Alt+Down move the chosen entry, and the page works from the
    // keyboard alone: pick in the left column, add, order, remove, go on.
    void keyboardAlone()
    {
        open("1,240");
        fx->app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fx->app.get(), kWindowTimeout));
        QCOMPARE(QApplication::focusWidget(), input<QListWidget>(page, u"Vantrel Parameter List"_s));
        pressKey(Qt::Key_Home);
        pressKey(Qt::Key_Space);  // Temp (°F)
        for (int i = 0; i < 11; ++i)
            pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Space);  // pH (pH)
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(page, u" Add >> "_s));
        pressKey(Qt::Key_Space);
        QCOMPARE(right(), (QStringList{kTempC, QString::fromUtf8("Temp (\u00b0F)"), u"pH (pH)"_s, kVert}));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(page, u" << Remove "_s));
        pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s));
        pressKey(Qt::Key_End);
        pressKey(Qt::Key_Up);  // pH
        pressKey(Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(right(), (QStringList{kTempC, u"pH (pH)"_s, QString::fromUtf8("Temp (\u00b0F)"), kVert}));
        pressKey(Qt::Key_Down, Qt::AltModifier);
        pressKey(Qt::Key_Down, Qt::AltModifier);
        pressKey(Qt::Key_Down, Qt::AltModifier);  // already last: stays
        QCOMPARE(right(), (QStringList{kTempC, QString::fromUtf8("Temp (\u00b0F)"), kVert, u"pH (pH)"_s}));
        // Remove from the keyboard takes the entry chosen last.
        pressKey(Qt::Key_Home);
        pressKey(Qt::Key_Down);  // Temp (°F)
        pressKey(Qt::Key_Backtab);
        pressKey(Qt::Key_Space);
        QCOMPARE(right(), (QStringList{kTempC, kVert, u"pH (pH)"_s}));
        QCOMPARE(left().at(1), QString::fromUtf8("Temp (\u00b0F)"));
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Down, Qt::AltModifier);  // Vert Pos (m) last again
        pressKey(Qt::Key_Return);
        QCOMPARE(fx->state().pages.currpage, Pages::Times);
        QCOMPARE(labview("ProfileOrder"), "1,18,240");
    }

    void fitsAtDesktopFonts_data() { addDesktopFontRows(); }
    void fitsAtDesktopFonts()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        fx.reset();
        DesktopFont font(family, points);
        fx = std::make_unique<PageFixture>(false);
        open("1,18,19,20,21,37,223,47,48,101,106,108,112,145,190,191,193,194,234,242,201,202,240");
        checkFitsOnPage(page);
        saveScreenshot(fx->app.get(), u"sonde-parameters"_s, family, points);
        // Each heading stands directly on its list, at its left edge.
        for (QWidget* list : QList<QWidget*>{input<QListWidget>(page, u"Vantrel Parameter List"_s),
                                             input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)}) {
            QLabel* head = nullptr;
            for (auto* l : page->findChildren<QLabel*>())
                if (l->buddy() == list)
                    head = l;
            QVERIFY(head);
            const QRect h = rectInWindow(head);
            const QRect r = rectInWindow(list);
            QVERIFY2(r.top() - h.bottom() >= 0 && r.top() - h.bottom() <= 6,
                     qPrintable(list->objectName() + u": heading ends at "_s + QString::number(h.bottom())
                                + u", list starts at "_s + QString::number(r.top())));
            QVERIFY2(std::abs(h.left() - r.left()) <= 2, qPrintable(list->objectName()));
        }
        // The instruction reads with one space where its text has a tab.
        const QString shown = page->findChild<QLabel*>(u"instruction"_s)->text();
        QVERIFY2(shown.contains(u"Sonde report setup"_s) && !shown.contains(u'\t'), qPrintable(shown));
        // At 9 point the page fits the window's smallest size.
        if (points == 9)
            QCOMPARE(fx->app->size(), HalverdApp::kMinimumSize);
        // The longest label is not cut off.
        const QFontMetrics fm = input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->fontMetrics();
        QVERIFY(input<Drag_and_Drop_Listbox>(page, u"Sonde Report Output"_s)->viewport()->width()
                >= fm.horizontalAdvance(kPar1));
        fx.reset();
    }
};

HALVERD_PAGE_TEST(SondeParamsTest)
#include "SondeParamsTest.moc"
