#pragma once

#include <string_view>

namespace Velmora {

// Each fuzzer defines this. Whatever the bytes, it must return: no crash, no exception, no hang.
void Fuzz(std::string_view bytes);

// Ends the run, so that the input is kept, when a reader has broken a promise.
void Expect(bool holds, const char* promise);

} // namespace Velmora
