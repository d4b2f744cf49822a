/*
 * Words a failure by passing its stored errno to FileSystem::reasonText.
 */
#include "Records/UnreadableFolder.h"

#include "FileSystem/Files.h"

namespace orvane {

std::string reasonText(const UnreadableFolder& folder) { return FileSystem::reasonText(folder.errorCode); }

} // namespace orvane
