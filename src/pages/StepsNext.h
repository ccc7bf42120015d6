#pragma once

#include "PageFrm.h"
#include "WizDefs.h"

#include <QLabel>
#include <QVBoxLayout>

// The page both steps pages move on to: the Sonde parameters page. While that
// page is not yet part of the tree, a bare frame with its title stands in for
// it, so that the steps pages can record their move and be tried end to end.
#if __has_include("SondeParams.h")
#include "SondeParams.h"
using StepsNextPage = SondeParams;
#else
class StepsNextPage : public PageFrm {
public:
    StepsNextPage(QWidget* parent, HalverdApp& controller) : PageFrm(parent, controller)
    {
        state().pages.currpage = halverd::Pages::SondeParams;
        auto* layout = new QVBoxLayout(pg_frm);
        auto* title = new QLabel(QStringLiteral("Sonde Parameters"), pg_frm);
        title->setFont(DfltFont());
        layout->addWidget(title);
        layout->addStretch(1);
        btn_next->setEnabled(false);
    }
    void updatevars() override { state().pages.currpage = halverd::Pages::SondeParams; }
};
#endif
