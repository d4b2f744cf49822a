#include "Main/Main.h"

// The process entry, and the only place that ends the process: with the status the mode gave.
int main(int argc, char** argv) { return orvane::Main::main(argc, argv); }
