// Reading body files: one JSON object with "name", "parts" and an optional
// "outline" (plus "source", which only records where the silhouette came from).
#include "shapes/shape_catalogue.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace nz::shapes {

namespace {

constexpr std::string_view kModulePrefix = "shape_";

using Json = nlohmann::json;


// Reads a flat x, y list. The limits count vertices, not numbers, and one bad entry rejects the
// whole list.
std::optional<std::vector<double>> readVertices(const Json& list, std::size_t minVertices,
                                                std::size_t maxVertices) {
  // With limits 3 and 8 the list must hold 6 to 16 numbers: 7 fails as odd, 4 as too short.
  if (!list.is_array() || list.size() % 2 != 0 || list.size() < 2 * minVertices ||
      list.size() > 2 * maxVertices) {
    return std::nullopt;
  }
  std::vector<double> out;
  out.reserve(list.size());
  for (const auto& value : list) {
    if (!value.is_number()) return std::nullopt;
    out.push_back(value.get<double>());
  }
  return out;
}

std::optional<std::uint16_t> readBits(const Json& object, const char* key) {
  auto it = object.find(key);
  // A number written as 1.0 is stored as floating point and is refused here.
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  auto value = it->get<std::int64_t>();
  // Checked before narrowing, as 65536 would otherwise wrap to 0. 65535 passes and -1 fails; a
  // value too large for int64 turns negative in the conversion and fails as well.
  if (value < 0 || value > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

// Whole numbers count too, so a density of 2 reads as 2.0.
std::optional<double> readReal(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

// No field falls back to ShapeFixture's defaults: a part missing any of them is refused. Unknown
// keys are ignored.
std::optional<ShapeFixture> readFixture(const Json& part) {
  if (!part.is_object()) return std::nullopt;
  auto density = readReal(part, "density");
  auto friction = readReal(part, "friction");
  auto bounce = readReal(part, "bounce");
  auto filter = part.find("filter");
  auto shape = part.find("shape");
  if (!density || !friction || !bounce || filter == part.end() || !filter->is_object() ||
      shape == part.end()) {
    return std::nullopt;
  }
  auto category = readBits(*filter, "categoryBits");
  auto mask = readBits(*filter, "maskBits");
  auto vertices = readVertices(*shape, 3, 8);
  if (!category || !mask || !vertices) return std::nullopt;
  // Filled by position, so this order must follow the member order of ShapeFixture and
  // CollisionFilter.
  return ShapeFixture{*density, *friction, *bounce, {*category, *mask}, std::move(*vertices)};
}

}  // namespace

ShapeCatalogue::ShapeCatalogue(std::filesystem::path folder, Console console)
    : folder_(std::move(folder)), console_(std::move(console)) {}

std::string ShapeCatalogue::moduleName(std::string_view bodyName) {
  std::string name{kModulePrefix};
  name.append(bodyName);
  return name;
}

const BodyModule* ShapeCatalogue::load(std::string_view moduleName) {
  auto it = modules_.find(moduleName);
  if (it == modules_.end()) {
    // A failed read is stored as nullptr under its name, which keeps later calls from reading the
    // file and reporting again.
    it = modules_.emplace(std::string{moduleName}, read(moduleName)).first;
  }
  return it->second.get();
}

std::optional<ShapeBody> ShapeCatalogue::physicsData(std::string_view moduleName, double scale) {
  const BodyModule* module = load(moduleName);
  if (module == nullptr) return std::nullopt;
  return module->physicsData(scale);
}

std::unique_ptr<BodyModule> ShapeCatalogue::read(std::string_view moduleName) const {
  // "shape_<body>" lives in <body>.json; any other module in a file of its own name.
  std::string_view stem = moduleName;
  // Both "shape_heart" and "heart" lead to heart.json, but load keeps them under separate names,
  // as two modules. The prefix is taken off once only.
  if (stem.starts_with(kModulePrefix)) stem.remove_prefix(kModulePrefix.size());
  const auto path = folder_ / (std::string{stem} + ".json");
  auto fail = [&](std::string_view why) {
    // An empty console function is allowed; failures then go unreported.
    if (console_) {
      std::ostringstream line;
      line << "Shape body " << moduleName << " not loaded: " << why << " (" << path.string() << ")";
      console_(line.str());
    }
    return nullptr;
  };
  // Reached by the bare name "shape_" as well as by an empty one.
  if (stem.empty()) return fail("no body name");

  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("file missing");
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string why;
  auto module = parseBodyModule(text, why);
  if (!module) return fail(why);
  return module;
}

std::unique_ptr<BodyModule> parseBodyModule(std::string_view text, std::string& why) {
  auto fail = [&why](std::string_view reason) {
    why = reason;
    return nullptr;
  };
  // With exceptions off, malformed text comes back as a discarded value, tested on the next line.
  const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) return fail("not a JSON object");

  auto name = root.find("name");
  if (name == root.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
    return fail("no body name");
  }
  auto parts = root.find("parts");
  if (parts == root.end() || !parts->is_array() || parts->empty()) return fail("no parts");
  ShapeFixtures fixtures;
  fixtures.reserve(parts->size());
  for (const auto& part : *parts) {
    auto fixture = readFixture(part);
    // One bad part fails the whole file, so a body is never loaded with some of its parts missing.
    if (!fixture) return fail("a part lacks its material, filter or 3 to 8 vertices");
    fixtures.push_back(std::move(*fixture));
  }
  std::optional<std::vector<double>> outline;
  // A missing outline is fine and leaves the body without a boundary. One that is present but
  // malformed, null included, fails the file.
  if (auto found = root.find("outline"); found != root.end()) {
    // Halved because readVertices doubles the limit; the full maximum would overflow there.
    outline = readVertices(*found, 3, std::numeric_limits<std::size_t>::max() / 2);
    if (!outline) return fail("outline is not a list of at least 3 vertices");
  }
  std::map<std::string, ShapeFixtures, std::less<>> bodies;
  // The body is keyed by the name inside the file, not by the file or module name, so
  // ShapeBody::get must be asked for that name.
  bodies.emplace(name->get<std::string>(), std::move(fixtures));
  return std::make_unique<BodyModule>(std::move(bodies), std::move(outline));
}

}  // namespace nz::shapes
