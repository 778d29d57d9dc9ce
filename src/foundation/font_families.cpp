/*
 * Gives a FontBook one alias per game font name, then a fallback. The spelling
 * "native.systemFontBold" must match kSystemBoldFont, the wheel's default font.
 */
#include "foundation/font_families.h"

#include "platform/display/fonts.h"

namespace nz::foundation {

void registerFontFamilies(platform::display::FontBook& fonts) {
    fonts.addAlias("ComicBookCommandoBold", "Comic Neue:bold");
    fonts.addAlias("EightyPercentCaps", "Bebas Neue");
    fonts.addAlias("Helvetica", "Nimbus Sans");
    fonts.addAlias("Helvetica-Bold", "Nimbus Sans:bold");
    fonts.addAlias("native.systemFontBold", "DejaVu Sans:bold");
    fonts.addAlias("native.systemFont", "DejaVu Sans");
    fonts.setFallback("DejaVu Sans");
}

}  // namespace nz::foundation
