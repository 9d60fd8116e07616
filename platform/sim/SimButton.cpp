#include "platform/sim/SimButton.h"

#include "platform/sim/SimWorld.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {
namespace {

trace::ArrowColour colourOf(const std::optional<std::string>& imageName) {
  return imageName && imageName->find("_red") != std::string::npos ? trace::ArrowColour::Red
                                                                   : trace::ArrowColour::Grey;
}

}  // namespace

SimButton::SimButton(SimWorld& world, std::optional<int> screen, ButtonRole role,
                     std::optional<Image> imageViewImage)
    : world_(world), screen_(screen), role_(role), imageView_(std::move(imageViewImage)) {
  if (screen_) {
    world_.parts(*screen_).buttons.push_back(this);
  }
  imageView_.setOnImageSet([this] { imageViewImageSet(); });
}

SimButton::~SimButton() {
  if (screen_) {
    world_.forgetPart(*screen_, this);
  }
}

void SimButton::addTarget(ActionTarget& target, Action action, ControlEvent event) {
  targets_.add(target, action, event);
}

void SimButton::setTitle(std::string title, ControlState state) {
  titles_[state] = std::move(title);
}

std::optional<std::string> SimButton::title(ControlState state) const {
  auto it = titles_.find(state);
  if (it == titles_.end()) {
    return std::nullopt;
  }
  return it->second;
}

void SimButton::setImage(std::optional<Image> image, ControlState state) {
  if (image) {
    images_[state] = std::move(*image);
  } else {
    images_.erase(state);
  }
}

bool SimButton::tap() {
  if (!enabled_) {
    return false;
  }
  targets_.send(ControlEvent::TouchUpInside, *this);
  return true;
}

std::optional<std::string> SimButton::imageName() const {
  auto it = images_.find(ControlState::Normal);
  if (it == images_.end()) {
    return std::nullopt;
  }
  return it->second.name;
}

std::optional<std::string> SimButton::imageViewImageName() const {
  if (auto image = imageView_.image()) {
    return image->name;
  }
  return std::nullopt;
}

trace::BarItemKind SimButton::kind() const {
  const auto image = imageName();
  if (image == "menu_white.png") {
    return trace::BarItemKind::Burger;
  }
  if (image == "fp.png") {
    return trace::BarItemKind::Logo;
  }
  const auto normal = title(ControlState::Normal);
  if (normal == "MENY" || normal == "LUKK") {
    return trace::BarItemKind::Menu;
  }
  return trace::BarItemKind::Button;
}

std::string SimButton::describe() const { return std::string(trace::barItemWord(kind())); }

void SimButton::imageViewImageSet() {
  // The article screen applies its toolbar's states in one order: back
  // image, forward enabled, forward image. The last of them completes the
  // picture, so the line is written then.
  if (role_ != ButtonRole::Forward || !screen_) {
    return;
  }
  std::optional<std::string> backImage;
  if (const SimScreenParts* parts = world_.findParts(*screen_)) {
    for (const SimButton* button : parts->buttons) {
      if (button->role() == ButtonRole::Back) {
        backImage = button->imageViewImageName();
      }
    }
  }
  world_.write(
      trace::toolbar(*screen_, colourOf(backImage), enabled_, colourOf(imageViewImageName())));
}

}  // namespace platform::sim
