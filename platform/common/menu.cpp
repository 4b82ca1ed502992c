// CMenu: the items of a window's system menu, kept here and, where the
// system shows the menu, appended to its own as well.
#include <algorithm>

#include "platform/common/native_menu.h"
#include "platform/wnd.h"
#include "text/latin1.h"

namespace ampliq::platform {

// The system's menu is asked first: when it refuses the item, m_items stays as it was, so
// positions in the two lists keep matching for the items added here.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const char* lpszNewItem) {
    Item item = nFlags & MF_SEPARATOR
                    ? Item{MF_SEPARATOR, 0, {}}
                    : Item{nFlags, static_cast<UINT>(nIDNewItem), lpszNewItem ? lpszNewItem : ""};
    if (m_native != nullptr && !m_native->Append(item)) return FALSE;
    m_items.push_back(std::move(item));
    return TRUE;
}

int CMenu::GetMenuItemCount() const {
    return static_cast<int>(m_items.size());
}

// A separator answers 0, the id AppendMenu stores for it whatever number was passed.
UINT CMenu::GetMenuItemID(int nPos) const {
    if (nPos < 0 || nPos >= GetMenuItemCount()) return 0xFFFFFFFFu;
    return m_items[static_cast<std::size_t>(nPos)].id;
}

int CMenu::GetMenuString(UINT nIDItem, char* lpString, int nMaxCount, UINT nFlags) const {
    const Item* item = nullptr;
    if (nFlags & MF_BYPOSITION) {
        if (nIDItem < m_items.size()) item = &m_items[nIDItem];
    } else {
        auto it = std::find_if(m_items.begin(), m_items.end(), [&](const Item& i) {
            // Separators all carry id 0, so without this test a lookup of command 0 would find a
            // separator instead of a real item.
            return !(i.flags & MF_SEPARATOR) && i.id == nIDItem;
        });
        if (it != m_items.end()) item = &*it;
    }
    if (item == nullptr) {
        text::CopyOut({}, lpString, nMaxCount);
        return 0;
    }
    return text::CopyOut(item->text, lpString, nMaxCount);
}

}  // namespace ampliq::platform
