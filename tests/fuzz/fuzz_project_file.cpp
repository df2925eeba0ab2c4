// libFuzzer target: see FuzzEntries.h.
#include "FuzzEntries.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string finding = kordel::fuzz::projectFile(data, size);
    // libFuzzer does not see the returned text, so a finding must abort for the input to be
    // reported.
    if (!finding.empty()) {
        std::fprintf(stderr, "finding: %s\n", finding.c_str());
        std::abort();
    }
    return 0;
}
