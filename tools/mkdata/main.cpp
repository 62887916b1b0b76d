/*
 * Hands the arguments after the program name to runMkdata with standard output and error, and
 * exits with its result.
 */
#include "mkdata/MkdataMain.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return mkdata::runMkdata(arguments, std::cout, std::cerr);
}
