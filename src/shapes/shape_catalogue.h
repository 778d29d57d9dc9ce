// The shape body catalogue: body modules found by module name ("shape_" + body
// name, or "roundbutton"), each read from <folder>/<name>.json when first needed
// and kept loaded. A file that cannot be read gives one console line and no module.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shapes/shape_body.h"

namespace nz::shapes {

class ShapeCatalogue {
 public:
  using Console = std::function<void(std::string_view)>;

  // folder: where the body files live (the resources' "shapes"); console: one line per failure.
  ShapeCatalogue(std::filesystem::path folder, Console console);

  // The module of that name, loaded on first use; nullptr when it cannot be loaded
  // (reported once, and not retried). The module lives as long as the catalogue.
  const BodyModule* load(std::string_view moduleName);

  // Shorthand for load(moduleName)->physicsData(scale); nullopt when the module is missing.
  std::optional<ShapeBody> physicsData(std::string_view moduleName, double scale = 1);

  // "shape_" followed by the body name, hyphen and case intact.
  static std::string moduleName(std::string_view bodyName);

 private:
  std::unique_ptr<BodyModule> read(std::string_view moduleName) const;

  std::filesystem::path folder_;
  Console console_;
  std::map<std::string, std::unique_ptr<BodyModule>, std::less<>> modules_;  // nullptr: failed
};

// A body file's text read as a module; nullptr, with the reason in `why`, when it breaks a rule.
std::unique_ptr<BodyModule> parseBodyModule(std::string_view text, std::string& why);

}  // namespace nz::shapes
