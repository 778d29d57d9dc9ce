// The identifiers of the 108 candidate shapes and the paths of their two images.
// An identifier is the stem of both image files and the suffix of its body
// module's name ("shape_" + id); callers name shapes only through these constants.
#pragma once

#include <string>
#include <string_view>

namespace nz::shapes {

// A shape's identifier, compared and stored verbatim (case and hyphen intact).
using ShapeId = std::string;

// Each constant converts to a ShapeId or a std::string_view where it is used.
inline constexpr char SQUARE[] = "square";
// One value leads to three files: "circle" gives images/shapes/circle.png and
// images/shapes/circle-icon.png, and the module "shape_circle", read from circle.json.
inline constexpr char CIRCLE[] = "circle";
// These are char arrays, so == between two of them compares addresses, not letters. Turn one side
// into a ShapeId or std::string_view first.
inline constexpr char TRIANGLE[] = "triangle";
// The underscore in a constant's name does not appear in its value: this one is "squarecircle". A
// file name therefore cannot be worked out from the constant; use the value.
inline constexpr char SQUARE_CIRCLE[] = "squarecircle";
inline constexpr char SQUARE_SQUARE[] = "squaresquare";
inline constexpr char SQUARE_TRIANGLE[] = "squaretriangle";
inline constexpr char STAR_FIVE[] = "starfive";
inline constexpr char STAR_SIX[] = "starsix";
// Being inline, each array is one object shared by all sources that include this header. A
// std::string_view made from it stays valid for the whole run.
inline constexpr char STAR_SEVEN[] = "starseven";
inline constexpr char SPACE_SHUTTLE[] = "spaceshuttle";
inline constexpr char ROCKET_SHIP[] = "rocketship";
// The value has neither underscore nor hyphen: the icon path is "images/shapes/f15-icon.png".
inline constexpr char F_15[] = "f15";
inline constexpr char HEART[] = "heart";
inline constexpr char LIPS[] = "lips";
inline constexpr char BOW_TIE[] = "bowtie";
inline constexpr char PEAR[] = "pear";
inline constexpr char APPLE[] = "apple";
inline constexpr char GINGERBREAD_MAN[] = "gingerbreadman";
inline constexpr char CHRISTMAS_HAT[] = "christmashat";
inline constexpr char CANDY_CANE[] = "candycane";
inline constexpr char CHRISTMAS_BOOT[] = "christmasboot";
inline constexpr char CHRISTMAS_TREE[] = "christmastree";
inline constexpr char CANDLE[] = "candle";
inline constexpr char TAG[] = "tag";
inline constexpr char BELL[] = "bell";
inline constexpr char SNOWMAN[] = "snowman";
inline constexpr char CHRISTMAS_BALL[] = "christmasball";
// The spelling "dinosour" is part of the file names. Changing the value here without renaming the
// two images and the body file would break the paths built from it.
inline constexpr char DINOSOUR_1[] = "dinosour1";
inline constexpr char DINOSOUR_2[] = "dinosour2";
inline constexpr char DINOSOUR_3[] = "dinosour3";
inline constexpr char DINOSOUR_4[] = "dinosour4";
inline constexpr char DINOSOUR_5[] = "dinosour5";
inline constexpr char DINOSOUR_TRACK[] = "dinosourtrack";
inline constexpr char EYE[] = "eye";
// The hyphen belongs to the identifier: ShapeCatalogue::moduleName gives "shape_map-marker", and
// the body is read from map-marker.json.
inline constexpr char MAP_MARKER[] = "map-marker";
inline constexpr char SHIRT[] = "shirt";
inline constexpr char ZAP[] = "zap";
inline constexpr char HOUSE[] = "house";
inline constexpr char PHONE[] = "phone";
inline constexpr char SKULL[] = "skull";
inline constexpr char LOCK[] = "lock";
inline constexpr char TREE[] = "tree";
inline constexpr char BEAKER[] = "beaker";
inline constexpr char BEER[] = "beer";
inline constexpr char PUZZLE[] = "puzzle";
inline constexpr char USER[] = "user";
inline constexpr char BALLOON[] = "balloon";
inline constexpr char BONE[] = "bone";
inline constexpr char BULLHORN[] = "bullhorn";
inline constexpr char CONTROLLER[] = "controller";
inline constexpr char MOON[] = "moon";
inline constexpr char PIG[] = "pig";
inline constexpr char TOWER[] = "tower";
inline constexpr char VIKING[] = "viking";
inline constexpr char BUTTERFLY[] = "butterfly";
// Begins with the same letters as EYE, which does no harm, since modules are looked up by the
// whole name.
inline constexpr char EYE_DROPPER[] = "eyedropper";
// Hyphenated like MAP_MARKER; the other identifiers are written without a hyphen.
inline constexpr char GENIE_LAMP[] = "genie-lamp";
inline constexpr char GUITAR[] = "guitar";
inline constexpr char HAMMER[] = "hammer";
inline constexpr char GAVEL[] = "gavel";
inline constexpr char LAMP[] = "lamp";
inline constexpr char LIQUOR_BOTTLE[] = "liquorbottle";
inline constexpr char MARTINI[] = "martini";
inline constexpr char POPSICLE[] = "popsicle";
inline constexpr char WINE_BOTTLE[] = "winebottle";
// The number is part of the stem, with no separator: "wrench1" has its own images and body file,
// apart from those of "wrench2".
inline constexpr char WRENCH_1[] = "wrench1";
inline constexpr char WRENCH_2[] = "wrench2";
inline constexpr char CLOUD_1[] = "cloud1";
inline constexpr char CLOUD_2[] = "cloud2";
inline constexpr char CLOUD_3[] = "cloud3";
inline constexpr char HAND_1[] = "hand1";
inline constexpr char HAND_2[] = "hand2";
inline constexpr char HAND_3[] = "hand3";
inline constexpr char HAND_4[] = "hand4";
inline constexpr char HAND_5[] = "hand5";
inline constexpr char HAND_6[] = "hand6";
inline constexpr char HAND_7[] = "hand7";
inline constexpr char FISH_1[] = "fish1";
inline constexpr char FISH_2[] = "fish2";
inline constexpr char FISH_3[] = "fish3";
inline constexpr char TURTLE[] = "turtle";
inline constexpr char SHELL[] = "shell";
// A numbered family is nothing more than separate constants. No array or count ties its members
// together, so code that needs all of them must name each one.
inline constexpr char ARROW_1[] = "arrow1";
inline constexpr char ARROW_2[] = "arrow2";
inline constexpr char ARROW_3[] = "arrow3";
inline constexpr char CAR_1[] = "car1";
inline constexpr char CAR_2[] = "car2";
inline constexpr char CAR_3[] = "car3";
inline constexpr char SPEECH_BUBBLE_1[] = "speechbubble1";
inline constexpr char SPEECH_BUBBLE_2[] = "speechbubble2";
inline constexpr char SPEECH_BUBBLE_3[] = "speechbubble3";
inline constexpr char UNDERWEAR_1[] = "underwear1";
inline constexpr char UNDERWEAR_2[] = "underwear2";
inline constexpr char UNDERWEAR_3[] = "underwear3";
inline constexpr char AIRPLANE[] = "airplane";
inline constexpr char BOAT[] = "boat";
inline constexpr char UMBRELLA[] = "umbrella";
inline constexpr char FLAG[] = "flag";
inline constexpr char BIRD[] = "bird";
// Numbering starts at 1, as in the other families, so there is no "shield0" or plain "shield".
inline constexpr char SHIELD_1[] = "shield1";
inline constexpr char SHIELD_2[] = "shield2";
inline constexpr char SHIELD_3[] = "shield3";
inline constexpr char SHIELD_4[] = "shield4";
inline constexpr char SHIELD_5[] = "shield5";
inline constexpr char SHIELD_6[] = "shield6";
inline constexpr char MAN_1[] = "man1";
inline constexpr char MAN_2[] = "man2";
// A new shape needs more than a constant here: both images and a body file must carry the same
// stem. Without the body file, ShapeCatalogue::load returns nullptr and physicsData returns
// nullopt.
inline constexpr char MAN_3[] = "man3";

// "images/shapes/<id>.png": the shape itself, shown at 120 x 120 points.
std::string getShapeImage(std::string_view id);

// "images/shapes/<id>-icon.png": the candidate bar's icon, shown at 30 x 30 points.
std::string getShapeIconImage(std::string_view id);

}  // namespace nz::shapes
