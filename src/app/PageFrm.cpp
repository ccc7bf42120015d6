/*
 * Builds the frame shared by the wizard's pages and runs the traffic between a page and the shell.
 * Showing a page goes through on_show_frame(), which refreshes the values and then places the
 * focus. A press of "Next >" runs the page's NextPage(), and moveOn() and moveTo() record the
 * current page before the shell shows another; "< Back" reads that record. Actions handed to
 * afterShown() wait for the first show event. The page numbers and history live in the
 * controller's state, not in the page.
 */
#include "app/PageFrm.h"

#include "app/HalverdApp.h"
#include "app/Picture.h"
#include "app/Prompter.h"
#include "app/Resources.h"
#include "text/NumText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

PageFrm::PageFrm(QWidget* parent, HalverdApp& controller_) : QFrame(parent), controller(controller_)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    container = new QFrame(this);
    outer->addWidget(container);
    auto* grid = new QGridLayout(container);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    // Spare height is shared 95 to 5 between the page and the navigation bar; spare width goes to
    // column 1, so the banner column does not grow.
    grid->setRowStretch(0, 95);
    grid->setRowMinimumHeight(0, 480);
    grid->setRowStretch(1, 5);
    grid->setRowMinimumHeight(1, 10);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 560);

    pg_frm = new QFrame(container);
    pg_frm->setObjectName(QStringLiteral("pg_frm"));
    pg_frm->setFrameShape(QFrame::Box);
    pg_frm->setLineWidth(2);
    grid->addWidget(pg_frm, 0, 1);

    banner_imglbl = new PictureLabel(QStringLiteral("images/stdpflbg.png"), container);
    banner_imglbl->setObjectName(QStringLiteral("banner_imglbl"));
    banner_imglbl->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    grid->addWidget(banner_imglbl, 0, 0);

    navframe = new QFrame(container);
    navframe->setObjectName(QStringLiteral("navframe"));
    navframe->setFrameShape(QFrame::Panel);
    navframe->setFrameShadow(QFrame::Raised);
    navframe->setLineWidth(2);
    grid->addWidget(navframe, 1, 0, 1, 2);

    auto* bar = new QHBoxLayout(navframe);
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addStretch(1);
    btn_back = new QPushButton(QStringLiteral("< Back"), navframe);
    btn_next = new QPushButton(QStringLiteral("Next >"), navframe);
    btn_cancel = new QPushButton(QStringLiteral("Cancel"), navframe);
    btn_back->setObjectName(QStringLiteral("btn_back"));
    btn_next->setObjectName(QStringLiteral("btn_next"));
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    btn_next->setDefault(true);
    // A focused navigation button takes Return as well as Space.
    for (auto* b : {btn_back, btn_next, btn_cancel})
        b->setAutoDefault(true);
    bar->addWidget(btn_back);
    bar->addWidget(btn_next);
    bar->addWidget(btn_cancel);

    connect(btn_back, &QPushButton::clicked, this, &PageFrm::goBack);
    // NextPage() and cancelPressed() are virtual and looked up at the click, so the page's own
    // versions run although the connections are made before its constructor body.
    connect(btn_next, &QPushButton::clicked, this, [this] { NextPage(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { cancelPressed(); });
}

PageFrm::~PageFrm() = default;

void PageFrm::nav()
{
    btn_back->setEnabled(true);
    btn_next->setEnabled(true);
}

void PageFrm::afterShown(std::function<void()> action)
{
    // Both branches end in a queued call, so the action runs from the event loop and not inside
    // the caller. With this page as the context object, a call still pending when the page is
    // destroyed is dropped.
    if (shownOnce_)
        QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
    else
        afterShown_.push_back(std::move(action));
}

void PageFrm::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (shownOnce_)
        return;
    // Set before the actions are queued; later show events return above, so the stored actions are
    // posted once.
    shownOnce_ = true;
    for (auto& action : afterShown_)
        QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
    afterShown_.clear();
}

