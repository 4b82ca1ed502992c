// Windows as the program sees them: CWnd (messages, default processing,
// dialog-item texts, the system menu, enabling and activation), the system
// menu's CMenu, and painting with CPaintDC. Texts cross this interface as
// single-byte ISO 8859-1 strings; a character outside that set reads as "?".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/message_map.h"
#include "platform/win_defs.h"

namespace ampliq::platform {

class CWnd;
struct WindowCore;
struct WindowState;
struct NativeMenu;

// A menu: for this framework, a window's system menu. It is a list that the
// framework turns into a popup when the user opens it.
class CMenu {
  public:
    // MF_SEPARATOR, or MF_STRING with a command number and a text in which
    // "&" marks the mnemonic and a tab starts the shortcut column.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr);

    int GetMenuItemCount() const;
    // The command number of the item at nPos; 0 for a separator, 0xFFFFFFFF
    // past the end.
    UINT GetMenuItemID(int nPos) const;
    // Copies the item's text (at most nMaxCount - 1 characters, always
    // terminated when nMaxCount > 0) and returns its length; 0 when there is
    // no such item. nFlags is MF_BYCOMMAND or MF_BYPOSITION.
    int GetMenuString(UINT nIDItem, char* lpString, int nMaxCount, UINT nFlags) const;

    struct Item {
        UINT flags;
        UINT id;
        std::string text;
    };
    const std::vector<Item>& Items() const { return m_items; }

  private:
    friend class CWnd;
    friend struct WindowState;
    // native: where a backend shows the menu itself, the items are appended
    // there too.
    void Reset(std::vector<Item> items, NativeMenu* native = nullptr) {
        m_items = std::move(items);
        m_native = native;
    }
    std::vector<Item> m_items;
    NativeMenu* m_native = nullptr;
};

// A device context; for this framework, only one that paints a window
// during WM_PAINT.
class CDC {
  public:
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    // Draws the icon's large image at (x, y), SM_CXICON x SM_CYICON in size.
    BOOL DrawIcon(int x, int y, HICON hIcon);

    HDC m_hDC = nullptr;

  protected:
    CDC() = default;
    ~CDC() = default;
};

// Begins painting a window for the WM_PAINT being handled and ends it when
// destroyed. Outside the handling of WM_PAINT it draws nothing.
class CPaintDC : public CDC {
  public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC();
};

// The direction of a data exchange: TRUE from the controls into members.
class CDataExchange {
  public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// SM_CXICON and SM_CYICON, SM_CXSMICON and SM_CYSMICON: the large and small
// icon sizes, 32 and 16 in logical pixels on Qt, the system's (which grow
// with its DPI) on Win32; SM_CXSCREEN and SM_CYSCREEN the primary screen's
// size; 0 otherwise.
int GetSystemMetrics(int nIndex);

class CWnd : public CCmdTarget {
  public:
    CWnd();
    ~CWnd() override;  // destroys the window if it still exists

    // Sends a message through this window's message map at once.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The window exists (between creation and destruction).
    BOOL IsWindow() const;
    BOOL DestroyWindow();

    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;  // frame, in screen coordinates

    // Returns nonzero if the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    // Makes this window the active one; returns the window active before.
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();

    void SetWindowText(const char* lpszString);
    int GetWindowText(char* lpszStringBuf, int nMaxCount) const;

    // Copies at most nMaxCount - 1 characters of the control's text and
    // always terminates them (when nMaxCount > 0); returns the number copied.
    // A missing or empty control gives "".
    int GetDlgItemText(int nID, char* lpStr, int nMaxCount) const;
    // Replaces the control's whole text; null or "" empties it.
    void SetDlgItemText(int nID, const char* lpszString);

    // Runs DoDataExchange in the given direction; TRUE when it succeeded.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // bRevert FALSE: the window's system menu, to read or extend (null when
    // there is no window). TRUE: restores the standard menu, returns null.
    CMenu* GetSystemMenu(BOOL bRevert);

    // WM_SETICON / WM_GETICON.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;

    // Centres the window over its owner (or pAlternateOwner), or in the work
    // area when there is none, keeping it inside the work area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // A message box owned by this window; the caption defaults to the
    // application's name. Returns the button chosen (IDOK, ...).
    int MessageBox(const char* lpszText, const char* lpszCaption = nullptr, UINT nType = MB_OK);

    const MessageMap* GetMessageMap() const override;
    static const MessageMap messageMap;

  protected:
    // Dispatch: WindowProc gives the message to OnWndMsg (message maps and
    // command routing) and, when nothing handled it, to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled.
    LRESULT Default();

    virtual void DoDataExchange(CDataExchange* pDX);
    // Called after the window has been destroyed.
    virtual void PostNcDestroy();

    // Handlers for message maps of derived classes: default processing.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    void OnClose();

  private:
    friend struct WindowCore;
    friend struct WindowState;
    friend class CPaintDC;
    friend class CDialog;
    std::unique_ptr<WindowState> m_state;
    WindowCore* m_core = nullptr;  // the neutral part of *m_state
};

}  // namespace ampliq::platform
