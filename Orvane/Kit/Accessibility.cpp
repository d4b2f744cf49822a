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

} // namespace

bool reduceMotion() {
  return Accessibility::resolve(overrides().reduceMotion, [] { return desktopReducesMotion; });
}

bool reduceTransparency() {
  return Accessibility::resolve(overrides().reduceTransparency, [] { return desktopReducesTransparency; });
}

bool needsDesktopLook() { return !overrides().reduceMotion || !overrides().reduceTransparency; }

void setDesktopLook(std::optional<bool> reducesMotion, std::optional<bool> reducesTransparency) {
  const bool wasMotionReduced = reduceMotion();
  const bool wasTransparencyReduced = reduceTransparency();
  desktopReducesMotion = reducesMotion;
  desktopReducesTransparency = reducesTransparency;
  if (reduceMotion() != wasMotionReduced || reduceTransparency() != wasTransparencyReduced)
    LumoraStyle::desktopLookDidChange();
}

} // namespace orvane::Lumora
