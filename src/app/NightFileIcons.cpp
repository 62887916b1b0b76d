#include "app/NightFileIcons.h"

#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QIcon>

#include <memory>

namespace {

constexpr const char* ProvidersName = "lumarelNightIcons";

// The day's icons, tinted. The dialog's file model asks it from a thread of
// its own too: it keeps no state but what it was made with.
class TTintedIconProvider : public QAbstractFileIconProvider {
public:
    TTintedIconProvider(const QAbstractFileIconProvider& day, std::function<QIcon(const QIcon&)> tint)
        : day_(day), tint_(std::move(tint)) {}
    QIcon icon(IconType type) const override { return tint_(day_.icon(type)); }
    QIcon icon(const QFileInfo& info) const override { return tint_(day_.icon(info)); }
    QString type(const QFileInfo& info) const override { return day_.type(info); }

private:
    const QAbstractFileIconProvider& day_;
    std::function<QIcon(const QIcon&)> tint_;
};

// Lives as long as its dialog (a child made after the dialog's file model,
// so gone after it) and holds both providers.
class TIconProviders : public QObject {
public:
    TIconProviders(QFileDialog& dialog, const std::function<QIcon(const QIcon&)>& tint)
        : QObject(&dialog), day_(dialog.iconProvider()) {
        setObjectName(QString::fromLatin1(ProvidersName));
        if (!day_) {
            fallback_ = std::make_unique<QFileIconProvider>();
            day_ = fallback_.get();
        }
        night_ = std::make_unique<TTintedIconProvider>(*day_, tint);
    }
    QAbstractFileIconProvider* day() const { return day_; }
    QAbstractFileIconProvider* night() const { return night_.get(); }

private:
    QAbstractFileIconProvider* day_;
    std::unique_ptr<QFileIconProvider> fallback_;
    std::unique_ptr<TTintedIconProvider> night_;
};

}  // namespace

void TintFileDialogIcons(QFileDialog& dialog, bool night, const std::function<QIcon(const QIcon&)>& tint) {
    // Found by its name: it is the only child of the dialog that bears it.
    auto* providers = static_cast<TIconProviders*>(
        dialog.findChild<QObject*>(QString::fromLatin1(ProvidersName), Qt::FindDirectChildrenOnly));
    if (!providers) {
        if (!night) return;
        providers = new TIconProviders(dialog, tint);
    }
    QAbstractFileIconProvider* wanted = night ? providers->night() : providers->day();
    if (dialog.iconProvider() != wanted) dialog.setIconProvider(wanted);
}
