// The deployment configuration: values read as text, empty or missing ones
// leave services off with a line naming the keys, and no value ever reaches
// the console.
#include "platform/services/deploy_config.h"

#include "services_support.h"

#include <fstream>

namespace nz::platform::services {
namespace {

using testing::ConsoleRecorder;
using testing::TempDir;

// Each key is one reading case: a filled text, an empty one, a bare integer, a list that mixes
// quoted and bare numbers and repeats one, a list where kSchema wants a text, and a key kSchema
// doesn't name. GAME_URL is in kSchema but not here, so tests can look up an absent key.
constexpr std::string_view kSample = R"(
FLURRY_APP_KEY = "FLURRYKEY0123456789A"
OPENFEINT_APP_KEY = ""
OPENFEINT_APP_SECRET = "s3cr3t-never-printed"
OPENFEINT_APP_ID = 123456
OPENFEINT_LEADERBOARDS = ["100001", "100001", 100002]
FACEBOOK_APP_ID = ["not", "text"]
TWITTER_API_HOST = "api.example.test"
MYSTERY_KEY = "whatever-value"
)";

// What a reader of the sample expects: texts, and one list.
const DeployConfig::Schema kSchema{
    .texts = {"FLURRY_APP_KEY", "OPENFEINT_APP_KEY", "OPENFEINT_APP_SECRET", "OPENFEINT_APP_ID", "FACEBOOK_APP_ID",
              "TWITTER_API_HOST", "GAME_URL"},
    .lists = {"OPENFEINT_LEADERBOARDS"},
};

// Searches each line for fragments of the values, so a value printed only in part can still be
// caught. Key names pass, since FLURRY_APP_KEY doesn't contain FLURRYKEY. A value added to a test
// text needs a fragment here too, or its appearance on the console goes unnoticed.
void expectNoValueShown(const ConsoleRecorder& console) {
    for (const auto& line : console.lines) {
        for (const auto* value : {"FLURRYKEY", "s3cr3t", "123456", "whatever-value", "api.example.test", "hunter2"}) {
            EXPECT_EQ(line.find(value), std::string::npos) << line;
        }
    }
}

// Reading has two stages: parse knows no schema and takes any key of a readable type, then keeping
// drops what the schema doesn't name or wants in another form.
TEST(DeployConfig, ReadsTextsNumbersAndTheBoardListAndKeepsWhatTheReaderExpects) {
    ConsoleRecorder console;
    const auto all = DeployConfig::parse(kSample, "deploy.toml", console.sink());
    EXPECT_TRUE(console.lines.empty());  // any key, text or list, reads
    EXPECT_EQ(all.text("MYSTERY_KEY"), "whatever-value");
    const auto config = all.keeping(kSchema, console.sink());

    EXPECT_EQ(config.text("FLURRY_APP_KEY"), "FLURRYKEY0123456789A");
    EXPECT_EQ(config.text("OPENFEINT_APP_ID"), "123456");  // a bare number reads as its digits
    // Order and the repeated entry are kept, because the list is positional data to its reader and
    // not a set.
    EXPECT_EQ(config.list("OPENFEINT_LEADERBOARDS"), (std::vector<std::string>{"100001", "100001", "100002"}));
    EXPECT_TRUE(config.has("TWITTER_API_HOST"));
    EXPECT_FALSE(config.has("OPENFEINT_APP_KEY"));  // present but empty
    EXPECT_FALSE(config.has("FACEBOOK_APP_ID"));    // wrong type, dropped
    EXPECT_FALSE(config.has("GAME_URL"));           // absent
    EXPECT_EQ(config.text("GAME_URL"), "");

    EXPECT_TRUE(console.saw("deploy.toml: unknown key MYSTERY_KEY ignored"));
    EXPECT_TRUE(console.saw("deploy.toml: FACEBOOK_APP_ID should be a text; ignored"));
    // Only the unknown key and the wrongly typed one are reported; the empty OPENFEINT_APP_KEY and
    // the absent GAME_URL bring no line at this stage.
    EXPECT_EQ(console.lines.size(), 2u);
    expectNoValueShown(console);

    // The two faults surface at different stages. 1.5 is neither text, integer nor list, so parse
    // itself rejects it; a quoted board number is a valid text, so only keeping, which knows a
    // list is wanted, can refuse it.
    ConsoleRecorder odd;
    const auto table = DeployConfig::parse("GAME_URL = 1.5\nOPENFEINT_LEADERBOARDS = \"100001\"\n", "odd.toml", odd.sink());
    EXPECT_TRUE(odd.saw("odd.toml: GAME_URL should be a text or a list of texts; ignored"));
    table.keeping(kSchema, odd.sink());
    EXPECT_TRUE(odd.saw("odd.toml: OPENFEINT_LEADERBOARDS should be a list of texts; ignored"));
}

TEST(DeployConfig, RequirePrintsOneLineNamingOnlyTheMissingKeys) {
    ConsoleRecorder console;
    const auto config = DeployConfig::parse(kSample, "deploy.toml", {});

    EXPECT_TRUE(config.require("analytics", {"FLURRY_APP_KEY"}, console.sink()));
    EXPECT_TRUE(console.lines.empty());

    // Two of the four keys have values, one of them a bare number. The empty key and the absent
    // one count alike as lacking, and are named in the order asked for.
    EXPECT_FALSE(config.require(
        "leaderboard", {"OPENFEINT_APP_KEY", "OPENFEINT_APP_SECRET", "OPENFEINT_APP_ID", "GAME_URL"}, console.sink()));
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0], "leaderboard: off, the deployment configuration lacks OPENFEINT_APP_KEY, GAME_URL");
    expectNoValueShown(console);
}

