#pragma once

// The choice of mode: the windowed app, the terminal report or the design preview, from the
// first argument.
namespace orvane::Main {

/// Runs the mode the arguments ask for and returns the process exit status; ends nothing
/// itself, so that `main` alone ends the process.
int main(int argc, char** argv);

} // namespace orvane::Main
