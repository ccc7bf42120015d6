#pragma once

#include "app/PromptBoxes.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class HalverdApp;
class Prompter;
class QLabel;
class QPushButton;
namespace halverd {
struct WizState;
}

// The frame every wizard page is built in: the banner picture on the left,
// the page area on the right and the navigation bar ("< Back", "Next >",
// "Cancel") along the bottom. A page fills `pg_frm` with its own widgets and
// implements the page protocol: nav, updatevars and NextPage.
class PageFrm : public QFrame {
    Q_OBJECT
public:
    PageFrm(QWidget* parent, HalverdApp& controller);
    ~PageFrm() override;

    // Called at the end of a page's constructor: sets up the navigation bar.
    // Both "< Back" and "Next >" work unless a page says otherwise.
    virtual void nav();
    // Called every time the page is shown, built or raised.
    virtual void updatevars() {}
    // A draft's answers replaced the store: a page built before shows them.
    virtual void draftResumed() {}
    // "Next >": validates, stores and asks the shell for the next page.
    virtual void NextPage() {}
    // The page's widget for a field its logic names, which takes the focus
    // when a box refuses its value; nullptr for a field the page lacks. Each
    // page maps its logic's fields to its widgets here, in one place.
    virtual QWidget* fieldWidget(halverd::pagelogic::FieldId field) const;

    // The "<<ShowFrame>>" event: the page was just built or raised. The
    // first field of the page takes the keyboard focus.
    void on_show_frame();

    // "< Back": shows the last page of the history. (Not named show(), which
    // would hide QWidget::show.)
    void goBack();

    // True when the text reads as a decimal number that is not below zero.
    static bool checkentry(const QString& value);
    // A modal error box; returns when the user has closed it.
    void errorwindow(const QString& title, const QString& message);

    // The page title font.
    static QFont DfltFont();

    // The page's fields in Tab order; the navigation buttons follow them.
    // Null entries are skipped, so optional fields can be listed as they are.
    void setFieldOrder(const QList<QWidget*>& fields);
    // Gives the keyboard focus to the first field that can take it.
    void focusFirstField();

    QFrame* container = nullptr;
    QFrame* pg_frm = nullptr;
    QLabel* banner_imglbl = nullptr;
    QFrame* navframe = nullptr;
    QPushButton* btn_back = nullptr;
    QPushButton* btn_next = nullptr;
    QPushButton* btn_cancel = nullptr;

protected:
    // A field and the object name of its widget on the page.
    struct FieldName {
        halverd::pagelogic::FieldId field;
        const char* objectName;
    };
    // The page's widget of `field` by the page's table of its fields.
    QWidget* fieldByName(halverd::pagelogic::FieldId field, std::initializer_list<FieldName> table) const;
    // Return or Enter that no field used presses "Next >", as the default
    // button of a dialog; a popup or a focused button takes its own keys.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    halverd::WizState& state();
    Prompter& prompter();

    // Runs `action` once the page is on screen (queued after its first show,
    // or at once queued when it already shows). A box a page must open as it
    // comes up goes through here: a constructor never opens one, so a page
    // can be built without a box and the box stands over the page it is about.
    void afterShown(std::function<void()> action);

    // "Cancel": ends the run, writing nothing.
    virtual void cancelPressed();

    // Records this page in the history and shows the page numbered `number`.
    void moveTo(int number);
    // Moves on where a press of "Next >" leads; nothing when it ended here.
    void moveOn(const halverd::pagelogic::NextPage& next);
    // The boxes of this page's "Next >", shown through the Prompter.
    PromptBoxes boxes();

    HalverdApp& controller;

private:
    QList<QPointer<QWidget>> fields_;
    std::vector<std::function<void()>> afterShown_;
    bool shownOnce_ = false;
};
