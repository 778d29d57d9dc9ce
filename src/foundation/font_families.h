// The installed families that stand in for the game's font names, with the
// family used for any other name.
#pragma once

namespace nz::platform::display {
class FontBook;
}

namespace nz::foundation {

// Registers the stand-ins on `fonts`; called once, before any text is made.
void registerFontFamilies(platform::display::FontBook& fonts);

}  // namespace nz::foundation
