#include "app/PickMenu.h"

#include <QTimer>

PickMenu::PickMenu(QWidget* parent) : QComboBox(parent)
{
    // The popup closes itself first and then reports the chosen entry as
    // activated, within the same event; a closed menu never calls hidePopup.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (closingPopup_) {
            closingPopup_ = false;
            emit picked(index);
        }
    });
}

void PickMenu::hidePopup()
{
    closingPopup_ = true;
    QComboBox::hidePopup();
    // A popup closed without a choice (Escape, a click elsewhere) is no pick.
    QTimer::singleShot(0, this, [this] { closingPopup_ = false; });
}
