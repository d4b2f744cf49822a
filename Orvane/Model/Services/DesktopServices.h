#pragma once

#include "Model/Services/Clipboard.h"
#include "Model/Services/FileManager.h"
#include "Model/Services/FolderPermissions.h"
#include "Model/Services/Panels.h"
#include "Model/Services/SettingsStore.h"

namespace orvane {

/// The one set of desktop services the app runs on: built once by the application (the
/// platform's own, from Platform/) or by a test (fakes), and handed down to the model. Every
/// service must outlive whatever it is handed to.
struct DesktopServices {
  SettingsStore& settings;
  FolderPermissions& folderPermissions;
  Panels& panels;
  Clipboard& clipboard;
  FileManager& fileManager;
};

} // namespace orvane
