#pragma once

// The program entry: chooses the windowed app, the terminal report or the design preview from
// the first argument.
namespace orvane::Main {

/// Runs the mode the arguments ask for; returns the process exit status.
int main(int argc, char** argv);

} // namespace orvane::Main
