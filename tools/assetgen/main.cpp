// assetgen: builds the game's resource folder from assets/ (see assets/MANIFEST.md).
//   assetgen --source assets --out build/resources [--jobs N] [--force]
//   assetgen --out build/resources --contact-sheet sheet.png [--only images/ui]
// Outputs newer than their sources and than the tool itself are left alone.
#include "catalogue.h"
#include "raster.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace nz::assetgen {
// Both return an empty string on success, or else the message that main prints.
std::string writeSound(const SoundRecipe& recipe, const std::filesystem::path& outDir);
std::string makeContactSheet(const std::filesystem::path& resources, const std::string& only,
                             const std::filesystem::path& out);
}  // namespace nz::assetgen

namespace {
namespace fs = std::filesystem;
using namespace nz::assetgen;

// One unit of work. run returns an empty string on success or an error message, and is called from
// a worker thread, so it has to own what it uses. Empty inputs mean the outputs depend on the tool
// alone.
struct Job {
  std::string label;
  std::vector<fs::path> inputs;
  std::vector<fs::path> outputs;
  std::function<std::string()> run;
};

// A non-empty contactSheet switches main from building to drawing the sheet, the one mode that
// reads only. jobs at 0 means one thread for each hardware thread.
struct Options {
  fs::path source = "assets";
  fs::path out = "build/resources";
  fs::path contactSheet;
  std::string only;
  unsigned jobs = 0;
  bool force = false;
};

// A file whose time can't be read counts as the oldest possible, so a missing input doesn't force
// a rebuild by itself.
fs::file_time_type mtime(const fs::path& p) {
  std::error_code ec;
  const auto t = fs::last_write_time(p, ec);
  return ec ? fs::file_time_type::min() : t;
}

// Starting from the tool's own time makes a rebuilt tool remake everything, including jobs without
// inputs. One missing or older output is enough to run the whole job again; equal times count as
// up to date.
bool upToDate(const Job& job, fs::file_time_type toolTime) {
  fs::file_time_type newestInput = toolTime;
  for (const auto& in : job.inputs) newestInput = std::max(newestInput, mtime(in));
  for (const auto& out : job.outputs) {
    std::error_code ec;
    if (!fs::exists(out, ec) || mtime(out) < newestInput) return false;
  }
  return true;
}

// Draws the picture twice, at 1x and 2x. The context is scaled beforehand, so draw uses the same
// point coordinates both times: a 320x480 picture gives files of 320x480 and 640x960 pixels. The
// first failed write ends it.
std::string writeBoth(const fs::path& out, int w, int h, const std::function<void(cairo_t*)>& draw) {
  for (int scale = 1; scale <= 2; ++scale) {
    Surface s = makeSurface(w * scale, h * scale);
    Context cr = makeContext(s.get());
    cairo_scale(cr.get(), scale, scale);
    draw(cr.get());
    const fs::path file = scale == 1 ? out : retinaPath(out);
    const std::string err = file.extension() == ".jpg" ? writeJpeg(s.get(), file, 90) : writePng(s.get(), file);
    if (!err.empty()) return err;
  }
  return {};
}

std::string copyFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  // This call overwrites ec, so a folder that could not be created shows up as the copy's own
  // failure.
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return ec ? to.string() + ": " + ec.message() : std::string{};
}

