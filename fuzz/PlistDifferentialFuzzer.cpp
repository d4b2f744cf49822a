// The XML property-list reader against libplist's on arbitrary bytes: where the text is
// well-formed XML, both must give the same values or both refuse it.
#include "BundleKit/PlistDifferential.h"

#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  // The inspection fuzzer's inputs hold a property list after a length; read its corpus too.
  for (const std::span<const std::uint8_t> plist : {bytes, orvane::FuzzInput::split(bytes).plist}) {
    const std::string difference = orvane::BundleKit::xmlReadersDisagree(plist);
    if (difference.empty()) continue;
    std::fprintf(stderr, "the XML readers disagree: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
