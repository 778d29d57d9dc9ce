// The English text table, in table order. Help and advice texts are single
// sentences without a final full stop; their callers wrap and upper-case them.
#include <array>
#include <span>

#include "foundation/i18n.h"

namespace nz::foundation {
namespace {

// Each row names TextEntry because the array's element type and length are deduced from the rows,
// so a new row needs no count changed. Keys are matched exactly, and a key renamed here but not at
// its callers shows up on screen as the key itself. Where a long text is split over two literals,
// the compiler joins them with nothing between, so the space at the end of the first piece is
// needed: without it help_text2 would read "nimbetcontrol". Texts are returned as they stand, with
// any space at their end.
constexpr std::array kEnUs = {
    TextEntry{"app_name", "NIMBET ZINDLES"},
    TextEntry{"app_name1", "NIMBET"},
    TextEntry{"app_name2", "ZINDLES"},
    TextEntry{"app_description", "Guess the mysterious nimbet object in this fun physics-based mobile game."},
    TextEntry{"loading", "Loading..."},
    TextEntry{"level", "Level"},
    TextEntry{"help", "help"},
    TextEntry{"about", "about"},
    TextEntry{"options", "options"},
    TextEntry{"on", "on"},
    TextEntry{"in", "in"},
    TextEntry{"off", "off"},
    TextEntry{"share_scores", "Sharing"},
    TextEntry{"show_tips", "Tips"},
    TextEntry{"sfx", "SFX"},
    TextEntry{"music", "Music"},
    TextEntry{"physics", "Physics Shapes"},
    TextEntry{"by", "by"},
    TextEntry{"icons", "Icons"},
    TextEntry{"all_rights_reserved", "All Rights Reserved"},
    TextEntry{"copyright", "copyright"},
    TextEntry{"tutorial_ready", "You're Ready!"},
    TextEntry{"best_score", "Best Time This Level: "},
    TextEntry{"are_you_sure", "Are You Sure?"},
    TextEntry{"game_end", "Your current game will end."},
    TextEntry{"yes", "Yes"},
    TextEntry{"no", "No"},
    TextEntry{"ok", "Ok"},
    TextEntry{"cancel", "Cancel"},
    TextEntry{"play", "play"},
    TextEntry{"start", "Start"},
    TextEntry{"next", "Next"},
    TextEntry{"score", "Time"},
    TextEntry{"just_scored", "Just did level"},
    TextEntry{"install", "Install"},
    TextEntry{"download", "Download"},
    TextEntry{"twitter", "Twitter"},
    TextEntry{"facebook_share", "Share Time on Facebook"},
    TextEntry{"high_scores", "Best Times"},
    TextEntry{"tweet_score", "Tweet Time\t"},
    TextEntry{"youve_won", "Correct!"},
    TextEntry{"youve_lost", "Wrong!"},
    TextEntry{"select_level", "Select a Level"},
    TextEntry{"select_shape", "Guess the nimbet shape"},
    TextEntry{"select_tools", "Select a zindle"},
    TextEntry{"solutions_start", "Start"},
    TextEntry{"timer_done", "Time's up for this zindle."},
    TextEntry{"hints_on", "Hints enabled"},
    TextEntry{"hints_off", "Hints disabled"},
    TextEntry{"random_shape", "Random shape selected"},
    TextEntry{"game_center", "Game Center"},
    TextEntry{"game_center_notice", "Use the Game Center application to access those services."},
    TextEntry{"help_text0",
              "Your goal is to guess the shape of the invisible nimbet object hiding in the middle of the screen"},
    TextEntry{"help_text1",
              "When the game starts, pick any of the zindles to help you guess the shape of the nimbet object"},
    TextEntry{"help_text2", "As the zindles hit the invisible object, turn the nimbet object with the nimbet "
                            "control to reveal more of it"},
    TextEntry{"help_text3", "Enabling hints helps you identify the object, but every hint costs you points"},
    TextEntry{"help_text4",
              "Once you have identified the nimbet object, pick the correct shape from the three candidates"},
    TextEntry{"help_text5",
              "Every level gets a randomly chosen shape each time you play it, so you never know what is coming"},
    TextEntry{"textures", "Textures"},
    TextEntry{"strategy_1", "Use the tab at the top of the screen to try each zindle on each level and see which "
                            "works best for the candidate shapes"},
    TextEntry{"strategy_2", "Keep turning the nimbet object until you have zindled its whole outside"},
    TextEntry{"strategy_3", "Work out what makes each shape unique and you can rule out two of the candidates"},
    TextEntry{"strategy_4", "Turn the object after a zindle hits it and you will get a new hint line"},
};

}  // namespace

std::span<const TextEntry> languageEnUs() { return kEnUs; }

}  // namespace nz::foundation
