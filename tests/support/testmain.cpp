// The main of every test program but one with a main of its own: the
// tests, run as testrun.h says.

#include "testrun.h"

int main(int argc, char **argv) { return qeltest::runTests(argc, argv); }
