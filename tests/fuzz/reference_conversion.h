#pragma once

// A second reading of integer text, written straight from the rules and kept deliberately plain
// (strings compared as strings, no arithmetic that could overflow), so that the fuzzer can check
// the real conversion against it. It is not derived from the production code.

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int32_t> referenceTextToInteger(std::string_view text);
