// The help engine. A help file is an HTML document with one anchor per
// context number (<a name="131174">); the engine reads it into the help model
// (help/model.h) and shows that in a help window at the topic asked for: as
// HTML in Qt's window and on the page, as RTF in a rich edit control on
// Windows. It reads the file and nothing else: it runs no
// program, follows no link out of the document and loads nothing the
// document names. A file beyond the help model's budget (help/budget.h) is
// refused before any window shows it.
#pragma once

#include <string>

#include "platform/win_defs.h"

namespace ampliq::platform {

class CWnd;

// HELP_CONTEXT opens lpszHelp at topic dwData; HELP_CONTENTS at its top;
// HELP_QUIT closes the help window. The file is looked for at lpszHelp, then
// for a program installed in a bin folder as ../share/<application name>/
// <its file name> beside it, never where another user could write
// (help_file.h). FALSE when no readable file is found or the file is beyond
// the limits.
BOOL WinHelp(CWnd* pOwner, const char* lpszHelp, UINT uCommand, DWORD_PTR dwData);

// Where WinHelp would read lpszHelp from; "" when it finds no readable file.
std::string FindHelpFile(const char* lpszHelp);

}  // namespace ampliq::platform
