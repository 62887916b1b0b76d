// main() of the widget test programs: one application object for the whole
// run, created before and destroyed after every test.
#include "app/LumarelApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    LumarelApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
