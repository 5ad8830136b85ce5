// libFuzzer target for the text-to-integer conversion that the operand fields read with. On
// every input it checks that the conversion agrees with the reference reading of the rules
// (accepting exactly the same texts, with the same values), and that the result text of a
// 32-bit value taken from the input converts back to that value. Crashes and out-of-bounds
// reads are AddressSanitizer's to find.

#include "conversions.h"
#include "reference_conversion.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

[[noreturn]] void fail(const char *what, std::string_view text)
{
    std::fprintf(stderr, "%s for the text \"%.*s\" (%zu bytes)\n", what, static_cast<int>(text.size()),
                 text.data(), text.size());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const auto actual = runtime::textToInteger(text);
    const auto expected = referenceTextToInteger(text);
    if (actual.has_value() != expected.has_value())
        fail(actual ? "accepted a text the rules refuse" : "refused a text the rules accept", text);
    if (actual && *actual != *expected)
        fail("read a value other than the rules give", text);

    if (size >= sizeof(std::uint32_t)) {
        std::uint32_t pattern;
        std::memcpy(&pattern, data, sizeof pattern);
        const auto value = static_cast<std::int32_t>(pattern);
        const auto back = runtime::textToInteger(runtime::integerToText(value));
        if (!back || *back != value)
            fail("did not read back the result text of a value", runtime::integerToText(value));
    }
    return 0;
}
