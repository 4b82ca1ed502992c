/*
 * Finds a control's widget by number; a missing one is recorded as a failure and returned as null.
 */
#include "platform_fixture.h"

namespace ampliq::testing {

using namespace platform;

QWidget* Item(const CWnd& wnd, int id) {
    QWidget* item = DialogItemOf(wnd, id);
    EXPECT_NE(item, nullptr) << "no control " << id;
    return item;
}

}  // namespace ampliq::testing
