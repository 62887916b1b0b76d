#include "chart/window/ChartProgressWindow.h"

#include "app/ProgressForm.h"

#include <utility>

TChartProgressWindow::TChartProgressWindow(QWidget* owner, std::function<bool()> progressOption,
                                           std::function<bool()> starsLoaded)
    : owner_(owner), progressOption_(std::move(progressOption)), starsLoaded_(std::move(starsLoaded)) {}

TChartProgressWindow::~TChartProgressWindow() = default;

void TChartProgressWindow::BeginProgress(const std::string& message, bool force) {
    if (quiet_ || !chart::ProgressWindowAllowed(force, progressOption_(), starsLoaded_())) return;
    if (!form_) form_ = std::make_unique<TProgressForm>(owner_);
    form_->SetMessage(QString::fromStdString(message));
    form_->SetPosition(0);
    form_->show();
    form_->repaint();
}

void TChartProgressWindow::SetProgress(int percent) {
    if (form_) form_->SetPosition(percent);
}

void TChartProgressWindow::EndProgress() {
    form_.reset();
}
