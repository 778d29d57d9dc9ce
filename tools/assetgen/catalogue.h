// What the tool makes in code: procedural pictures and synthesised sounds, each with the file it writes.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace nz::assetgen {

// A picture drawn in code. draw() works in points on a context already scaled to the output's density.
struct ProceduralImage {
  std::string path;  // under the resource folder, e.g. "images/levels/shot.png"
  int width = 0;     // shown size in points
  int height = 0;
  void (*draw)(cairo_t* cr, double w, double h) = nullptr;
};

void addWheelImages(std::vector<ProceduralImage>& out);
void addParticleImages(std::vector<ProceduralImage>& out);
void addExplosionImages(std::vector<ProceduralImage>& out);
void addBackdropImages(std::vector<ProceduralImage>& out);

std::vector<ProceduralImage> proceduralImages();

inline constexpr int kSampleRate = 44100;

// Where a sound sits in the mix; each part of it is mastered to its own loudness (mastering.h).
enum class MixRole {
  strike,     // a zindle's hit sound on the strike channel, and the explosion effect
  interface,  // the clicks and the win and lose jingles on the interface channel
  bed,        // a zindle's loop under its strikes (rain)
  music,      // the menu and level music, played at a tenth of full volume
};

// A sound made in code: mono samples in -1..1 at kSampleRate.
struct SoundRecipe {
  std::string stem;      // "metal" -> metal_wav.wav and metal_ogg.ogg
  std::string fileName;  // set instead of stem for a file named as it stands ("explosion1.wav")
  bool loop = false;     // a loop starts and ends at zero crossings and wraps without a click
  std::vector<float> (*make)() = nullptr;
  MixRole role = MixRole::strike;
  double levelOffset = 0;  // LU from its role's level
  bool dcBlock = false;    // high-passed below hearing: for sounds whose lows carry an offset
};

void addEffectSounds(std::vector<SoundRecipe>& out);
void addMusic(std::vector<SoundRecipe>& out);

std::vector<SoundRecipe> soundRecipes();

}  // namespace nz::assetgen
