/*
 * Hands the process arguments to orvane::Main and returns its exit status.
 */
#include "OrvaneApp/Main.h"

int main(int argc, char** argv) { return orvane::Main::main(argc, argv); }