TEST(DeployConfig, BadFilesGiveAnEmptyConfigurationAndOneLine) {
    TempDir dir;
    // Permissions are narrowed to the owner because load adds a line when others may read the
    // file, which would break the count of exactly one line below.
    const auto write = [&dir](const std::string& name, std::string_view text) {
        const auto path = dir.path() / name;
        std::ofstream(path) << text;
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return path;
    };
    struct Case {
        std::string name;
        std::filesystem::path path;
        std::string expected;
    };
    const Case cases[] = {
        {"missing", dir.path() / "absent.toml", "not found"},
        {"malformed", write("broken.toml", "FLURRY_APP_KEY = \"hunter2\nOPENFEINT_APP_ID = 1\n"), "not valid TOML at line 1"},
        {"folder", dir.path(), "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleRecorder console;
        const auto config = DeployConfig::load(c.path, console.sink());
        // With exactly one line recorded, the two checks that follow must both match that line: it
        // carries the reason and the consequence together.
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_TRUE(console.saw(c.expected)) << console.lines[0];
        EXPECT_TRUE(console.saw("outside services stay off"));
        for (const auto& keys : {kSchema.texts, kSchema.lists}) {
            for (const auto key : keys) EXPECT_FALSE(config.has(key)) << key;
        }
        expectNoValueShown(console);
    }
}

// Files no deployment writes: too large, or nested deep enough that the TOML
// reader would run out of stack. Each is refused whole with one line.
TEST(DeployConfig, OversizedAndDeeplyNestedFilesAreRefusedWithOneLine) {
    TempDir dir;
    const auto repeat = [](std::string_view part, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i) out += part;
        return out;
    };
    // Gives a dotted name, so dotted(3) is "a.a.a". Needs at least 1 part: the count is unsigned,
    // and 0 would wrap round to a huge repeat.
    const auto dotted = [&](std::size_t parts) { return std::string(1, 'a').append(repeat(".a", parts - 1)); };
    const std::string key = "GAME_URL = \"https://example.test/\"\n";
    struct Case {
        std::string name;
        std::string text;
        std::string expected;  // empty: read as usual
    };
    // 40,000 parts take about 80,000 bytes and fail on size, while 30,000 take about 60,000 and
    // reach the depth check. The columns mark where depth runs out: the dotted key's 32nd dot is
    // at 2 x 32 = 64, the 32nd inline brace at 5 x 32 = 160, and the header's 16th dot at 2 x 16 +
    // 1 = 33, so a header uses up the bound in half the parts. In "[ # ]" the closing bracket is
    // inside the comment, so 40 arrays stay open.
    const Case cases[] = {
        {"a header of 40,000 parts", dotted(40'000).insert(0, 1, '[') + "]\nx = 1\n", "not valid, larger than 64 KiB"},
        {"one byte over the bound", key + "#" + repeat("-", DeployConfig::kMaxBytes - key.size() - 1) + "\n",
         "not valid, larger than 64 KiB"},
        {"a header of 30,000 parts", key + "[" + dotted(30'000) + "]\n",
         "nested more than 32 levels deep at line 2, column 33"},
        {"an array of tables", key + "[[" + dotted(20) + "]]\n", "nested more than 32 levels deep at line 2"},
        {"a dotted key", key + dotted(30'000) + " = 1\n", "nested more than 32 levels deep at line 2, column 64"},
        {"inline tables", "x = " + repeat("{a = ", 10'000) + "1" + repeat("}", 10'000) + "\n" + key,
         "nested more than 32 levels deep at line 1, column 160"},
        {"dotted keys in inline tables", "x = {" + dotted(10'000) + " = 1}\n", "nested more than 32 levels deep"},
        {"arrays", "x = " + repeat("[", 20'000) + repeat("]", 20'000) + "\n", "nested more than 32 levels deep"},
        {"arrays over several lines", "x = [\n" + repeat("[ # ]\n", 40) + "\n", "nested more than 32 levels deep"},
        // At the bound, and brackets, braces and dots inside strings and comments, which nest nothing.
        {"at the bound", key + "#" + repeat("-", DeployConfig::kMaxBytes - key.size() - 2) + "\n", ""},
        {"strings and comments",
         key + "x = [\"" + repeat("[{a.", 50) + "\\\"\", '" + repeat("[{", 50) + "', \"\"\"\n" + repeat("[{a.", 50) +
             "\"\"\"\"\", '''" + repeat("]{.", 50) + "'''''] # " + repeat("[{", 50) + "\n[" + dotted(15) + "]\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.path() / "deploy.toml";
        // Every case reuses this path. Binary mode keeps the byte count exact, which the two cases
        // at the size bound depend on.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        ConsoleRecorder console;
        const auto config = DeployConfig::load(path, console.sink());
        // Accepted texts are checked only for the absence of a refusal and for a readable
        // GAME_URL; other console lines are allowed.
        if (c.expected.empty()) {
            EXPECT_FALSE(console.saw("not valid"));
            EXPECT_TRUE(config.has("GAME_URL"));
            continue;
        }
        ASSERT_EQ(console.lines.size(), 1u);
        EXPECT_TRUE(console.saw(c.expected)) << console.lines[0];
        EXPECT_TRUE(console.saw("outside services stay off"));
        EXPECT_FALSE(config.has("GAME_URL"));
    }
}

// However many keys share a fault, it is one line with their count.
TEST(DeployConfig, ManyFaultyKeysAreSaidOnceWithACount) {
    // Builds 2,500 pairs of a good text under an unknown name and a number of the wrong type.
    // Five-digit names make alphabetical and numeric order agree, so the first five named are the
    // same either way. At 26 bytes a pair the text is 65,000 bytes, just under 64 KiB, so more
    // pairs would cross that bound.
    std::string text;
    for (int i = 10'000; i < 12'500; ++i) {
        const std::string n = std::to_string(i);
        text.append("K").append(n).append(" = \"v\"\nF").append(n).append(" = 1.5\n");
    }
    ConsoleRecorder console;
    // The F line comes first because parse reports wrong types before keeping looks for unknown
    // names. Keys parse has dropped aren't counted again, so the second line also says 2500.
    DeployConfig::parse(text, "deploy.toml", console.sink()).keeping(kSchema, console.sink());
    EXPECT_EQ(console.lines,
              (std::vector<std::string>{
                  "deploy.toml: 2500 keys should be texts or lists of texts; ignored: F10000, F10001, F10002, F10003, "
                  "F10004 and 2495 more",
                  "deploy.toml: 2500 unknown keys ignored: K10000, K10001, K10002, K10003, K10004 and 2495 more"}));
}

TEST(DeployConfig, WarnsWhenOtherUsersMayReadTheFile) {
    TempDir dir;
    const auto path = dir.path() / "deploy.toml";
    std::ofstream(path) << "GAME_URL = \"https://example.test/\"\n";
    using std::filesystem::perms;

    // Set explicitly, since the mode of a new file depends on the umask and might already let
    // others read it.
    std::filesystem::permissions(path, perms::owner_read | perms::owner_write);
    ConsoleRecorder quiet;
    EXPECT_EQ(DeployConfig::load(path, quiet.sink()).text("GAME_URL"), "https://example.test/");
    EXPECT_TRUE(quiet.lines.empty());

    // The warning doesn't turn the file away: GAME_URL is still read from it.
    std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::others_read);
    ConsoleRecorder warned;
    EXPECT_TRUE(DeployConfig::load(path, warned.sink()).has("GAME_URL"));
    ASSERT_EQ(warned.lines.size(), 1u);
    EXPECT_TRUE(warned.saw("readable by other users"));
}

TEST(DeployConfig, DefaultPathFollowsTheXdgRules) {
    struct Case {
        std::string_view xdg;
        std::string_view home;
        std::filesystem::path expected;
    };
    // An absolute XDG folder wins; an empty or relative one falls back to .config under the home
    // folder. With neither there is no path at all, rather than one relative to the working
    // folder.
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/nimbet-zindles/deploy.toml"},
        {"", "/home/p", "/home/p/.config/nimbet-zindles/deploy.toml"},
        {"relative/cfg", "/home/p", "/home/p/.config/nimbet-zindles/deploy.toml"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeployConfig::defaultPathFrom(c.xdg, c.home), c.expected) << c.xdg << " | " << c.home;
    }
}

}  // namespace
}  // namespace nz::platform::services
