#include "app/BSCPaths.h"
#include "app/LumarelApplication.h"
#include "catalogue/ui/BSCMainForm.h"

#include <cstdio>
#include <exception>

namespace {

// A start-up failure before any window: report it on the terminal and in a
// message box, then end the process.
int abortStartUp(int& argc, char** argv, const char* message) {
    std::fprintf(stderr, "lumarel: %s\n", message);
    LumarelApplication application(argc, argv);
    showErrorMessageBox(QString::fromUtf8(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        BSCPaths::Initialize();
    } catch (const std::exception& error) {
        return abortStartUp(argc, argv, error.what());
    }

    LumarelApplication application(argc, argv);
    TBSCMainForm mainForm;
    mainForm.show();
    return application.exec();
}
