// main() of the widget test programs: one application object for the whole
// run, created before and destroyed after every test.
#include "app/LumarelApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widget tests need no screen; the build also runs these programs to list
    // their tests, where no display may exist.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    LumarelApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