void PageFrm::cancelPressed()
{
    controller.cancel();
}

void PageFrm::moveTo(int number)
{
    // With page 3 current, moveTo(5) sets nextpage to 5, appends 3 to prevpage and asks for page
    // 5. currpage must be read before showPage(), or the history could record the wrong page.
    auto& pages = controller.state().pages;
    pages.nextpage = number;
    pages.prevpage.push_back(pages.currpage);
    controller.showPage(number);
}

void PageFrm::moveOn(const halverd::pagelogic::NextPage& next)
{
    if (next)
        moveTo(*next);
}

PromptBoxes PageFrm::boxes()
{
    // The lookup calls the virtual fieldWidget() through `this`, so the boxes must not outlive the
    // page.
    return PromptBoxes(controller.prompter(), this, [this](halverd::pagelogic::FieldId f) { return fieldWidget(f); });
}

QWidget* PageFrm::fieldWidget(halverd::pagelogic::FieldId) const
{
    return nullptr;
}

QWidget* PageFrm::fieldByName(halverd::pagelogic::FieldId field, std::initializer_list<FieldName> table) const
{
    // The first row for the field decides. Its object name must equal the one set on the widget,
    // at any depth below the page; otherwise the result is nullptr.
    for (const FieldName& row : table)
        if (row.field == field)
            return findChild<QWidget*>(QString::fromLatin1(row.objectName));
    return nullptr;
}

void PageFrm::on_show_frame()
{
    // Runs first because it may enable, disable or hide fields, which decides where
    // focusFirstField() lands.
    updatevars();
    // Buttons of the page, like the navigation buttons, take Return when
    // they have the focus.
    for (auto* b : pg_frm->findChildren<QPushButton*>())
        b->setAutoDefault(true);
    focusFirstField();
}

void PageFrm::setFieldOrder(const QList<QWidget*>& fields)
{
    fields_.clear();
    QList<QWidget*> chain;
    for (auto* w : fields)
        if (w) {
            // Held as QPointer, so a field deleted later reads as null and is skipped when the
            // focus is placed.
            fields_ << w;
            chain << w;
        }
    chain << btn_back << btn_next << btn_cancel;
    // Links neighbours pairwise: fields A, null, B give A to B, B to Back, Back to Next, Next to
    // Cancel.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void PageFrm::focusFirstField()
{
    for (const auto& w : fields_) {
        // isVisibleTo(this) also accepts a field whose page is not on screen yet. The Tab test
        // passes over radio buttons that pagekit::oneTabStop() left with click focus only.
        if (!w || !w->isEnabled() || !w->isVisibleTo(this) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A page without fields: the first navigation button that works.
    for (auto* b : {btn_next, btn_back, btn_cancel})
        if (b->isEnabled()) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void PageFrm::keyPressEvent(QKeyEvent* event)
{
    // Enter on the keypad carries KeypadModifier, so that one is masked out; with Ctrl, Shift or
    // Alt held the key goes to QFrame.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~(Qt::KeypadModifier))) {
        if (btn_next->isEnabled() && btn_next->isVisible())
            btn_next->click();
        // Accepted even when "Next >" is disabled, so the key does not travel on to the parent.
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void PageFrm::goBack()
{
    // On the first page the history is empty and the press does nothing. The entry is only read
    // here, not removed.
    const auto& history = controller.state().pages.prevpage;
    if (!history.empty())
        controller.show_frame_back(history.back());
}

bool PageFrm::checkentry(const QString& value)
{
    return halverd::numtext::checkentry(value.toLocal8Bit().toStdString());
}

void PageFrm::errorwindow(const QString& title, const QString& message)
{
    controller.prompter().error(this, title, message);
}

QFont PageFrm::DfltFont()
{
    return QFont(QStringLiteral("Verdana"), 16);
}

halverd::WizState& PageFrm::state()
{
    return controller.state();
}

Prompter& PageFrm::prompter()
{
    return controller.prompter();
}
