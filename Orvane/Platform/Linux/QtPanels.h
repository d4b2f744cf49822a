#pragma once

#include "Model/Services/Panels.h"

namespace orvane {

/// The open and save panels as Qt file dialogs, application-modal. They need a QApplication;
/// without one, every panel answers as cancelled.
class QtPanels final : public Panels {
public:
  std::optional<QString> chooseFolder(const FolderPanelRequest& request) override;
  /// Opens in the Documents folder, or the home folder when there is none.
  std::optional<QString> chooseCsvSaveLocation(const QString& suggestedName) override;
};

} // namespace orvane
