#pragma once

#include <QGuiApplication>

#include <memory>
#include <vector>

namespace cli {

// Drawing text needs an application object with a platform. Commands that
// render create one for their run; without a display the offscreen platform
// serves, unless the user chose one.
class TGuiSession {
public:
    TGuiSession();
    ~TGuiSession();

    TGuiSession(const TGuiSession&) = delete;
    TGuiSession& operator=(const TGuiSession&) = delete;

private:
    char name_[12] = "lumarel-cli";
    char platformOption_[10] = "-platform";
    char offscreen_[10] = "offscreen";
    std::vector<char*> arguments_;
    int argc_ = 0;
    std::unique_ptr<QGuiApplication> application_;
};

}  // namespace cli
