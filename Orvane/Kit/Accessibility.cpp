#include "Kit/Accessibility.h"

#include "Kit/Lumora.h"
#include "Kit/LumoraStyle.h"

#include <cstdlib>
#include <string_view>

namespace orvane::Lumora {

namespace Accessibility {

std::optional<bool> fromOverride(const char* value) {
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  if (text == "1") return true;
  if (text == "0") return false;
  return std::nullopt;
}

bool resolve(std::optional<bool> override, const std::function<std::optional<bool>()>& desktop) {
  if (override) return *override;
  return desktop().value_or(false);
}

bool resolve(std::optional<bool> runChoice, std::optional<bool> override,
             const std::function<std::optional<bool>()>& desktop) {
  if (runChoice) return *runChoice;
  return resolve(override, desktop);
}

} // namespace Accessibility

namespace {

struct Overrides {
  std::optional<bool> reduceMotion = Accessibility::fromOverride(std::getenv("ORVANE_REDUCE_MOTION"));
  std::optional<bool> reduceTransparency = Accessibility::fromOverride(std::getenv("ORVANE_REDUCE_TRANSPARENCY"));
};

// The environment is read once per process, on first use.
const Overrides& overrides() {
  static const Overrides read;
  return read;
}

// What the desktop said; nothing until the platform layer answers. Main thread only.
std::optional<bool> desktopReducesMotion;
std::optional<bool> desktopReducesTransparency;

// What the user chose for this run from the app's own menu; nothing until then. Main thread only.
std::optional<bool> chosenReduceMotion;
std::optional<bool> chosenReduceTransparency;

// Runs `change` and tells QML when either setting came out different.
template <typename Change> void changeLook(Change change) {
  const bool wasMotionReduced = reduceMotion();
  const bool wasTransparencyReduced = reduceTransparency();
  change();
  if (reduceMotion() != wasMotionReduced || reduceTransparency() != wasTransparencyReduced)
    LumoraStyle::desktopLookDidChange();
}

} // namespace

bool reduceMotion() {
  return Accessibility::resolve(chosenReduceMotion, overrides().reduceMotion, [] { return desktopReducesMotion; });
}

bool reduceTransparency() {
  return Accessibility::resolve(chosenReduceTransparency, overrides().reduceTransparency,
                                [] { return desktopReducesTransparency; });
}

bool needsDesktopLook() { return !overrides().reduceMotion || !overrides().reduceTransparency; }

void setDesktopLook(std::optional<bool> reducesMotion, std::optional<bool> reducesTransparency) {
  changeLook([&] {
    desktopReducesMotion = reducesMotion;
    desktopReducesTransparency = reducesTransparency;
  });
}

void chooseReduceMotion(bool isOn) {
  changeLook([isOn] { chosenReduceMotion = isOn; });
}

void chooseReduceTransparency(bool isOn) {
  changeLook([isOn] { chosenReduceTransparency = isOn; });
}

} // namespace orvane::Lumora
