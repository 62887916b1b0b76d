#pragma once

#include <functional>

class QFileDialog;
class QIcon;

// A file dialog's folder and file icons come from its icon provider, not
// from its widgets: by night the dialog gets a provider that tints each icon
// of its own provider, by day its own provider back.
void TintFileDialogIcons(QFileDialog& dialog, bool night, const std::function<QIcon(const QIcon&)>& tint);
