#pragma once

#include <QString>

// The product's vendor, name and version. They are given once, in the top
// CMakeLists.txt (project()'s VERSION, HALVERD_VENDOR, HALVERD_PRODUCT_NAME),
// and reach the code as compile definitions of the halverd_product target,
// which every target that shows them links.
#if !defined(HALVERD_VENDOR) || !defined(HALVERD_PRODUCT_NAME) || !defined(HALVERD_VERSION)
#error "HALVERD_VENDOR, HALVERD_PRODUCT_NAME and HALVERD_VERSION come from CMake: link the halverd_product target"
#endif

namespace product {

// The project's version: what --version prints after the program's name.
inline QString version()
{
    return QStringLiteral(HALVERD_VERSION);
}

// Vendor, name and version ("Vantrel Halverd" and the version): the title of
// the wizard's window and of its progress window, and the creator of the
// register map PDF.
inline QString title()
{
    return QStringLiteral(HALVERD_VENDOR " " HALVERD_PRODUCT_NAME " " HALVERD_VERSION);
}

}  // namespace product
