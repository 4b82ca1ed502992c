// The application object and the program's start-up. One global object of a
// class derived from CWinApp registers itself when constructed; the entry
// AfxWinMain (called from main) starts the windowing system with the
// program's name only, fixes the application name and help file path, and
// runs InitApplication, InitInstance, the message loop (only if InitInstance
// returned TRUE) and ExitInstance.
#pragma once

#include <string>
#include <string_view>

#include "platform/message_map.h"
#include "platform/wnd.h"

namespace ampliq::platform {

class CWinApp : public CCmdTarget {
  public:
    // A null name: the application name is string AFX_IDS_APP_TITLE of the
    // resources, else the executable's file name without directory and
    // extension.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    // Set by start-up (AfxWinMain) and valid from then on.
    const char* m_pszAppName = nullptr;
    const char* m_pszExeName = nullptr;       // file name without extension
    const char* m_pszHelpFilePath = nullptr;  // executable's path with ".HLP"

    // The main window; cleared when its window is destroyed.
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitApplication();
    // FALSE ends the program without running the message loop.
    virtual BOOL InitInstance();
    // The message loop; returns ExitInstance's value.
    virtual int Run();
    // Returns the exit status: the code given to AfxPostQuitMessage, 0 when
    // the main window was destroyed, and 0 when nothing asked to quit.
    virtual int ExitInstance();

    // Our windows draw their 3D look themselves: does nothing, returns TRUE.
    BOOL Enable3dControlsStatic();

    HICON LoadIcon(UINT nIDResource) const;

    // ID_HELP: asks the focus window and its parents, then the active modal
    // dialog and the main window, for a help context (WM_COMMANDHELP) and
    // calls WinHelp with the first answer.
    void OnHelp();
    // Opens the help file at m_pszHelpFilePath; shows "Failed to launch
    // help." when the help engine fails.
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    const MessageMap* GetMessageMap() const override;
    static const MessageMap messageMap;

  private:
    friend void AfxWinInit(CWinApp& app, std::string_view exePath);
    std::string m_appName, m_exeName, m_helpFilePath;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The application's name; "" before start-up has fixed it.
const char* AfxGetAppName();

// The program's entry: call it from main with main's arguments. Only
// argv[0] is used; the command line is otherwise ignored.
int AfxWinMain(int argc, char* argv[]);

// Fixes the application's names and help path from the executable's full
// path (AfxWinMain does this with the running executable).
void AfxWinInit(CWinApp& app, std::string_view exePath);

// Asks the message loop to end with nExitCode as the exit status.
void AfxPostQuitMessage(int nExitCode);

// Releases what the framework keeps between windows (the help window);
// AfxWinMain calls it at the end, a test's own main before the windowing
// system goes.
void AfxWinTerm();

// A message box captioned with the application's name, owned by the active
// modal dialog or the main window. Returns the button chosen.
int AfxMessageBox(const char* lpszText, UINT nType = MB_OK);

// The executable's file name without directory and extension ("C" for
// "/x/C.EXE").
std::string AppNameFromExecutable(std::string_view exePath);
// The executable's full path with its extension (from the last "." of the
// file name) replaced by ".HLP", or ".HLP" appended when it has none.
std::string HelpPathFromExecutable(std::string_view exePath);

}  // namespace ampliq::platform
