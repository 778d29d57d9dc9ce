// The shape body files: any text is a module that builds its scaled copies,
// or a reason it is not one, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shapes/shape_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto module = nz::shapes::parseBodyModule(text, why);
    if (!module) {
        if (why.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (const double scale : {1.0, 0.5}) {
        auto body = module->physicsData(scale);
        for (const auto& [name, parts] : body.data)
            if (parts.empty() || body.get(name) == nullptr) __builtin_trap();
        (void)body.getBoundary();
    }
    return 0;
}
