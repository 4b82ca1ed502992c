// The calculator window: the eight fields with their labels and units, the
// Go, Clear and Close buttons and the stage picture. Each button click runs
// one core action on the window's own edit controls, which the window offers
// to the core as its FieldPanel. The system menu leads to the About box.
#pragma once

#include <cstddef>

#include "core/field_values.h"
#include "platform/framework.h"

namespace ampliq {

// Where a minimized window draws its icon along one axis: centred by
// (client - icon + 1) / 2, truncating toward zero, so a client narrower
// than the icon gives a negative offset (16 and 32 give -7; 36 and 32 give 2).
constexpr int IconOffset(int clientExtent, int iconExtent) {
    return (clientExtent - iconExtent + 1) / 2;
}

class CLevelCalcDlg : public platform::CDialog, public FieldPanel {
  public:
    explicit CLevelCalcDlg(platform::CWnd* pParent = nullptr);
    ~CLevelCalcDlg() override;
    const platform::MessageMap* GetMessageMap() const override;

    // The field's text is its edit control's text; nothing is buffered.
    void GetFieldText(FieldId field, char* buffer, std::size_t capacity) override;
    void SetFieldText(FieldId field, const char* text) override;

  protected:
    void DoDataExchange(platform::CDataExchange* pDX) override;
    platform::BOOL OnInitDialog() override;

    void OnSysCommand(platform::UINT nID, platform::LPARAM lParam);
    void OnPaint();
    platform::HCURSOR OnQueryDragIcon();
    void OnClear();
    void OnGoPin();
    void OnGoPout();
    void OnGoVin();
    void OnGoVout();

    platform::HICON m_hIcon;
};

}  // namespace ampliq
