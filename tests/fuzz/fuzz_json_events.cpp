// The batch tool's own JSON reader against nlohmann's parser on any bytes: the
// same events in the same order, and the same verdict.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "../requests/json_events_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sueldara::batch::test::BothReadings r = sueldara::batch::test::readBoth(text);
    if (!r.same()) {
        std::fprintf(stderr, "the readers differ: ours %d\n%s\nnlohmann's %d\n%s\n", r.oursAccepted, r.ours.c_str(),
                     r.theirsAccepted, r.theirs.c_str());
        std::abort();
    }
    return 0;
}
