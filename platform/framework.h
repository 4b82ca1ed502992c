// Our small dialog application framework, on Qt 6 Widgets, on Win32 or on the
// page (Emscripten): an application object, dialogs from resource templates
// with message maps and command routing, the system menu, icons, painting and
// the help engine. No type of a backend appears in this interface. Include
// this header; everything is in ampliq::platform.
//
// A dialog with a message map:
//
//   class CMyDlg : public CDialog {
//   public:
//       CMyDlg() : CDialog(IDD_MY) { m_hIcon = LoadIcon(IDI_MY); }
//       const MessageMap* GetMessageMap() const override;
//   protected:
//       BOOL OnInitDialog() override;
//       void OnSysCommand(UINT nID, LPARAM lParam);
//       void OnPaint();
//       HCURSOR OnQueryDragIcon();
//       void OnClear();
//       HICON m_hIcon;
//   };
//
//   const MessageMap* CMyDlg::GetMessageMap() const {
//       static constexpr MessageEntry entries[] = {
//           on::WmSysCommand<&CMyDlg::OnSysCommand>(),
//           on::WmPaint<&CMyDlg::OnPaint>(),
//           on::WmQueryDragIcon<&CMyDlg::OnQueryDragIcon>(),
//           on::BnClicked<IDC_CLEAR, &CMyDlg::OnClear>(),
//       };
//       static constexpr MessageMap map{&CDialog::messageMap, entries};
//       return &map;
//   }
//
//   void CMyDlg::OnSysCommand(UINT nID, LPARAM lParam) {
//       if ((nID & 0xFFF0) == IDM_MINE) { ... } else { Default(); }
//   }
//
// The application, one global object; main calls AfxWinMain:
//
//   class CMyApp : public CWinApp {
//   public:
//       const MessageMap* GetMessageMap() const override;
//       BOOL InitInstance() override {
//           Enable3dControlsStatic();
//           CMyDlg dlg;
//           m_pMainWnd = &dlg;
//           dlg.DoModal();
//           return FALSE;  // no message loop: the program ends
//       }
//   };
//
//   const MessageMap* CMyApp::GetMessageMap() const {
//       static constexpr MessageEntry entries[] = {
//           on::Command<ID_HELP, &CWinApp::OnHelp>(),
//       };
//       static constexpr MessageMap map{&CWinApp::messageMap, entries};
//       return &map;
//   }
//
//   CMyApp theApp;
//   int main(int argc, char* argv[]) {
//       AfxSetResourceSet(myResources);
//       return AfxWinMain(argc, argv);
//   }
//
// Dispatch: a message goes through the object's map chain, derived-first;
// whatever no map handles goes to default processing (Default() from inside
// a handler). A WM_COMMAND the dialog's chain does not handle goes on to the
// application object's map when it is a command number (0x8000..0xEFFF),
// which is how ID_HELP reaches CWinApp::OnHelp.
#pragma once

#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/message_map.h"
#include "platform/resources.h"
#include "platform/win_app.h"
#include "platform/win_defs.h"
#include "platform/wnd.h"
