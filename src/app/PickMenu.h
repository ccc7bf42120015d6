#pragma once

#include <QComboBox>

// A drop-down menu that tells a real pick from a mere change of selection.
// QComboBox::activated also fires for the arrow keys and the mouse wheel
// over the closed menu; `picked` fires only when the user chooses an entry
// from the open popup, with the mouse or a key. Menus whose entries run an
// action ("Import") act on `picked` alone.
class PickMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PickMenu(QWidget* parent = nullptr);

    void hidePopup() override;

signals:
    void picked(int index);

private:
    bool closingPopup_ = false;
};
