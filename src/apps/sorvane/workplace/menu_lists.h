// The menu entries that depend on what is open, what has been, and what the session holds.
#pragma once

#include <vector>

#include "apps/sorvane/workplace/menu_section.h"

namespace murvel {

class CMainFrame;
class FileCommands;

using MenuEntries = std::vector<MenuSection::Entry>;

MenuEntries ListRecentFiles(CMainFrame& frame, FileCommands& commands);
MenuEntries ListLanguages(CMainFrame& frame);
// The session's tables.
MenuEntries ListTables(CMainFrame& frame);
// The windows of the open documents.
MenuEntries ListWindows(CMainFrame& frame);

}  // namespace murvel
