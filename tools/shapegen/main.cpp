// shapegen: makes every body file, shape image and icon of the catalogue from the
// silhouettes listed in tools/shapegen/catalogue.txt.
//   shapegen --root DIR [--only id,id] [--preview DIR] [--sheet FILE.png] [--check]
#include <iomanip>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "body.h"
#include "geometry.h"
#include "output.h"

// Parses the options, reads the catalogue, then runs one of three modes: check, contact sheet or
// generation. Exit code 2 means a bad argument, 1 a failure.
int main(int argc, char** argv) {
  std::filesystem::path root = ".";
  std::filesystem::path preview;
  std::filesystem::path sheet;
  std::set<std::string> only;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advances i so that the value is not parsed as an option itself. An option at the very end
    // gets an empty string.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--root") root = value();
    else if (arg == "--preview") preview = value();
    else if (arg == "--sheet") sheet = value();
    else if (arg == "--check") check = true;
    else if (arg == "--only") {
      std::istringstream ids(value());
      for (std::string id; std::getline(ids, id, ',');) only.insert(id);
    } else {
      std::cerr << "shapegen: unknown argument " << arg << "\n";
      return 2;
    }
  }
  std::string error;
  const auto entries = shapegen::readCatalogue(root / "tools/shapegen/catalogue.txt", error);
  if (entries.empty()) {
    std::cerr << "shapegen: " << error << "\n";
    return 1;
  }
  // Takes precedence over --sheet and works on the files already on disk. It covers the whole
  // catalogue, whatever --only says.
  if (check) {
    const int failures = shapegen::checkImages(entries, root);
    std::cout << "shapegen: " << failures << " images disagree with their bodies\n";
    return failures == 0 ? 0 : 1;
  }
  if (!sheet.empty()) {
    if (!shapegen::writeContactSheet(root, root / "tools/shapegen/levels.txt", sheet, error)) {
      std::cerr << "shapegen: " << error << "\n";
      return 1;
    }
    return 0;
  }
  if (!preview.empty()) std::filesystem::create_directories(preview);
  int failures = 0;
  for (const auto& entry : entries) {
    if (!only.empty() && only.count(entry.id) == 0) continue;
    // A failed entry is reported and counted, and the rest still get made; the count decides the
    // exit code.
    auto body = shapegen::buildBody(entry, root, error);
    if (!body) {
      std::cerr << "shapegen: " << entry.id << ": " << error << "\n";
      ++failures;
      continue;
    }
    shapegen::writeBodyJson(entry, *body, root / "assets/shapes" / (entry.id + ".json"));
    if (entry.image) shapegen::writeImages(entry, *body, root / "assets/images/shapes");
    // Must follow writeImages, because the preview renders the SVG files from disk.
    if (!preview.empty()) shapegen::writePreview(entry, *body, root, preview / (entry.id + ".png"));
    // A vertex shared by several parts counts once for each: a square cut into two triangles gives
    // 6.
    std::size_t vertices = 0;
    for (const auto& part : body->parts) vertices += part.size();
    std::cout << std::left << std::setw(16) << entry.id << " outline " << std::setw(3) << body->outline.size()
              << " parts " << std::setw(3) << body->parts.size() << " part vertices " << std::setw(4) << vertices
              << " fit " << std::fixed << std::setprecision(3) << body->silhouetteIou << "\n";
  }
  return failures == 0 ? 0 : 1;
}
