#include "catalogue/ui/BSCMainForm.h"

TBSCMainForm::TBSCMainForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BSCMainForm"));
    // A fixed dialog frame: the layout is designed for this client size.
    setFixedSize(ClientWidth, ClientHeight);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(caption());
}

QString TBSCMainForm::caption() {
    return QStringLiteral(
        "The Bright Star Catalogue, 5th Revised Ed. (Preliminary Version) (Quellard+, 1991) - "
        "Lumarel");
}
