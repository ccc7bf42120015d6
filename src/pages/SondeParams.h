#pragma once

#include "app/PageFrm.h"
#include "app/PageKit.h"

class Drag_and_Drop_Listbox;
class QLabel;
class QListWidget;
class QPushButton;

// The Sonde parameters page: the engineer copies the sonde's own report setup
// into the station. The left column offers the parameter catalogue of the
// sonde family; " Add >> " moves the chosen parameters into the right column,
// which holds the sonde's output order and is put in order by dragging (or
// with Alt+Up / Alt+Down). Both columns are rebuilt from the catalogue and
// the stored order every time the page is shown, so edits survive only a
// successful "Next >", which stores the count, the ID list and the names.
class SondeParams : public PageFrm {
    Q_OBJECT
public:
    SondeParams(QWidget* parent, HalverdApp& controller);

    void updatevars() override;
    void NextPage() override;

private:
    // Fills both columns from the catalogue and the stored order.
    void paramslist();
    void addparam();
    void remparam();

    QListWidget* paramList = nullptr;             // the catalogue labels not chosen
    Drag_and_Drop_Listbox* reportList = nullptr;  // the sonde's output order
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;

    void build();
    void fillLeft(const std::vector<std::string>& labels);
    QString display(const std::string& entry) const;
};
