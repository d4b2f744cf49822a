#pragma once

#include "Model/Services/DesktopServices.h"
#include "Platform/Linux/FreedesktopFileManager.h"
#include "Platform/Linux/PathFolderPermissions.h"
#include "Platform/Linux/QtClipboard.h"
#include "Platform/Linux/QtPanels.h"
#include "Platform/Linux/QtSettingsStore.h"

namespace orvane {

/// One of each Linux desktop service, owned together; the application builds one and hands its
/// services() down.
class LinuxDesktopServices {
public:
  /// The set, valid while this object lives.
  DesktopServices services() { return {settings_, folderPermissions_, panels_, clipboard_, fileManager_}; }

private:
  QtSettingsStore settings_;
  PathFolderPermissions folderPermissions_;
  QtPanels panels_;
  QtClipboard clipboard_;
  FreedesktopFileManager fileManager_;
};

} // namespace orvane