// Lists the jobs without writing any output. The closures run after this function has returned, so
// they capture paths and recipes by value. If two makers claim one path, error is set, and the
// caller must check it before running anything.
std::vector<Job> collectJobs(const Options& opt, std::string& error) {
  std::vector<Job> jobs;
  std::map<std::string, std::string> made;  // output path -> what makes it, to catch two makers of one file
  auto claim = [&](const std::string& path, const std::string& maker) {
    // emplace leaves an existing entry alone, so it->second still names the first maker.
    auto [it, fresh] = made.emplace(path, maker);
    if (!fresh) error = path + " is made by both " + it->second + " and " + maker;
  };

  const fs::path images = opt.source / "images";
  std::vector<fs::path> svgs;
  std::error_code ec;
  if (fs::is_directory(images, ec))
    for (const auto& e : fs::recursive_directory_iterator(images))
      if (e.is_regular_file() && e.path().extension() == ".svg") svgs.push_back(e.path());
  // Sorted so that the job order, and with it the order of error messages, doesn't hang on the
  // file system.
  std::sort(svgs.begin(), svgs.end());
  for (const auto& svg : svgs) {
    fs::path rel = fs::relative(svg, opt.source);
    rel.replace_extension(".png");
    const fs::path out = opt.out / rel;
    claim(rel.string(), svg.string());
    // For images/ui/logo.svg under the source folder this makes images/ui/logo.png under the
    // output folder, plus its 2x twin, each rendered from the vector at its own scale rather than
    // enlarged.
    jobs.push_back({rel.string(), {svg}, {out, retinaPath(out)}, [svg, out]() -> std::string {
                      for (int scale = 1; scale <= 2; ++scale) {
                        std::string err;
                        Surface s = renderSvg(svg, scale, err);
                        if (!s) return err;
                        err = writePng(s.get(), scale == 1 ? out : retinaPath(out));
                        if (!err.empty()) return err;
                      }
                      return {};
                    }});
  }

  // The desktop's icon: the logo at the sizes of the hicolor theme, installed beside the game.
  const fs::path logo = images / "ui" / "logo.svg";
  if (fs::exists(logo, ec)) {
    for (int px : {48, 128, 256}) {
      const std::string size = std::to_string(px) + "x" + std::to_string(px);
      const std::string rel = "icons/hicolor/" + size + "/apps/nimbet-zindles.png";
      const fs::path out = opt.out / rel;
      claim(rel, logo.string());
      jobs.push_back({rel, {logo}, {out}, [logo, out, px]() -> std::string {
                        double w = 0, h = 0;
                        std::string err;
                        if (!svgSize(logo, w, h, err)) return err;
                        // The scale is taken from the width alone: a logo 64 wide gets 0.75, 2 and
                        // 4 for the three sizes. A square icon therefore needs a square logo.
                        Surface s = renderSvg(logo, px / w, err);
                        return s ? writePng(s.get(), out) : err;
                      }});
    }
  }

  for (const ProceduralImage& img : proceduralImages()) {
    const fs::path out = opt.out / img.path;
    claim(img.path, "code");
    // The inner lambda may capture by reference because writeBoth calls it before returning; the
    // outer one copies img, whose list is gone by then.
    jobs.push_back({img.path, {}, {out, retinaPath(out)}, [img, out]() {
                      return writeBoth(out, img.width, img.height,
                                       [&](cairo_t* cr) { img.draw(cr, img.width, img.height); });
                    }});
  }

  for (const SoundRecipe& snd : soundRecipes()) {
    std::vector<fs::path> outs;
    if (!snd.fileName.empty()) {
      outs.push_back(opt.out / snd.fileName);
    } else {
      outs.push_back(opt.out / (snd.stem + "_wav.wav"));
      outs.push_back(opt.out / (snd.stem + "_ogg.ogg"));
    }
    // The outputs already carry the output folder, so it is stripped again to match the relative
    // keys of the other claims.
    for (const auto& o : outs) claim(fs::relative(o, opt.out).string(), "sound " + snd.stem + snd.fileName);
    jobs.push_back({snd.fileName.empty() ? snd.stem : snd.fileName, {}, outs,
                    [snd, dir = opt.out]() { return writeSound(snd, dir); }});
  }

  std::vector<fs::path> copies;
  if (fs::is_directory(opt.source / "shapes", ec))
    for (const auto& e : fs::directory_iterator(opt.source / "shapes"))
      if (e.is_regular_file() && e.path().extension() == ".json") copies.push_back(e.path());
  if (fs::exists(opt.source / "ad.html", ec)) copies.push_back(opt.source / "ad.html");
  std::sort(copies.begin(), copies.end());
  for (const auto& from : copies) {
    const fs::path rel = fs::relative(from, opt.source);
    const fs::path to = opt.out / rel;
    claim(rel.string(), from.string());
    jobs.push_back({rel.string(), {from}, {to}, [from, to]() { return copyFile(from, to); }});
  }
  return jobs;
}

