// The 50 level rows, registered in order when the table loads.
#include "game/level_table.h"

#include <array>

#include "zindles/backgrounds.h"
#include "zindles/zindle_registry.h"

namespace nz::game {
namespace {

using namespace nz::shapes;
using namespace nz::zindles;

// Turns a compile-time table of string pointers into the LevelRecords that levels play from. Both
// constructors end in registerRows(), which walks kRows in order and sends a fresh record per row
// through createLevel() into levels_, keyed by the level's number. The rows themselves stay
// constant; what a running level changes is the record that getLevel() hands out.
struct Row {
    const char* background;
    // Three entries are needed here and in zindles: a shorter list still compiles, with null
    // pointers in the gaps, and registerRows() reads all three slots regardless.
    std::array<const char*, 3> shapes;
    std::array<const char*, 3> zindles;
};

// Level N is row N - 1.
constexpr std::array<Row, 50> kRows{{
    {IMAGE1, {CIRCLE, SQUARE, TRIANGLE}, {SMALL_BALLS, DUCK, BROKEN_CHAIN}},
    {IMAGE8, {SQUARE_CIRCLE, SQUARE_SQUARE, SQUARE_TRIANGLE}, {ROPE, STAR, COMET}},
    {CLOUDS, {HEART, LIPS, BOW_TIE}, {RAIN, BOMB, BURGER}},
    {IMAGE2, {STAR_FIVE, STAR_SIX, STAR_SEVEN}, {SONAR, MAGNETIC_SMALL_BALLS, BULLETS}},
    {ROTATING_IMAGE2, {PEAR, ROCKET_SHIP, APPLE}, {BUBBLES, DUCK, COMET}},
    {IMAGE3, {SKULL, EYE, MAP_MARKER}, {PARTICLE_COLLIDERS, BROKEN_CHAIN, STAR}},
    {IMAGE4, {BALLOON, MOON, PIG}, {STAR, BOMB, SMALL_BALLS}},
    {IMAGE5, {BEAKER, BEER, EYE_DROPPER}, {STICKY_BULLETS, SONAR, BURGER}},
    {ROTATING_IMAGE3, {HOUSE, SHIRT, TAG}, {BUBBLES, PARTICLE_COLLIDERS, BROKEN_CHAIN}},
    {CLOUDS, {GINGERBREAD_MAN, CHRISTMAS_HAT, CANDY_CANE}, {RAIN, STAR, BULLETS}},
    {IMAGE4, {MARTINI, POPSICLE, WINE_BOTTLE}, {CHAINS, MAGNETIC_SMALL_BALLS, BOMB}},
    {CLOUDS, {CHRISTMAS_BOOT, CHRISTMAS_TREE, SNOWMAN}, {SONAR, RAIN, COMET}},
    {IMAGE5, {PUZZLE, LOCK, TOWER}, {BROKEN_CHAIN, CHAINS, MAGNETIC_SMALL_BALLS}},
    {IMAGE6, {CONTROLLER, MOON, SHELL}, {SONAR, RAIN, STAR}},
    {IMAGE7, {TURTLE, PIG, DINOSOUR_1}, {SMALL_BALLS, DUCK, BROKEN_CHAIN}},
    {ROTATING_IMAGE1, {BOAT, VIKING, SHELL}, {CHAINS, BURGER, SONAR}},
    {CLOUDS, {AIRPLANE, ARROW_1, F_15}, {MAGNETIC_SMALL_BALLS, RAIN, BROKEN_CHAIN}},
    {IMAGE2, {HAND_7, USER, UMBRELLA}, {SONAR, SMALL_BALLS, BULLETS}},
    {IMAGE3, {DINOSOUR_TRACK, STAR_SEVEN, MAN_3}, {MAGNETIC_SMALL_BALLS, BURGER, PARTICLE_COLLIDERS}},
    {CLOUDS, {F_15, SPACE_SHUTTLE, ROCKET_SHIP}, {SONAR, RAIN, CHAINS}},
    {ROTATING_IMAGE2, {PHONE, MOON, BOW_TIE}, {PARTICLE_SMALL_BALLS, MAGNETIC_SMALL_BALLS, DEPTH_BALLS}},
    {CLOUDS, {GUITAR, WRENCH_2, BONE}, {RAIN, STAR, DUCK}},
    {IMAGE7, {BULLHORN, TRIANGLE, BEAKER}, {BOMB, BUBBLES, COMET}},
    {IMAGE8, {CHRISTMAS_BALL, BELL, EYE}, {SONAR, SMALL_BALLS, BROKEN_CHAIN}},
    {IMAGE1, {WRENCH_1, WRENCH_2, HAMMER}, {BULLETS, CHAINS, DEPTH_BALLS}},
    {IMAGE2, {BIRD, GENIE_LAMP, BUTTERFLY}, {PARTICLE_SMALL_BALLS, CHAINS, MAGNETIC_SMALL_BALLS}},
    {IMAGE3, {LOCK, SQUARE, SHIRT}, {SONAR, BUBBLES, PARTICLE_COLLIDERS}},
    {IMAGE4, {FLAG, BULLHORN, MAP_MARKER}, {BURGER, COMET, BROKEN_CHAIN}},
    {ROTATING_IMAGE2, {ARROW_1, ARROW_2, ARROW_3}, {BUBBLES, ROPE, STAR}},
    {CLOUDS, {CLOUD_1, CLOUD_2, CLOUD_3}, {CHAINS, DUCK, SONAR}},
    {IMAGE7, {UNDERWEAR_1, UNDERWEAR_2, UNDERWEAR_3}, {ROPE, BOMB, BUBBLES}},
    {IMAGE8, {APPLE, SKULL, SPEECH_BUBBLE_1}, {DEPTH_BALLS, CHAINS, MAGNETIC_SMALL_BALLS}},
    {IMAGE1, {CANDY_CANE, UMBRELLA, EYE_DROPPER}, {PARTICLE_SMALL_BALLS, BROKEN_CHAIN, PISTON}},
    {IMAGE2, {GAVEL, HAMMER, LAMP}, {SONAR, ROPE, BUBBLES}},
    {IMAGE3, {LIQUOR_BOTTLE, WINE_BOTTLE, TAG}, {BOMB, DUCK, BULLETS}},
    {ROTATING_IMAGE2, {CHRISTMAS_BALL, BALLOON, CIRCLE}, {DEPTH_BALLS_ROWS, PARTICLE_COLLIDERS, BUBBLES}},
    {IMAGE5, {CANDLE, BONE, TAG}, {PISTON, ROPE, MAGNETIC_SMALL_BALLS}},
    {IMAGE6, {MAN_1, MAN_2, MAN_3}, {BOMB, BUBBLES, DUCK}},
    {IMAGE7, {CAR_1, CAR_2, CAR_3}, {SONAR, PISTON, STICKY_BULLETS}},
    {IMAGE8, {TREE, CHRISTMAS_TREE, ZAP}, {DEPTH_BALLS_ROWS, ROPE, BUBBLES}},
    {ROTATING_IMAGE2, {DINOSOUR_3, DINOSOUR_4, DINOSOUR_5}, {BUBBLES, STICKY_BULLETS, BOMB}},
    {IMAGE2, {GINGERBREAD_MAN, MAN_1, MAN_2}, {PARTICLE_SMALL_BALLS, ROPE, SMALL_BALLS}},
    {CLOUDS, {HAND_4, HAND_5, HAND_6}, {STICKY_BULLETS, BUBBLES, RAIN}},
    {IMAGE4, {DINOSOUR_1, DINOSOUR_2, DINOSOUR_3}, {PARTICLE_COLLIDERS, ROPE, STAR}},
    {IMAGE5, {HAND_1, HAND_2, HAND_3}, {BOMB, PISTON, STICKY_BULLETS}},
    {IMAGE6, {SHIELD_4, SHIELD_5, SHIELD_6}, {DEPTH_BALLS_ROWS, ROPE, MAGNETIC_SMALL_BALLS}},
    {ROTATING_IMAGE2, {HAND_4, HAND_5, HAND_6}, {DUCK, BUBBLES, BROKEN_CHAIN}},
    {IMAGE8, {SHIELD_1, SHIELD_2, SHIELD_3}, {PARTICLE_SMALL_BALLS, STICKY_BULLETS, CHAINS}},
    {IMAGE1, {SPEECH_BUBBLE_1, SPEECH_BUBBLE_2, SPEECH_BUBBLE_3}, {ROPE, BOMB, DEPTH_BALLS_ROWS}},
    {ROTATING_IMAGE2, {FISH_1, FISH_2, FISH_3}, {BUBBLES, PISTON, DEPTH_BALLS_ROWS}},
}};

}  // namespace

// zindles_ is declared before levels_, so the zindle registry is complete before the level
// registry exists, whatever the order written here. The console is not moved into the first
// because the second still needs it.
LevelTable::LevelTable(Console console)
    : zindles_(std::make_unique<zindles::ZindleRegistry>(console)), levels_("Level", console) {
    registerRows();
}

// Builds no zindle registry, so zindles_ stays null and zindles() must not be called on a table
// made this way. registerRows() copies ids without looking them up, so it works without one.
LevelTable::LevelTable(Console console, RowsOnly) : levels_("Level", std::move(console)) { registerRows(); }

LevelTable::~LevelTable() = default;

// An empty optional is passed on as it is; the registry, not this method, deals with missing
// properties and names already held.
void LevelTable::createLevel(const std::string& name, std::optional<LevelRecord> properties) {
    levels_.create(name, std::move(properties));
}

void LevelTable::registerRows() {
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row& row = kRows[i];
        // Made anew on each pass because the last one was moved away. Fields not set below keep
        // LevelRecord's defaults, such as the target at (160, 240) and the 60-second hint penalty.
        LevelRecord record;
        record.background = row.background;
        // The record gets its own list, so shuffling the candidates during play leaves kRows as
        // written.
        record.shapes = {row.shapes[0], row.shapes[1], row.shapes[2]};
        // Order matters: pick(index) takes the zindle at that index, so for level 1 index 0 starts
        // SMALL_BALLS and index 1 starts DUCK.
        record.zindles = {row.zindles[0], row.zindles[1], row.zindles[2]};
        record.shapesRandomRotation = i != 0;  // level 1 shows upright icons
        // The key is the plain decimal number, so i = 3 gives "4", with no padding.
        // LevelSceneModule forms its level names with the same std::to_string, and the two must
        // stay in step for a scene to find its row.
        createLevel(std::to_string(i + 1), std::move(record));
    }
}

}  // namespace nz::game
