/*
 * Keeps one scene open at a time and swaps it by name. A factory makes the module, its create()
 * builds the group that goes into the view, and the scene left behind is cleaned, then parked in
 * retired_ until collect() destroys it. Observers are told of a build or a clean just before it
 * happens. Factories and preparers sit in two maps under the same names.
 */
#include "platform/scenes/scenes.h"

#include "platform/console/console.h"

namespace nz::platform::scenes {

SceneManager::SceneManager(Console& console, std::shared_ptr<display::Group> view)
    : console_(console), view_(std::move(view)) {
    view_->name = "scenes";
}

void SceneManager::registerScene(std::string name, SceneFactory factory, ScenePreparer prepare) {
    // Registering a name again without a preparer drops the earlier one, so an old preparer never
    // stays beside a new factory.
    if (prepare) preparers_[name] = std::move(prepare);
    else preparers_.erase(name);
    factories_[std::move(name)] = std::move(factory);
}

void SceneManager::prepareScene(std::string_view name) const {
    auto it = preparers_.find(name);
    if (it != preparers_.end()) it->second();
}

bool SceneManager::hasScene(std::string_view name) const { return factories_.find(name) != factories_.end(); }

void SceneManager::notify(std::string_view what, std::string_view name) {
    for (auto& o : observers_) o(what, name);
}

bool SceneManager::gotoScene(std::string_view name) {
    auto it = factories_.find(name);
    if (it == factories_.end()) {
        console_.warn("Scene \"" + std::string(name) + "\" does not exist");
        return false;
    }
    if (current_ && name == currentName_) {
        console_.warn("Scene \"" + std::string(name) + "\" is already open");
        return false;
    }
    std::unique_ptr<SceneModule> next = it->second();
    // Nothing has changed yet, so a factory that gives null leaves the current scene open.
    if (!next) return false;
    std::string previousName = currentName_;
    std::unique_ptr<SceneModule> previous = std::move(current_);
    std::shared_ptr<display::Group> previousGroup = std::move(currentGroup_);
    current_ = std::move(next);
    currentName_ = std::string(name);
    notify("build", currentName_);
    // While create() runs, current() and currentName() already give the new scene.
    currentGroup_ = current_->create();
    if (currentGroup_) view_->insert(currentGroup_);
    if (previous) {
        notify("clean", previousName);
        previous->clean();
        retired_.push_back(std::move(previous));
    }
    if (previousGroup) previousGroup->removeSelf();
    return true;
}

void SceneManager::shutdown() {
    if (!current_) return;
    notify("clean", currentName_);
    current_->clean();
    if (currentGroup_) currentGroup_->removeSelf();
    retired_.push_back(std::move(current_));
    currentGroup_.reset();
    currentName_.clear();
}

}  // namespace nz::platform::scenes