// Fails only on an unknown argument. Later options override earlier ones.
bool parse(int argc, char** argv, Options& opt) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advancing i consumes the value, so the loop doesn't take it for an option. At the end of the
    // line the value is empty.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string{}; };
    if (a == "--source") opt.source = value();
    else if (a == "--out") opt.out = value();
    else if (a == "--contact-sheet") opt.contactSheet = value();
    else if (a == "--only") opt.only = value();
    else if (a == "--jobs") {
      // No number (or a bad one) leaves 0: one job a core.
      const std::string v = value();
      opt.jobs = 0;
      // from_chars leaves jobs untouched when it can't parse a number or the number doesn't fit,
      // which is why 0 is set first. "8x" still reads as 8.
      std::from_chars(v.data(), v.data() + v.size(), opt.jobs);
    } else if (a == "--force") {
      opt.force = true;
    } else {
      std::fprintf(stderr, "assetgen: unknown argument %s\n", a.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when a clash or any job fails, and 0 otherwise.
int main(int argc, char** argv) {
  Options opt;
  if (!parse(argc, argv, opt)) return 2;
  if (!opt.contactSheet.empty()) {
    const std::string err = makeContactSheet(opt.out, opt.only, opt.contactSheet);
    if (!err.empty()) std::fprintf(stderr, "assetgen: %s\n", err.c_str());
    return err.empty() ? 0 : 1;
  }

  const auto start = std::chrono::steady_clock::now();
  std::string error;
  std::vector<Job> all = collectJobs(opt, error);
  // Stopping here matters: two jobs with the same output could write the file at the same time
  // from different threads.
  if (!error.empty()) {
    std::fprintf(stderr, "assetgen: %s\n", error.c_str());
    return 1;
  }
  // On Linux this link leads to the running executable, wherever it was started from.
  const fs::file_time_type toolTime = mtime("/proc/self/exe");
  std::vector<Job> todo;
  for (auto& job : all)
    if (opt.force || !upToDate(job, toolTime)) todo.push_back(std::move(job));

  // One slot for each job, sized before the threads start. Each worker writes only the slots of
  // the jobs it took, so no lock is needed as long as neither vector is resized.
  std::vector<std::string> errors(todo.size());
  std::atomic<size_t> next{0};
  auto worker = [&]() {
    // The atomic increment hands each index to one worker, and the first index past the end stops
    // that worker.
    for (size_t i = next++; i < todo.size(); i = next++) errors[i] = todo[i].run();
  };
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  unsigned n = opt.jobs ? opt.jobs : std::max(1u, std::thread::hardware_concurrency());
  // No more threads than jobs: 3 jobs on 16 cores start 3 threads. With nothing to do, one thread
  // starts and ends at once.
  n = std::min<unsigned>(n, static_cast<unsigned>(std::max<size_t>(todo.size(), 1)));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
  // The joins must come before errors is read, as they make the workers' writes visible here.
  for (auto& t : threads) t.join();

  int failed = 0;
  for (size_t i = 0; i < todo.size(); ++i)
    if (!errors[i].empty()) {
      std::fprintf(stderr, "assetgen: %s: %s\n", todo[i].label.c_str(), errors[i].c_str());
      ++failed;
    }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // With 10 jobs, 7 of them run and 1 failing, this prints 6 made, 3 up to date, 1 failed. all
  // keeps its size although some of its jobs were moved out.
  std::printf("assetgen: %zu made, %zu up to date, %d failed, %.1f s\n", todo.size() - static_cast<size_t>(failed),
              all.size() - todo.size(), failed, secs);
  return failed ? 1 : 0;
}
