#pragma once

#include <QString>

#include <optional>

namespace orvane {

/// A folder chooser's wording and starting place.
struct FolderPanelRequest {
  QString prompt;         ///< the confirm button's title ("Choose", "Grant Access")
  QString message;        ///< the explanation above the chooser
  QString startingFolder; ///< where the chooser opens
};

/// The desktop's modal open and save panels. Main thread only.
class Panels {
public:
  virtual ~Panels() = default;

  /// A single folder chosen by the user (files off, folders on); no value when cancelled.
  virtual std::optional<QString> chooseFolder(const FolderPanelRequest& request) = 0;
  /// A file path to save comma-separated text to, the name field prefilled with
  /// `suggestedName`; no value when cancelled.
  virtual std::optional<QString> chooseCsvSaveLocation(const QString& suggestedName) = 0;
};

} // namespace orvane
