#pragma once

#include "Model/Services/DesktopServices.h"

#include <QUrl>

#include <string>

// Renders one app screen, filled with a real scan of the default folders, into a PNG file
// without showing a window. Saves nothing to the user's settings.
namespace orvane::DesignPreview {

/// The canvas of a screen in points: 460 × 520 for "about", else 1240 × 820 ("rows", and the
/// main-window content for any other name).
struct Canvas {
  int width;
  int height;
};
Canvas canvasFor(const std::string& screen);

/// The view drawn for `screen`: the About view for "about", the rows sheet for "rows", else the
/// main window's content.
QUrl viewFor(const std::string& screen);

/// Renders `screen` at two pixels per point and writes it to `imagePath`, then prints
/// "wrote <path>". Returns the exit status: 1 after an "error: " line on standard error.
/// Creates the application object itself, so it must be called before any exists. The model of
/// the picture runs on `services`, which it never asks to store anything.
int render(int argc, char** argv, const DesktopServices& services, const std::string& imagePath,
           const std::string& screen);

} // namespace orvane::DesignPreview
