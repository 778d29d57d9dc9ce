// The lists of everything the tool makes in code, gathered from the modules that draw or synthesise.
#include "catalogue.h"

namespace nz::assetgen {

std::vector<ProceduralImage> proceduralImages() {
  std::vector<ProceduralImage> out;
  addWheelImages(out);
  addParticleImages(out);
  addExplosionImages(out);
  addBackdropImages(out);
  return out;
}

std::vector<SoundRecipe> soundRecipes() {
  std::vector<SoundRecipe> out;
  addEffectSounds(out);
  addMusic(out);
  return out;
}

}  // namespace nz::assetgen
