// A fresh process for the trace tests: the trace reads its switch and start time once per
// process, so each case needs its own.
//   orvane-trace-probe <label>…                      marks each label in order
//   orvane-trace-probe --threads <n> <count> <label>  n threads each mark the label count times
#include "Base/Trace.h"

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--threads") {
    const int threadCount = std::atoi(argv[2]);
    const int markCount = std::atoi(argv[3]);
    const std::string label = argv[4];
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
      threads.emplace_back([&] {
        for (int i = 0; i < markCount; ++i) orvane::Trace::mark(label);
      });
    }
    for (std::thread& thread : threads) thread.join();
    return 0;
  }
  for (int i = 1; i < argc; ++i) orvane::Trace::mark(argv[i]);
  return 0;
}
